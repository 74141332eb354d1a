/*
 * Extends the request headers of the encrypted sender with the session's identification, for as
 * long as a session is set.
 */
#include "backend/transport/AuthenticatedTamNetter.h"

namespace game {

void AuthenticatedTamNetter::PopulateRequestHeaders(engine::HttpHeaders& headers, const Options& options) {
    EncryptedTamNetter::PopulateRequestHeaders(headers, options);
    // Without a session both headers are left out, not sent empty.
    if (!Session) return;
    headers.emplace_back("sessionid", Session->SessionId.value_or(""));
    headers.emplace_back("sessionhandler", Session->SessionHandler.value_or(""));
}

}  // namespace game
