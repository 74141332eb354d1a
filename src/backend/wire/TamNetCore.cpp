#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient {

void TamNetError::VisitFields(WireFields& fields) {
    fields.Field("message", message);
}

void TamNetSession::VisitFields(WireFields& fields) {
    fields.Field("SessionId", SessionId);
    fields.Field("SessionHandler", SessionHandler);
}

void DownForMaintenanceError::VisitFields(WireFields& fields) {
    TamNetError::VisitFields(fields);
    fields.Field("utcBackOnlineAt", utcBackOnlineAt);
}

}  // namespace game::TamNetClient
