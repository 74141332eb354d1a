#pragma once
#include "backend/store/StoreMessages.h"

namespace game::TamNetClient::Bulletin::Core {

/// Root of every bulletin.
class Bulletin : public TamNetObject {
    DESCRIBED(Bulletin);

public:
    int64_t UniqueIdentifier = 0;  ///< the backend's number; carried, never read
    WireString Identifier;         ///< receivers compare it to recognise a bulletin they hold
    int32_t Priority = 0;
};

/// A bulletin for every player within a time window.
class GlobalBulletin : public Bulletin {
    DESCRIBED(GlobalBulletin);

public:
    int64_t StartTimestamp = 0;  ///< epoch milliseconds, UTC
    int64_t EndTimestamp = 0;
};

/// A bulletin that one player sent to another.
class UserBulletin : public Bulletin {
    DESCRIBED(UserBulletin);

public:
    WireString TargetUserIdentifier;
    WireString SourceUserIdentifier;
    bool RequestedReceipt = false;
    int64_t SentTimestamp = 0;
};

/// The receipt for a user bulletin; the client has no use for one.
class ReceiptBulletin : public UserBulletin {
    DESCRIBED(ReceiptBulletin);

public:
    int64_t ReceivedTimestamp = 0;
    WireRef<Bulletin> OriginalBulletin;
};

/// Asks for the bulletins active now for this player.
class GetActiveBulletins : public TamNetRequest {
    DESCRIBED(GetActiveBulletins);

public:
    int64_t DebugTimeOffset = 0;  ///< milliseconds; 0 in normal play
    int64_t LocalTimeOffset = 0;  ///< local minus UTC, milliseconds
};

/// The active bulletins; an element of an unknown class is an empty slot.
class GetActiveBulletinsResponse : public TamNetResponse {
    DESCRIBED(GetActiveBulletinsResponse);

public:
    WireArray<WireRef<Bulletin>> Bulletins;
};

/// Tells the backend that bulletins were consumed; the reply is not read.
class MarkBulletinsAsRead : public TamNetRequest {
    DESCRIBED(MarkBulletinsAsRead);

public:
    WireArray<int64_t> UniqueIdentifiers;
    WireArray<WireString> Identifiers;
};

/// Asks for a named set of test bulletins.
class GetDebugBulletins : public TamNetRequest {
    DESCRIBED(GetDebugBulletins);

public:
    WireString DebugDocumentName;
};

}  // namespace game::TamNetClient::Bulletin::Core
