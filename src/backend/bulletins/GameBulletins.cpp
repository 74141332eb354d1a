/*
 * Describes the game's own bulletins, sales, daily events and gifts, on top of the core bulletin
 * classes. The sales and events extend the global bulletin with its time window, while a gift
 * extends the user bulletin with its sender and target. The base named in each description matches
 * the C++ base, so inherited fields are described with the base and not repeated here.
 */
#include "backend/bulletins/GameBulletins.h"

namespace game::TamNetClient {

namespace Rumblerun2::GameBulletins {

DESCRIBE(TamNetClient::Rumblerun2::GameBulletins::SalesBulletin, TamNetClient::Bulletin::Core::GlobalBulletin) {
    FIELD(OldCosts);
    FIELD(RewardItem);
    FIELD(TimeWindow);
}

// Adds no field: the type alone sets it apart from a plain sale, which it also is by inheritance.
DESCRIBE(TamNetClient::Rumblerun2::GameBulletins::PushSalesBulletin, SalesBulletin) {}

// Derives from the global bulletin and not from the sale, so code that handles SalesBulletin does
// not match it.
DESCRIBE(TamNetClient::Rumblerun2::GameBulletins::OutfitSaleBulletin, TamNetClient::Bulletin::Core::GlobalBulletin) {
    FIELD(RewardItem);
    FIELD(TimeWindow);
}

}  // namespace Rumblerun2::GameBulletins

namespace Rumblerun2::DailyEventBulletins {

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::ItemSet, TamNetObject) {
    FIELD(debugName);
    FIELD(itemIds);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin,
         TamNetClient::Bulletin::Core::GlobalBulletin) {
    FIELD(EventDay);
    FIELD(EventTag);
    FIELD(EventParameterDictionary);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventCharacterBonus, DailyEventBulletin) {
    FIELD(character);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventFootballBonus, DailyEventBulletin) {}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventItemDiscount, DailyEventBulletin) {
    FIELD(itemIds);
    FIELD(itemSets);
    // A fraction: 0.25 takes a quarter off the gem price.
    FIELD(gemDiscount);
    FIELD(coinDiscount);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventItemTrial, DailyEventBulletin) {
    FIELD(itemIdHints);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventMysteryBoxBonus, DailyEventBulletin) {}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventOutfitDiscount, DailyEventBulletin) {
    FIELD(character);
    FIELD(outfitHint);
    FIELD(gemDiscount);
    FIELD(coinDiscount);
}

DESCRIBE(TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventTemporaryItem, DailyEventBulletin) {
    FIELD(itemIds);
}

}  // namespace Rumblerun2::DailyEventBulletins

namespace Rumblerun2::Gifting {

DESCRIBE(TamNetClient::Rumblerun2::Gifting::GiftBulletin, TamNetClient::Bulletin::Core::UserBulletin) {
    FIELD(GiftType);
    FIELD(Quantity);
    FIELD(Sender);
}

DESCRIBE(TamNetClient::Rumblerun2::Gifting::SendGift, TamNetRequest) {
    FIELD(GiftType);
    FIELD(Quantity);
    FIELD(TargetIdentifier);
}

}  // namespace Rumblerun2::Gifting

}  // namespace game::TamNetClient
