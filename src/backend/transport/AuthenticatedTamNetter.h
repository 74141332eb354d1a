#pragma once
#include <memory>

#include "backend/transport/EncryptedTamNetter.h"

namespace game {

/// The game's sender: adds the session headers once signed in.
class AuthenticatedTamNetter : public EncryptedTamNetter {
public:
    using EncryptedTamNetter::EncryptedTamNetter;

    /// Set by the sign-in; cleared when the backend refuses it.
    std::shared_ptr<TamNetClient::TamNetSession> Session;

protected:
    void PopulateRequestHeaders(engine::HttpHeaders& headers, const Options& options) override;
};

}  // namespace game
