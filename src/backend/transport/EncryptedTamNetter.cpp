#include "backend/transport/EncryptedTamNetter.h"

#include "engine/scene/World.h"

namespace game {

EncryptedTamNetter::EncryptedTamNetter(const std::vector<std::string>& endpoints) : BasicTamNetter(endpoints) {
    SeedKeyGenerator();
}

EncryptedTamNetter::EncryptedTamNetter(const std::vector<std::string>& endpoints, Options options)
    : BasicTamNetter(endpoints, options) {
    SeedKeyGenerator();
}

void EncryptedTamNetter::SeedKeyGenerator() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    ObfuscKeyGenerator.ReSeed(TamNetRandom::SeedWordsFromTicks(utc + clock.UtcOffsetTicks(utc)));
}

std::string EncryptedTamNetter::GenerateRequestBytes(std::string text) {
    if (EncryptionEnabled) TamNetRandom::Encrypt(text, GetEncryptionKey());
    return text;
}

void EncryptedTamNetter::HandleResponses(const engine::HttpResponse& www, const RequestList& requests,
                                         const Options& options) {
    std::string bytes = www.body;
    if (std::optional<std::string_view> key = www.Header("OBFUSC")) TamNetRandom::Encrypt(bytes, *key);
    BasicTamNetter::HandleResponses(std::string_view(bytes), requests, options);
}

void EncryptedTamNetter::PopulateRequestHeaders(engine::HttpHeaders& headers, const Options& options) {
    BasicTamNetter::PopulateRequestHeaders(headers, options);
    ObfuscKeyGenerator.Next();
    if (EncryptionEnabled) headers.emplace_back("obfusc", GetEncryptionKey());
}

}  // namespace game
