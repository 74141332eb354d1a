#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/WorldStatic.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class Panel;
class SceneObject;
class TextureWidget;
class Transform;
}  // namespace engine

namespace game {

class ClippedProgressBar;

namespace TamNetClient::Store::Core {
class StoreItem;
}

/// The mystery-box opening: a closed box of the requested kind stands in a staged scene; collecting it draws and
/// grants a prize, which grows out of the box while its quantity counts up. Then the next box of the run opens,
/// or the page closes.
class MysteryBoxRewardsPage final : public UISingletonScreen<MysteryBoxRewardsPage> {
    DESCRIBED(MysteryBoxRewardsPage);

public:
    using EMysteryBoxType = MysteryBoxManager::EMysteryBoxType;

    static constexpr std::string_view kPanelName = "MysteryBox";

    /// The kind of box that the page opens next.
    static EMysteryBoxType& requestedType() { return *m_RequestedType; }
    /// Sets the kind and shows the page's container; outside the end of a run every other panel is put away.
    static void OpenMenu(bool isResultPage, EMysteryBoxType type);
    static void SetType(EMysteryBoxType type) { requestedType() = type; }

    std::string_view m_ScreenName() const override { return "MysteryBoxInternal"; }
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override;
    void OnFrame() override;

    /// Shows the closed box of the requested kind.
    void MysteryBoxCallback();
    /// Opens the box: draws, grants and starts the reveal.
    void MysteryBoxCollect();
    /// Leaves the revealed prize: the next box, or closing.
    void MysteryBoxTapToContinue();
    void OpenPrizePanel();

    /// The cheapest token-priced item for the current character that the player does not own yet.
    static const TamNetClient::Store::Core::StoreItem* NextUnlockItem();

    const MysteryBoxManager::PrizePtr& Reward() const { return mysteryBoxReward; }
    int32_t Target() const { return mysteryBoxTarget; }

    float kMysteryBoxAnimDuration = 1;  // seconds
    engine::AnimationCurve mysteryBoxScaleAnimation;
    engine::Ref<engine::SceneObject> prizesButton;
    engine::Ref<engine::SceneObject> m_CollectButton;
    engine::Ref<engine::SceneObject> m_ContinueButton;
    engine::Ref<engine::SceneObject> m_PrizesButton;
    engine::Ref<engine::Label> m_RewardLabel;
    engine::Ref<ClippedProgressBar> tokenProgress;
    engine::Ref<engine::Label> tokenProgressText;
    engine::Ref<engine::TextureWidget> tokenProgressSprite;
    std::vector<engine::Ref<engine::Panel>> restorePanels;

private:
    /// The object of the staged scene, or none.
    static engine::SceneObject* Stage();
    void StageScene(std::string_view boxName);
    void UpdateReveal();
    void ShowTokenProgress();
    void HideTokenProgress();
    void Close();

    std::string MysteryBoxObjectName;
    MysteryBoxManager::PrizePtr mysteryBoxReward;
    engine::Ref<engine::Transform> mysteryBoxPrize;
    int32_t mysteryBoxTarget = 0;
    std::string mysteryBoxType;
    float mysteryBoxAnimRemain = 0;

    static inline engine::WorldStatic<EMysteryBoxType> m_RequestedType{EMysteryBoxType::Standard};
};

}  // namespace game
