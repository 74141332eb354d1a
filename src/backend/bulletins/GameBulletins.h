#pragma once
#include "backend/account/AccountMessages.h"
#include "backend/bulletins/BulletinMessages.h"

namespace game::TamNetClient {

namespace Rumblerun2::GameBulletins {

/// A timed sale of one store item.
class SalesBulletin : public Bulletin::Core::GlobalBulletin {
    DESCRIBED(SalesBulletin);

public:
    WireArray<WireRef<Store::Core::StoreCostPackage>> OldCosts;
    WireRef<Store::Core::StoreItem> RewardItem;
    int32_t TimeWindow = 0;  ///< milliseconds from acceptance; 0 or less: ends at EndTimestamp
};

/// A sale with its own receiver, timed by EndTimestamp only.
class PushSalesBulletin : public SalesBulletin {
    DESCRIBED(PushSalesBulletin);
};

/// A timed offer of a character outfit; the lowest Priority wins.
class OutfitSaleBulletin : public Bulletin::Core::GlobalBulletin {
    DESCRIBED(OutfitSaleBulletin);

public:
    WireRef<Store::Core::StoreItem> RewardItem;
    int32_t TimeWindow = 0;  ///< milliseconds from the first showing; 0 or less: ends at EndTimestamp
};

}  // namespace Rumblerun2::GameBulletins

namespace Rumblerun2::DailyEventBulletins {

/// One group of store items of a discount event.
class ItemSet : public TamNetObject {
    DESCRIBED(ItemSet);

public:
    WireString debugName;
    WireArray<int32_t> itemIds;
};

/// Base of the daily events, which run from StartTimestamp to EndTimestamp.
class DailyEventBulletin : public Bulletin::Core::GlobalBulletin {
    DESCRIBED(DailyEventBulletin);

public:
    int32_t EventDay = 0;  ///< 0 to 6; carried
    WireString EventTag;
    WireArray<WireString> EventParameterDictionary;
};

/// Runs of one character earn a score-multiplier bonus.
class DailyEventCharacterBonus : public DailyEventBulletin {
    DESCRIBED(DailyEventCharacterBonus);

public:
    int32_t character = 0;  ///< an eAvatar value
};

/// The football coin bonus.
class DailyEventFootballBonus : public DailyEventBulletin {
    DESCRIBED(DailyEventFootballBonus);
};

/// A discount on the first item set that still holds a fitting item.
class DailyEventItemDiscount : public DailyEventBulletin {
    DESCRIBED(DailyEventItemDiscount);

public:
    WireArray<int32_t> itemIds;  ///< carried, not read
    WireArray<WireRef<ItemSet>> itemSets;
    double gemDiscount = 0;  ///< fraction taken off
    double coinDiscount = 0;
};

/// One store item free to use while the event runs.
class DailyEventItemTrial : public DailyEventBulletin {
    DESCRIBED(DailyEventItemTrial);

public:
    WireArray<int32_t> itemIdHints;
};

/// The mystery-box bonus.
class DailyEventMysteryBoxBonus : public DailyEventBulletin {
    DESCRIBED(DailyEventMysteryBoxBonus);
};

/// A discount on a character's outfit; the client takes no action on it.
class DailyEventOutfitDiscount : public DailyEventBulletin {
    DESCRIBED(DailyEventOutfitDiscount);

public:
    int32_t character = 0;
    WireString outfitHint;
    double gemDiscount = 0;
    double coinDiscount = 0;
};

/// Store items made available while the event runs.
class DailyEventTemporaryItem : public DailyEventBulletin {
    DESCRIBED(DailyEventTemporaryItem);

public:
    WireArray<int32_t> itemIds;
};

}  // namespace Rumblerun2::DailyEventBulletins

namespace Rumblerun2::Gifting {

/// A gift that a friend sent to this player.
class GiftBulletin : public Bulletin::Core::UserBulletin {
    DESCRIBED(GiftBulletin);

public:
    WireString GiftType;  ///< a prize of the gift mystery box
    int32_t Quantity = 0;
    WireRef<UserAccount::Common::BasicSocialUserInformation> Sender;
};

/// Sends a gift to a friend, who receives it as a GiftBulletin.
class SendGift : public TamNetRequest {
    DESCRIBED(SendGift);

public:
    WireString GiftType;
    int32_t Quantity = 0;
    WireString TargetIdentifier;
};

}  // namespace Rumblerun2::Gifting

}  // namespace game::TamNetClient
