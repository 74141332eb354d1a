/*
 * Describes the core bulletin classes and the messages that fetch them or mark them as read, field
 * by field. Each description names its base class and lists only the members that its own class
 * declares, so a change to a class needs the matching change here.
 */
#include "backend/bulletins/BulletinMessages.h"

namespace game::TamNetClient::Bulletin::Core {

DESCRIBE(TamNetClient::Bulletin::Core::Bulletin, TamNetObject) {
    FIELD(UniqueIdentifier);
    FIELD(Identifier);
    FIELD(Priority);
}

DESCRIBE(TamNetClient::Bulletin::Core::GlobalBulletin, Bulletin) {
    FIELD(StartTimestamp);
    FIELD(EndTimestamp);
}

DESCRIBE(TamNetClient::Bulletin::Core::UserBulletin, Bulletin) {
    FIELD(TargetUserIdentifier);
    FIELD(SourceUserIdentifier);
    FIELD(RequestedReceipt);
    FIELD(SentTimestamp);
}

DESCRIBE(TamNetClient::Bulletin::Core::ReceiptBulletin, UserBulletin) {
    FIELD(ReceivedTimestamp);
    // Held as the root class, so a receipt can refer to any kind of bulletin.
    FIELD(OriginalBulletin);
}

DESCRIBE(TamNetClient::Bulletin::Core::GetActiveBulletins, TamNetRequest) {
    FIELD(DebugTimeOffset);
    FIELD(LocalTimeOffset);
}

DESCRIBE(TamNetClient::Bulletin::Core::GetActiveBulletinsResponse, TamNetResponse) {
    FIELD(Bulletins);
}

DESCRIBE(TamNetClient::Bulletin::Core::MarkBulletinsAsRead, TamNetRequest) {
    FIELD(UniqueIdentifiers);
    FIELD(Identifiers);
}

DESCRIBE(TamNetClient::Bulletin::Core::GetDebugBulletins, TamNetRequest) {
    FIELD(DebugDocumentName);
}

}  // namespace game::TamNetClient::Bulletin::Core
