#pragma once
#include "backend/transport/BasicTamNetter.h"
#include "backend/transport/TamNetRandom.h"

namespace game {

/// A sender that can scramble request bodies with a keystream whose key travels in the "obfusc" header, and
/// unscrambles any reply that carries "OBFUSC". Scrambling stays off in this game.
class EncryptedTamNetter : public BasicTamNetter {
public:
    explicit EncryptedTamNetter(const std::vector<std::string>& endpoints);
    EncryptedTamNetter(const std::vector<std::string>& endpoints, Options options);

    /// The key of the latest send: the key generator's state after the step that send made.
    std::string GetEncryptionKey() const { return ObfuscKeyGenerator.ExportSeedHash(); }

    bool EncryptionEnabled = false;

protected:
    std::string GenerateRequestBytes(std::string text) override;
    void HandleResponses(const engine::HttpResponse& www, const RequestList& requests, const Options& options) override;
    void PopulateRequestHeaders(engine::HttpHeaders& headers, const Options& options) override;

private:
    void SeedKeyGenerator();

    TamNetRandom ObfuscKeyGenerator;
};

}  // namespace game
