/*
 * Holds the state of a screen that steps through received gifts by index. The list stores shared
 * pointers, so a gift lives at least as long as the page lists it, whatever becomes of the list it
 * came from. Beside it stand the prize in hand, a handle to its scene model, and the target and
 * time left of a count-up, the kinds of value GiftPrizeStage::CountUp works on.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/time/Task.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class TextureWidget;
}  // namespace engine

namespace game {

namespace TamNetClient::Rumblerun2::Gifting {
class GiftBulletin;
}

/// Opens a list of received gifts one after another in the staged scene and grants each.
class GiftBoxRewardPage final : public UIScreen {
    DESCRIBED(GiftBoxRewardPage);

public:
    using GiftBulletin = TamNetClient::Rumblerun2::Gifting::GiftBulletin;
    using GiftList = std::vector<std::shared_ptr<GiftBulletin>>;

    static constexpr std::string_view kPanelName = "GiftBoxReward";

    std::string_view m_ScreenName() const override { return kPanelName; }

    /// Opens the page on the "GiftBoxReward" panel for `gifts`; `showCount` shows the "x of y" label.
    static void OpenMenu(const GiftList& gifts, bool showCount);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void HideMenu() override;

    void MysteryBoxCallback();
    void MysteryBoxCollect();
    void MysteryBoxUpdate();
    void MysteryBoxTapToContinue();
    void MysteryBoxFadeToBlackComplete();
    void MysteryBoxExitCallback();
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url, engine::Ref<engine::TextureWidget> texture,
                                                      std::string displayName);

    size_t CurrentGiftIndex() const { return currentGiftIndex; }

    engine::Ref<engine::Label> rewardCount;
    engine::Ref<engine::Label> senderName;
    engine::Ref<engine::TextureWidget> senderAvatar;
    // An ordinary member despite the k prefix, so it can differ per page.
    float kMysteryBoxAnimDuration = 1;  // seconds
    engine::AnimationCurve mysteryBoxScaleAnimation;

private:
    void SetRewardText(std::string_view text);

    GiftList currentGifts;
    // Zero-based; it names a gift only while below currentGifts.size(), so an empty list has no
    // valid index.
    size_t currentGiftIndex = 0;
    int32_t mysteryBoxTarget = 0;
    float mysteryBoxAnimRemain = 0;
    // A handle that can turn empty when the model is destroyed elsewhere; test Get() before use.
    engine::Ref<engine::SceneObject> mysteryBoxPrize;
    std::string mysteryBoxType;
    MysteryBoxManager::PrizePtr mysteryBoxReward;
    std::shared_ptr<engine::Image> m_LoadedProfilePic;
    bool m_Collecting = false;
};

}  // namespace game
