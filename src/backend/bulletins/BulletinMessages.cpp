#include "backend/bulletins/BulletinMessages.h"

namespace game::TamNetClient::Bulletin::Core {

void Bulletin::VisitFields(WireFields& fields) {
    fields.Field("UniqueIdentifier", UniqueIdentifier);
    fields.Field("Identifier", Identifier);
    fields.Field("Priority", Priority);
}

void GlobalBulletin::VisitFields(WireFields& fields) {
    Bulletin::VisitFields(fields);
    fields.Field("StartTimestamp", StartTimestamp);
    fields.Field("EndTimestamp", EndTimestamp);
}

void UserBulletin::VisitFields(WireFields& fields) {
    Bulletin::VisitFields(fields);
    fields.Field("TargetUserIdentifier", TargetUserIdentifier);
    fields.Field("SourceUserIdentifier", SourceUserIdentifier);
    fields.Field("RequestedReceipt", RequestedReceipt);
    fields.Field("SentTimestamp", SentTimestamp);
}

void ReceiptBulletin::VisitFields(WireFields& fields) {
    UserBulletin::VisitFields(fields);
    fields.Field("ReceivedTimestamp", ReceivedTimestamp);
    fields.Field("OriginalBulletin", OriginalBulletin);
}

void GetActiveBulletins::VisitFields(WireFields& fields) {
    fields.Field("DebugTimeOffset", DebugTimeOffset);
    fields.Field("LocalTimeOffset", LocalTimeOffset);
}

void GetActiveBulletinsResponse::VisitFields(WireFields& fields) {
    fields.Field("Bulletins", Bulletins);
}

void MarkBulletinsAsRead::VisitFields(WireFields& fields) {
    fields.Field("UniqueIdentifiers", UniqueIdentifiers);
    fields.Field("Identifiers", Identifiers);
}

void GetDebugBulletins::VisitFields(WireFields& fields) {
    fields.Field("DebugDocumentName", DebugDocumentName);
}

}  // namespace game::TamNetClient::Bulletin::Core
