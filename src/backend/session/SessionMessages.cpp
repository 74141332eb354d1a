#include "backend/session/SessionMessages.h"

namespace game::TamNetClient {

namespace Session::Simple {

void SimpleSignIn::VisitFields(WireFields& fields) {
    fields.Field("Identifier", Identifier);
    fields.Field("IsFirstUseOfIdentifier", IsFirstUseOfIdentifier);
}

void SimpleSignInResponse::VisitFields(WireFields& fields) {
    TamNetSession::VisitFields(fields);
    fields.Field("NewIdentifier", NewIdentifier);
}

}  // namespace Session::Simple

namespace Vantor::LoadBalancing {

void GetServerListResponse::VisitFields(WireFields& fields) {
    fields.Field("serverList", serverList);
    fields.Field("dateTime", dateTime);
}

}  // namespace Vantor::LoadBalancing

}  // namespace game::TamNetClient
