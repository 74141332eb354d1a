#include "backend/store/FlashSaleMessages.h"

namespace game::TamNetClient {

namespace Store::FlashSales {

void NotificationInformation::VisitFields(WireFields& fields) {
    fields.Field("Title", Title);
    fields.Field("Message", Message);
    fields.Field("MediaURL", MediaURL);
}

void BannerInformation::VisitFields(WireFields& fields) {
    fields.Field("Message", Message);
    fields.Field("MediaURL", MediaURL);
}

void FlashSale::VisitFields(WireFields& fields) {
    fields.Field("FlashSaleId", FlashSaleId);
    fields.Field("SaleEnabled", SaleEnabled);
    fields.Field("Name", Name);
    fields.Field("OriginalItemId", OriginalItemId);
    fields.Field("OriginalItemDisplayName", OriginalItemDisplayName);
    fields.Field("Priority", Priority);
    fields.Field("Restrictions", Restrictions);
    fields.Field("Costs", Costs);
    fields.Field("Rewards", Rewards);
    fields.Field("StartTime", StartTime);
    fields.Field("EndTime", EndTime);
    fields.Field("GraceTime", GraceTime);
    fields.Field("RecurrenceTime", RecurrenceTime);
    fields.Field("RecurrenceTotal", RecurrenceTotal);
    fields.Field("PurchaseTotal", PurchaseTotal);
    fields.Field("MissedNotification", MissedNotification);
    fields.Field("DisplayNotificationDialogMaxTimes", DisplayNotificationDialogMaxTimes);
    fields.Field("ClientDelay", ClientDelay);
    fields.Field("DialogInfo", DialogInfo);
    fields.Field("BannerInfo", BannerInfo);
}

void FlashSaleGroup::VisitFields(WireFields& fields) {
    fields.Field("FlashSaleGroupId", FlashSaleGroupId);
    fields.Field("Priority", Priority);
    fields.Field("Name", Name);
    fields.Field("Sales", Sales);
}

void GetFlashSales::VisitFields(WireFields& fields) {
    fields.Field("ClientUserInfo", ClientUserInfo);
}

void GetFlashSalesResponse::VisitFields(WireFields& fields) {
    fields.Field("FlashSaleGroups", FlashSaleGroups);
}

void PurchaseFlashSale::VisitFields(WireFields& fields) {
    fields.Field("FlashSaleGroupId", FlashSaleGroupId);
    fields.Field("FlashSaleId", FlashSaleId);
}

void WitnessFlashSale::VisitFields(WireFields& fields) {
    fields.Field("FlashSaleGroupId", FlashSaleGroupId);
    fields.Field("FlashSaleId", FlashSaleId);
}

}  // namespace Store::FlashSales

namespace Store::RewardCode {

void RedeemRewardCode::VisitFields(WireFields& fields) {
    fields.Field("RewardCode", RewardCode);
}

void RedeemRewardCodeResponse::VisitFields(WireFields& fields) {
    fields.Field("RewardItems", RewardItems);
}

}  // namespace Store::RewardCode

}  // namespace game::TamNetClient
