#pragma once
#include "backend/store/StoreMessages.h"

namespace game::TamNetClient {

namespace Store::FlashSales {

/// A condition on offering a sale; the client knows only this one, which is always met.
class FlashSalesRestriction : public TamNetObject {
    DESCRIBED(FlashSalesRestriction);

public:
    virtual bool IsRestrictionRequirementMet() const { return true; }
};

/// Content of a sale's notification dialog.
class NotificationInformation : public TamNetObject {
    DESCRIBED(NotificationInformation);

public:
    WireString Title;
    WireString Message;
    WireString MediaURL;
};

/// Content of a sale's banner.
class BannerInformation : public TamNetObject {
    DESCRIBED(BannerInformation);

public:
    WireString Message;
    WireString MediaURL;
};

/// One scheduled sale of the backend's flash-sale catalogue.
class FlashSale : public TamNetObject {
    DESCRIBED(FlashSale);

public:
    int32_t FlashSaleId = 0;
    bool SaleEnabled = false;
    WireString Name;
    int32_t OriginalItemId = 0;
    WireString OriginalItemDisplayName;
    int32_t Priority = 0;
    WireArray<WireRef<FlashSalesRestriction>> Restrictions;
    WireArray<WireRef<Store::Core::StoreCostPackage>> Costs;
    WireArray<WireRef<Store::Core::StoreRewardPackage>> Rewards;
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    int32_t GraceTime = 0;
    int32_t RecurrenceTime = 0;
    int32_t RecurrenceTotal = 0;
    int32_t PurchaseTotal = 0;
    bool MissedNotification = false;
    int32_t DisplayNotificationDialogMaxTimes = 0;
    int32_t ClientDelay = 0;
    WireRef<NotificationInformation> DialogInfo;
    WireRef<BannerInformation> BannerInfo;
};

/// A group of sales.
class FlashSaleGroup : public TamNetObject {
    DESCRIBED(FlashSaleGroup);

public:
    int32_t FlashSaleGroupId = 0;
    int32_t Priority = 0;
    WireString Name;
    WireArray<WireRef<FlashSale>> Sales;
};

/// Asks for the flash-sale catalogue; never sent.
class GetFlashSales : public TamNetRequest {
    DESCRIBED(GetFlashSales);

public:
    WireMap ClientUserInfo = engine::Json::Object{};  ///< facts about the client; starts empty
};

/// The flash-sale catalogue.
class GetFlashSalesResponse : public TamNetResponse {
    DESCRIBED(GetFlashSalesResponse);

public:
    WireArray<WireRef<FlashSaleGroup>> FlashSaleGroups;
};

/// Records a flash-sale purchase; never sent.
class PurchaseFlashSale : public TamNetRequest {
    DESCRIBED(PurchaseFlashSale);

public:
    PurchaseFlashSale() = default;
    PurchaseFlashSale(int32_t groupId, int32_t saleId) : FlashSaleGroupId(groupId), FlashSaleId(saleId) {}

    int32_t FlashSaleGroupId = 0;
    int32_t FlashSaleId = 0;
};

/// Records that a flash sale was seen; never sent.
class WitnessFlashSale : public TamNetRequest {
    DESCRIBED(WitnessFlashSale);

public:
    WitnessFlashSale() = default;
    WitnessFlashSale(int32_t groupId, int32_t saleId) : FlashSaleGroupId(groupId), FlashSaleId(saleId) {}

    int32_t FlashSaleGroupId = 0;
    int32_t FlashSaleId = 0;
};

}  // namespace Store::FlashSales

namespace Store::RewardCode {

/// Redeems a code that the player typed.
class RedeemRewardCode : public TamNetRequest {
    DESCRIBED(RedeemRewardCode);

public:
    WireString RewardCode;  ///< 12 upper-case letters and digits
};

/// The store items that a code grants.
class RedeemRewardCodeResponse : public TamNetResponse {
    DESCRIBED(RedeemRewardCodeResponse);

public:
    WireArray<WireRef<Store::Core::StoreItem>> RewardItems;
};

/// The code does not exist.
class NoSuchRewardCode : public TamNetError {
    DESCRIBED(NoSuchRewardCode);
};

}  // namespace Store::RewardCode

}  // namespace game::TamNetClient
