#pragma once
#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient {

namespace Session::Simple {

/// The anonymous sign-in.
class SimpleSignIn : public TamNetRequest {
    DESCRIBED(SimpleSignIn);

public:
    SimpleSignIn() = default;
    explicit SimpleSignIn(std::string identifier) : Identifier(std::move(identifier)) {}

    WireString Identifier;
    bool IsFirstUseOfIdentifier = false;  ///< the identifier is still provisional
};

/// The session of a sign-in; `NewIdentifier` replaces an identifier that clashed.
class SimpleSignInResponse : public TamNetSession {
    DESCRIBED(SimpleSignInResponse);

public:
    WireString NewIdentifier;
};

/// Defined by the protocol; never sent.
class SimpleSignOut : public TamNetRequest {
    DESCRIBED(SimpleSignOut);
};

}  // namespace Session::Simple

namespace Vantor::LoadBalancing {

/// The load-balancing poll.
class GetServerList : public TamNetRequest {
    DESCRIBED(GetServerList);
};

/// The endpoints that serve now and the backend's clock.
class GetServerListResponse : public TamNetResponse {
    DESCRIBED(GetServerListResponse);

public:
    WireArray<WireString> serverList;  ///< "host:port" each; entries may be none
    int64_t dateTime = 0;              ///< epoch milliseconds, UTC
};

}  // namespace Vantor::LoadBalancing

}  // namespace game::TamNetClient
