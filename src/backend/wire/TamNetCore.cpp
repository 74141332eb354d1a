#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient {

DESCRIBE(TamNetClient::TamNetResponse, TamNetObject) {}

DESCRIBE(TamNetClient::TamNetError, TamNetResponse) {
    FIELD(message);
}

DESCRIBE(TamNetClient::TamNetRequest, TamNetObject) {}

DESCRIBE(TamNetClient::TamNetSession, TamNetResponse) {
    FIELD(SessionId);
    FIELD(SessionHandler);
}

DESCRIBE(TamNetClient::SessionAuthenticationError, TamNetError) {}

DESCRIBE(TamNetClient::DownForMaintenanceError, TamNetError) {
    FIELD(utcBackOnlineAt);
}

DESCRIBE(TamNetClient::VoidResponse, TamNetResponse) {}

}  // namespace game::TamNetClient
