#include "backend/bulletins/GameBulletins.h"

namespace game::TamNetClient {

namespace Rumblerun2::GameBulletins {

void SalesBulletin::VisitFields(WireFields& fields) {
    GlobalBulletin::VisitFields(fields);
    fields.Field("OldCosts", OldCosts);
    fields.Field("RewardItem", RewardItem);
    fields.Field("TimeWindow", TimeWindow);
}

void OutfitSaleBulletin::VisitFields(WireFields& fields) {
    GlobalBulletin::VisitFields(fields);
    fields.Field("RewardItem", RewardItem);
    fields.Field("TimeWindow", TimeWindow);
}

}  // namespace Rumblerun2::GameBulletins

namespace Rumblerun2::DailyEventBulletins {

void ItemSet::VisitFields(WireFields& fields) {
    fields.Field("debugName", debugName);
    fields.Field("itemIds", itemIds);
}

void DailyEventBulletin::VisitFields(WireFields& fields) {
    GlobalBulletin::VisitFields(fields);
    fields.Field("EventDay", EventDay);
    fields.Field("EventTag", EventTag);
    fields.Field("EventParameterDictionary", EventParameterDictionary);
}

void DailyEventCharacterBonus::VisitFields(WireFields& fields) {
    DailyEventBulletin::VisitFields(fields);
    fields.Field("character", character);
}

void DailyEventItemDiscount::VisitFields(WireFields& fields) {
    DailyEventBulletin::VisitFields(fields);
    fields.Field("itemIds", itemIds);
    fields.Field("itemSets", itemSets);
    fields.Field("gemDiscount", gemDiscount);
    fields.Field("coinDiscount", coinDiscount);
}

void DailyEventItemTrial::VisitFields(WireFields& fields) {
    DailyEventBulletin::VisitFields(fields);
    fields.Field("itemIdHints", itemIdHints);
}

void DailyEventOutfitDiscount::VisitFields(WireFields& fields) {
    DailyEventBulletin::VisitFields(fields);
    fields.Field("character", character);
    fields.Field("outfitHint", outfitHint);
    fields.Field("gemDiscount", gemDiscount);
    fields.Field("coinDiscount", coinDiscount);
}

void DailyEventTemporaryItem::VisitFields(WireFields& fields) {
    DailyEventBulletin::VisitFields(fields);
    fields.Field("itemIds", itemIds);
}

}  // namespace Rumblerun2::DailyEventBulletins

namespace Rumblerun2::Gifting {

void GiftBulletin::VisitFields(WireFields& fields) {
    UserBulletin::VisitFields(fields);
    fields.Field("GiftType", GiftType);
    fields.Field("Quantity", Quantity);
    fields.Field("Sender", Sender);
}

void SendGift::VisitFields(WireFields& fields) {
    fields.Field("GiftType", GiftType);
    fields.Field("Quantity", Quantity);
    fields.Field("TargetIdentifier", TargetIdentifier);
}

}  // namespace Rumblerun2::Gifting

}  // namespace game::TamNetClient
