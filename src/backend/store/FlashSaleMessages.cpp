/*
 * Describes the flash-sale and reward-code messages for the wire. A catalogue reply is a tree of
 * groups, their sales, and each sale's restrictions, costs, rewards and display content. A member
 * that is not listed as a field here is not part of the description.
 */
#include "backend/store/FlashSaleMessages.h"

namespace game::TamNetClient {

namespace Store::FlashSales {

// Has no field of its own, and the client's check returns true without reading anything.
DESCRIBE(TamNetClient::Store::FlashSales::FlashSalesRestriction, TamNetObject) {}

DESCRIBE(TamNetClient::Store::FlashSales::NotificationInformation, TamNetObject) {
    FIELD(Title);
    FIELD(Message);
    FIELD(MediaURL);
}

DESCRIBE(TamNetClient::Store::FlashSales::BannerInformation, TamNetObject) {
    FIELD(Message);
    FIELD(MediaURL);
}

DESCRIBE(TamNetClient::Store::FlashSales::FlashSale, TamNetObject) {
    FIELD(FlashSaleId);
    FIELD(SaleEnabled);
    FIELD(Name);
    FIELD(OriginalItemId);
    FIELD(OriginalItemDisplayName);
    FIELD(Priority);
    // These three are arrays of references, so code that walks them must expect a missing array as
    // well as a missing entry, as the store catalogue's checks do.
    FIELD(Restrictions);
    FIELD(Costs);
    FIELD(Rewards);
    FIELD(StartTime);
    FIELD(EndTime);
    FIELD(GraceTime);
    FIELD(RecurrenceTime);
    FIELD(RecurrenceTotal);
    FIELD(PurchaseTotal);
    FIELD(MissedNotification);
    FIELD(DisplayNotificationDialogMaxTimes);
    FIELD(ClientDelay);
    FIELD(DialogInfo);
    FIELD(BannerInfo);
}

// `Priority` exists on the group and again on each sale; the two are separate values.
DESCRIBE(TamNetClient::Store::FlashSales::FlashSaleGroup, TamNetObject) {
    FIELD(FlashSaleGroupId);
    FIELD(Priority);
    FIELD(Name);
    FIELD(Sales);
}

DESCRIBE(TamNetClient::Store::FlashSales::GetFlashSales, TamNetRequest) {
    // Starts as an empty object, not as none, so entries can be added without creating the map
    // first.
    FIELD(ClientUserInfo);
}

DESCRIBE(TamNetClient::Store::FlashSales::GetFlashSalesResponse, TamNetResponse) {
    FIELD(FlashSaleGroups);
}

DESCRIBE(TamNetClient::Store::FlashSales::PurchaseFlashSale, TamNetRequest) {
    FIELD(FlashSaleGroupId);
    FIELD(FlashSaleId);
}

DESCRIBE(TamNetClient::Store::FlashSales::WitnessFlashSale, TamNetRequest) {
    FIELD(FlashSaleGroupId);
    FIELD(FlashSaleId);
}

}  // namespace Store::FlashSales

namespace Store::RewardCode {

DESCRIBE(TamNetClient::Store::RewardCode::RedeemRewardCode, TamNetRequest) {
    FIELD(RewardCode);
}

DESCRIBE(TamNetClient::Store::RewardCode::RedeemRewardCodeResponse, TamNetResponse) {
    FIELD(RewardItems);
}

// Adds no field: the class itself is the whole message.
DESCRIBE(TamNetClient::Store::RewardCode::NoSuchRewardCode, TamNetError) {}

}  // namespace Store::RewardCode

}  // namespace game::TamNetClient
