#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/time/Task.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class TextureWidget;
class Transform;
}  // namespace engine

namespace game {

namespace TamNetClient::Rumblerun2::Gifting {
class GiftBulletin;
}
namespace TamNetClient::Leaderboards::Standard {
class LeaderboardEntry;
}

/// Opens gift boxes in the staged scene behind the interface. Given, each box of the run draws a prize from the
/// gift table that the player sends to a friend or skips; received, it opens one gift that a friend sent and
/// grants its prize.
class GiftBoxPage final : public UISingletonScreen<GiftBoxPage> {
    DESCRIBED(GiftBoxPage);

public:
    enum class GiftingMode { Give = 0, Recieve = 1 };
    using GiftBulletin = TamNetClient::Rumblerun2::Gifting::GiftBulletin;
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;
    using ReceiveCallback = std::function<void(bool opened)>;

    std::string_view m_ScreenName() const override { return "GiftBoxInternal"; }

    /// Opens in give mode.
    void ShowMenu() override;
    void ShowMenu(GiftingMode mode);
    /// Opens one received gift; `callback` learns whether it was opened.
    void ShowMenu(const std::shared_ptr<GiftBulletin>& giftBulletin, ReceiveCallback callback);
    void HideMenu() override;
    /// The back key: as skipping, or, once a received gift is open, as continuing.
    void BackButton() override;
    void OnFrame() override;

    void OpenPressed();
    void GiftPressed();
    void SkipPressed();
    void RewardContinuePressed();
    void _GiftSendCallback(bool didSend);
    void MysteryBoxFadeToBlackComplete();
    void MysteryBoxExitCallback();
    /// Sends the current prize to one friend straight from this page.
    void GiftTheGift(const std::shared_ptr<LeaderboardEntry>& entry);
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url, engine::Ref<engine::TextureWidget> texture,
                                                      std::string displayName);

    GiftingMode Mode() const { return m_Mode; }
    const MysteryBoxManager::PrizePtr& Reward() const { return mysteryBoxReward; }
    int32_t Target() const { return mysteryBoxTarget; }

    // Authored.
    float kMysteryBoxAnimDuration = 1;  // seconds
    engine::AnimationCurve mysteryBoxScaleAnimation;
    engine::Ref<engine::Transform> CharacterHackTransform;
    engine::Ref<engine::Label> m_HeaderLabel;
    engine::Ref<engine::SceneObject> m_FriendPanel;
    engine::Ref<engine::TextureWidget> m_FriendTexture;
    engine::Ref<engine::Label> m_FriendName;
    engine::Ref<engine::SceneObject> m_GiveButtonGroup;
    engine::Ref<engine::SceneObject> m_GiveOpenButton;
    engine::Ref<engine::SceneObject> m_GiftButton;
    engine::Ref<engine::SceneObject> m_SkipButton;
    engine::Ref<engine::SceneObject> m_ReceiveButtonGroup;
    engine::Ref<engine::SceneObject> m_ReceiveOpenButton;
    engine::Ref<engine::SceneObject> m_ContinueButton;

    std::shared_ptr<GiftBulletin> m_RecievingData;
    ReceiveCallback m_GiftRecieveCallback;

private:
    void SetupGifting();
    void UpdateCountUp();
    void SetHeader(std::string_view text);

    GiftingMode m_Mode = GiftingMode::Give;
    engine::Ref<engine::SceneObject> m_OpenButton;
    MysteryBoxManager::PrizePtr mysteryBoxReward;
    engine::Ref<engine::SceneObject> mysteryBoxPrize;
    int32_t mysteryBoxTarget = 0;
    float mysteryBoxAnimRemain = 0;
    std::string mysteryBoxType;
    std::shared_ptr<engine::Image> m_LoadedProfilePic;
    /// The current box was opened (drawn, or the received gift granted).
    bool m_BoxOpened = false;
    /// The received gift was reported to its caller as opened.
    bool m_ReceiveReported = false;
    /// A gift sent from this page waits for the backend.
    bool m_SendPending = false;
};

}  // namespace game
