#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

class StoreItemTile;
class StoreManager;

/// Opened by a coin or gem purchase that falls short: offers one currency pack and, once it is bought, repeats the
/// purchase that fell short.
class NeedMorePopup final : public UISingletonScreen<NeedMorePopup> {
    DESCRIBED(NeedMorePopup);

public:
    enum class ECurrencyType : int32_t { Coins = 0, Gems = 1 };

    static constexpr std::string_view kScreenName = "NeedMorePopup";
    std::string_view m_ScreenName() const override { return kScreenName; }

    /// `required` is the full price that the balance did not cover.
    void DisplayPanel(ECurrencyType type, int32_t required, engine::Callback<> retryPurchaseCallback);
    void ShowMenu() override;
    void HideMenu() override;

    /// The pack on offer, or none.
    const StoreItemPtr& OfferedItem() const { return m_Offer; }
    bool HasRetry() const { return static_cast<bool>(retryPurchaseCallback); }

    // Authored.
    engine::Ref<engine::Sprite> m_dialogIcon;
    engine::Ref<engine::Label> m_title;
    engine::Ref<engine::Label> m_msg;
    /// The shop tile that shows the offered pack with its buy button.
    engine::Ref<StoreItemTile> m_ItemTile;

private:
    void OnPurchaseComplete(StoreManager* sender, StoreItemPtr item);
    void ShowOffer(const StoreItemPtr& pack);
    void StopListening();

    engine::Callback<> retryPurchaseCallback;
    StoreItemPtr m_Offer;
    ECurrencyType m_OfferedFor = ECurrencyType::Coins;  // the currency that the offer makes up
};

}  // namespace game
