/*
 * Describes the sign-in and load-balancing messages, each with its base class and the fields it
 * adds to it.
 */
#include "backend/session/SessionMessages.h"

namespace game::TamNetClient {

namespace Session::Simple {

DESCRIBE(TamNetClient::Session::Simple::SimpleSignIn, TamNetRequest) {
    FIELD(Identifier);
    FIELD(IsFirstUseOfIdentifier);
}

// The `SessionId` that the sign-in reads from this reply is inherited from `TamNetSession`, so
// only the added field is listed.
DESCRIBE(TamNetClient::Session::Simple::SimpleSignInResponse, TamNetSession) {
    FIELD(NewIdentifier);
}

DESCRIBE(TamNetClient::Session::Simple::SimpleSignOut, TamNetRequest) {}

}  // namespace Session::Simple

namespace Vantor::LoadBalancing {

DESCRIBE(TamNetClient::Vantor::LoadBalancing::GetServerList, TamNetRequest) {}

DESCRIBE(TamNetClient::Vantor::LoadBalancing::GetServerListResponse, TamNetResponse) {
    FIELD(serverList);
    FIELD(dateTime);
}

}  // namespace Vantor::LoadBalancing

}  // namespace game::TamNetClient
