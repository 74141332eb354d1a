#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/time/DateTime.h"
#include "ui/counters/UIUtil.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class AudioClip;
class Grid;
class Label;
class SceneObject;
class Sprite;
class Transform;
class TweenPosition;
class Widget;
}  // namespace engine

namespace game {

class AssetPool;
class AssetToken;
class FriendChaser;
namespace TamNetClient::Rumblerun2::FriendChase {
class FriendChaseScore;
}
class GrindComboPage;
class GrindScoreCarrier;
class PickupBar;
enum class ePickups : int32_t;

/// The screen over the track while the player runs: the score multiplier, the grind total and its combo panel,
/// a bar per timed power down the left, the skateboard shortage bar, distance milestones, the friend being
/// chased and the pause button. Everything it shows during a run comes from pools built when the UI starts
/// (HUDEndlessPage.cpp, HUDEndlessPageGrind.cpp for the combo panel and score carriers).
class HUDEndlessPage final : public UISingletonScreen<HUDEndlessPage> {
    DESCRIBED(HUDEndlessPage);

public:
    /// Tween groups of the grind panel.
    static constexpr int kGrindAnimIn = 0;
    static constexpr int kGrindAnimOut = 1;
    static constexpr int kGrindAnimOutFail = 2;
    static constexpr int kGrindMultiplierPulse = 5;
    static constexpr int kGrindScorePulse = 6;

    /// A taken object's token and its pool.
    struct AssetTokenLookup {
        AssetToken* token = nullptr;
        AssetPool* pool = nullptr;
    };

    HUDEndlessPage();
    ~HUDEndlessPage() override;

    std::string_view m_ScreenName() const override { return "HUDInternal"; }
    void OnStarted() override { UISingletonScreen::OnStarted(); }
    void OnFrame() override;
    void ShowMenu() override;
    void HideMenu() override;
    /// The back key pauses; the HUD stays on the stack beneath the pause menu.
    void BackButton() override { ButtonPause(); }

    // Pools and pooled objects.
    /// Builds the pools of bars and carriers, once, when the UI starts.
    void Initialise();
    /// Fills one pool to its target at once.
    void PopulateAssetPool(AssetPool& pickupPool);
    /// A bar for a timed power, shown full at the top of the left column. `time` is not used: the pickup manager
    /// drives the bar. None when every bar is on screen.
    PickupBar* CreatePickupBar(ePickups pickup, float time);
    void ReturnTokenToPool(engine::SceneObject* sceneObject);
    void ReturnAllTokensToPool();
    /// How many pooled objects the HUD has out.
    size_t TakenCount() const { return _tokenLookup.size(); }

    // The run.
    void EndGame();
    void TutorialComplete();
    /// The milestone popup for `distance` metres.
    void ShowDistance(float distance);
    /// The player asked for a skateboard and has none.
    void ShowNoSkateboards();
    void UpdatePickups();
    /// Raises the session score multiplier by `i` and counts the label up to it.
    void AddToScoreMultiplier(int32_t i);
    /// The chased friend's lead over the player while the chase shows, else 0; -1 without a friend chase.
    int32_t m_FriendScore() const;

    // Bound in the authored HUD.
    void ButtonPause();
    void PickupBarOutComplete();
    void RemoveNoSkateboard();
    void DistanceOut();
    void DistanceAnimFinished();
    void FriendChaseShowReadyCallback();
    void FriendChaseHideCallback();
    void FriendChaseHideDone();
    void DisplayNoSkateboardsPopup();
    void LockControls();
    void DestroyCarrier(engine::SceneObject* sceneObject) { ReturnTokenToPool(sceneObject); }
    void CreateTempToast();

    // The grind combo, called by the player controller in the order of a combo.
    void GrindComboStart();
    void GrindNewRail();
    void GrindComboMultiplier(int32_t multiplier);
    void GrindManualProgress(float progress);
    void GrindManualEnabled(bool state) {}
    void GrindReset() {}
    void GrindEnd();
    void GrindComboEnd(bool fail);
    void GrindComboReset();
    /// A score that flies to the run score on its own carrier (outfit powers).
    void SpawnSubScore(int32_t score);
    // Called by the carriers when they land.
    void QueueGrindScore(int32_t subScore);
    void QueueSpotScore(int32_t subScore);
    // Bound to the ends of the grind panel's tween groups.
    void GrindSuccessAnimEnd();
    void GrindFailAnimEnd();
    void GrindComboMeterOffScreenCallback();
    void GrindMultiplierAnimDone() {}

    /// The grind total as shown.
    int32_t ShownGrindTotal() const { return _grindScoreUpdater.GetCurrentValue(); }
    const std::string& GrindMultiplierValue() const { return m_grindMultiplierValue; }
    GrindScoreCarrier* CurrentGrindScoreCarrier() const;

