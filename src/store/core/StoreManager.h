#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "store/core/StoreItemPtr.h"

namespace game::TamNetClient::Store::Core {
class StoreFront;
class StoreItem;
enum class Currency : uint8_t;
}  // namespace game::TamNetClient::Store::Core
namespace game::TamNetClient::Rumblerun2::StoreItems {
class ItemReferenceReward;
}

namespace game {

/// The store catalogue: looks up fronts and items, takes coins or gems for an item, grants what it rewards and
/// announces each completed purchase. Balances, counts, levels and owned items live in the save store.
class StoreManager final : public SingletonComponent<StoreManager> {
    DESCRIBED(StoreManager);

public:
    using StoreFront = TamNetClient::Store::Core::StoreFront;
    using StoreItem = TamNetClient::Store::Core::StoreItem;
    using StoreFrontPtr = std::shared_ptr<StoreFront>;
    using Fronts = std::optional<std::vector<StoreFrontPtr>>;
    using RetryCallback = engine::Callback<>;
    /// (sender, item): raised synchronously by `ShopBuyCallback` once an item is paid for and granted.
    using PurchaseCompleteHandler = engine::Event<StoreManager*, StoreItemPtr>;

    /// Where purchases are being made; analytics receive the value's name.
    enum class StoreLocation { Unknown = 0, Menu_Store = 1, Results_Store = 2, Popup = 3 };

    static constexpr std::string_view kCoinsKey = "Currency_Coins";
    static constexpr std::string_view kGemsKey = "Currency_Gems";
    /// The saved balance that a coin or gem amount is paid from or added to.
    static std::string_view BalanceKey(TamNetClient::Store::Core::Currency currency);

    void OnCreated() override;

    /// The catalogue as delivered, in delivery order; none until the first delivery.
    const Fronts& StoreFrontList() const { return m_StoreFrontList; }

    // Lookups: first match in catalogue order, names compared exactly; none before a catalogue is delivered.
    StoreFrontPtr FindStoreFront(std::string_view name) const;
    StoreFrontPtr FindStoreFront(int32_t itemId) const;
    StoreItemPtr FindItemID(std::string_view front, int32_t id) const;
    StoreItemPtr FindItemID(int32_t id) const;
    StoreItemPtr FindItemName(std::string_view front, std::string_view name) const;
    StoreItemPtr FindItemName(std::string_view name) const;
    /// -1 when the front or the item is missing.
    int32_t FindItemIndex(std::string_view front, int32_t id) const;
    StoreItemPtr FindItemFromReference(
        const TamNetClient::Rumblerun2::StoreItems::ItemReferenceReward* reference) const;
    /// The item of the front with that name whose first reward's `Level` is `level`.
    StoreItemPtr FindItemUpgrade(const StoreFront* front, std::string_view name, int32_t level) const;

    /// Takes the delivered catalogue; none keeps the one held. Then turns on the coin doubler when it is owned.
    void InitStore(Fronts fronts);
    /// Pays with the item's first cost; true when paid. A shortfall opens the need-more popup, which may call
    /// `retryPurchaseCallback` once the player has bought enough.
    bool Purchase(const StoreItemPtr& item, const RetryCallback& retryPurchaseCallback = {});
    /// The buy action of tiles and popups: pay, grant by front, announce.
    void ShopBuyCallback(StoreItemPtr item, std::string storeFront);
    /// Grants a bought item by the front it was bought from.
    void RewardDispatch(std::string_view storeFront, const StoreItemPtr& item);
    /// Grants an item by its reward records, following item references.
    void ProcessItemRewards(const StoreItemPtr& item);
    /// Records the item, and every item it references, as owned.
    void MarkAsPurchased(const StoreItemPtr& item);
    /// Raises `PurchaseComplete(this, item)`.
    virtual void OnPurchaseComplete(const StoreItemPtr& item);

    StoreLocation ActiveStoreLocation = StoreLocation::Unknown;
    PurchaseCompleteHandler PurchaseComplete;

private:
    void ApplyInAppPurchase(const StoreItemPtr& item, std::vector<const StoreItem*>& granting);
    void GrantRewards(const StoreItemPtr& item, std::vector<const StoreItem*>& granting);
    void MarkAsPurchased(const StoreItemPtr& item, std::vector<const StoreItem*>& marking);
    bool PayWith(const StoreItemPtr& item, std::string_view key, int32_t price, bool coins, const RetryCallback& retry);
    bool IsDoubleCoinsItem(const StoreItem& item) const;
    void OpenMysteryBoxPage(bool fromPurchase);

    Fronts m_StoreFrontList;
};

/// The name of a store location, as analytics receive it.
std::string_view StoreLocationName(StoreManager::StoreLocation location);

}  // namespace game
