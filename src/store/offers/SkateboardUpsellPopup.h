#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/WorldStatic.h"
#include "engine/time/Task.h"
#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class TextureWidget;
}  // namespace engine

namespace game {

class PriceRewardLabel;
class StoreManager;

/// Comes up in a run when the player asks for a board and has none: stops time, offers the board pack and, once
/// it is bought, puts the player on a board and lets the run go on.
class SkateboardUpsellPopup final : public UISingletonScreen<SkateboardUpsellPopup> {
    DESCRIBED(SkateboardUpsellPopup);

public:
    static constexpr std::string_view kScreenName = "SkateboardUpsell";

    std::string_view m_ScreenName() const override { return kScreenName; }
    /// Shows the popup once the pack is known; the first call only looks it up.
    void ShowMenuWhenReady();
    void ShowMenu() override;
    void HideMenu() override;
    /// The buy button.
    void PurchaseProduct();
    void Instance_PurchaseComplete(StoreManager* sender, StoreItemPtr item);

    const StoreItemPtr& Pack() const { return _storeItem; }

    // Authored.
    engine::Ref<engine::TextureWidget> m_SkateboardTexture;
    engine::Ref<engine::Label> m_QuantityLabel;
    /// Optional: the pack's price, so the player sees what the buy button charges.
    engine::Ref<PriceRewardLabel> m_PriceLabel;

private:
    /// Keeps the pause menu from opening over the popup when the application comes back.
    engine::Task ResumeGuard();
    void OnPausedByApp(bool paused);

    StoreItemPtr _storeItem;
    static inline engine::WorldStatic<bool> m_PauseHookSet;
};

}  // namespace game