    // Authored.
    engine::Ref<engine::Grid> m_leftGrid;
    engine::Ref<engine::Grid> m_rightGrid;
    engine::Ref<engine::Transform> m_leftUI;
    engine::Ref<engine::Transform> m_centerUI;
    engine::Ref<engine::Transform> m_rightUI;
    engine::Ref<engine::Transform> m_grindPanel;
    engine::Ref<engine::Transform> m_assetPool;
    engine::Ref<engine::SceneObject> m_pickupBar;
    engine::Ref<engine::SceneObject> m_pickupBarSmall;
    engine::Ref<engine::SceneObject> m_pickupBarNoSkateboards;
    engine::Ref<engine::SceneObject> m_distancePopup;
    engine::Ref<engine::SceneObject> m_friendChaseTemplate;
    engine::Ref<engine::SceneObject> m_tokenHUDRef;
    engine::Ref<engine::SceneObject> m_grindScoreCarrier;
    engine::Ref<engine::SceneObject> m_subScoreCarrier;
    glm::vec4 m_grindManualColour{1};
    glm::vec4 m_grindManualColourUrgent{1, 0.2f, 0.2f, 1};
    engine::Ref<engine::Transform> m_tickerWiggle;
    engine::Ref<engine::SceneObject> m_RecordButton;
    engine::Ref<engine::SceneObject> m_FriendChaseAnchor;
    std::string m_grindMultiplierValue = "x1";
    int32_t tempAnimTest = 0;
    int32_t noSkateboardUpsellTimeWindow = 10;  // seconds
    int32_t noSkateboardUpsellDoubleTapCount = 2;
    std::shared_ptr<engine::AudioClip> m_distanceIn;
    std::shared_ptr<engine::AudioClip> m_distanceOut;
    engine::Ref<engine::Label> m_TotalGrindLabel;
    /// The friend being chased in this run, read by the score page and the save-me screen; none before the first
    /// run after the tutorial.
    std::shared_ptr<FriendChaser> _friendChaser;
    bool m_EndlessHudEnabled = true;  // kept for the authored scene; nothing reads it

private:
    /// Takes an object from a pool and records it; none, logged, when the pool is empty.
    engine::SceneObject* TakeFromPool(AssetPool* pool);
    /// A carrier under the spot "RailScore", starting there and flying to the grind total.
    GrindScoreCarrier* SpawnCarrier(AssetPool* pool, int32_t score);
    /// The score, coin and distance labels name a counter of the UI manager, which lives outside the HUD's file:
    /// their bindings without a target read the manager.
    void BindRunCounters();
    void CreateFriendChaser();
    void FriendChaseShowCallback(
        std::shared_ptr<TamNetClient::Rumblerun2::FriendChase::FriendChaseScore> friendChaseScore);
    /// The spring motions that the grids leave on their children fight a fresh layout.
    void StopLeftGridSprings();
    void SetMultiplierLabel(int32_t multiplier);
    void SetTotalGrindLabel(int32_t value);
    /// The carrier's label shows the score it holds.
    void ShowCarrierScore(GrindScoreCarrier& carrier);
    void ColourComboLabel(size_t index, const std::string& text, float t);
    engine::TweenPosition* FriendDisplayTween() const;

    engine::Ref<GrindComboPage> m_GrindComboPage;
    engine::Ref<engine::SceneObject> _friendChaseInstance;
    engine::Ref<engine::Transform> _grindScoreCurrent;
    engine::Ref<engine::Label> _scoreMultiplier;
    int32_t m_GrindComboSide = 0;
    engine::Ref<GrindScoreCarrier> _currentGrindScoreCarrier;
    UIUtil::TimedIntScoreUpdate _grindScoreUpdater{0.5f, 0};
    UIUtil::TimedIntScoreUpdate _scoreMultiplierUpdater{3.0f, 0};
    std::unique_ptr<AssetPool> _pickupPool;
    std::unique_ptr<AssetPool> _pickupPoolSmall;
    std::unique_ptr<AssetPool> _pickupPoolNoSkateboard;
    std::unique_ptr<AssetPool> _grindScoreCarrierPool;
    std::unique_ptr<AssetPool> _subScoreCarrierPool;
    int32_t m_RandLast = -1;
    std::vector<engine::DateTime> mSkateboardRequestTime;
    std::unordered_map<engine::SceneObject*, AssetToken*> _tokenLookup;
    engine::Ref<engine::SceneObject> _distanceInstance;
    std::vector<engine::TweenPosition*> m_DistanceSlides;  // the popup's slides, looked up at each show
    engine::Ref<engine::Sprite> noSkateboardSprite;
    // What the labels show, so that a frame with unchanged values writes nothing.
    int32_t m_ShownGrindTotal = -1;
    int32_t m_ShownMultiplier = -1;
    int32_t m_ShownCarrierScore = -1;
};

}  // namespace game
