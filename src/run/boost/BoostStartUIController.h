#pragma once
#include <array>
#include <cstdint>

#include "core/singleton/SingletonComponent.h"
#include "run/flow/GameController.h"
#include "store/adverts/AdvertDisplayResult.h"

namespace engine {
class Table;
}  // namespace engine

namespace game {

/// The start-boost offer at the start of a run: a button that fires a boost from the player's stock, a button
/// that adds 5 to the run's score multiplier once, and a three-step gauge of the boosts fired. While a boost flies
/// with more than `repeatMinTimeLeft` seconds left, another is offered, up to three a run.
class BoostStartUIController final : public SingletonComponent<BoostStartUIController> {
    DESCRIBED(BoostStartUIController);

public:
    enum class PanelState : int32_t { Inactive = 0, Active = 1, Boosting = 2 };

    static constexpr float kOfferTime = 5;  // seconds
    static constexpr int32_t kMaxBoostsPerRun = 3;
    static constexpr int32_t kScoreBoostMultiplier = 5;

    void OnStarted() override;
    void OnFrame() override;

    void OnButtonBoostInventory();
    void OnButtonBoostVideo();
    void ActivateScoreBoost();
    /// A cutscene event: fires a boost from the stock when there is one.
    void IntroCutsceneBoost1Callback();
    /// A cutscene event: the video button.
    void IntroCutsceneBoost2Callback();
    void TriggerBoost();
    void SetState(PanelState state);
    void UpdateStartBoostPanelGauge();
    void OnVideoWatched(Brackwell::Adverts::AdvertDisplayResult result);
    void OnGameStateChanged(GameController::State previous, GameController::State next);

    PanelState panelState() const { return m_PanelState; }
    int32_t BoostsUsedThisRun() const { return m_BoostsUsedThisRun; }
    int32_t ScoreBoostsUsedThisRun() const { return m_ScoreBoostsUsedThisRun; }
    int32_t BoostInventory() const { return m_BoostInventory; }

    float repeatMinTimeLeft = 2;  // seconds
    engine::Ref<engine::Table> m_tableLayout;
    std::array<engine::Ref<engine::SceneObject>, kMaxBoostsPerRun> m_BoostStartGuages;

private:
    /// Writes the stock of start boosts on the button's badge.
    void ShowStock();
    void Show(engine::SceneObject* object, bool show);
    void HideAll();
    void LayOut();
    bool Offering() const;

    engine::Ref<engine::SceneObject> m_StartBoostPanel;
    engine::Ref<engine::SceneObject> m_StartBoostPanelGauge;
    engine::Ref<engine::SceneObject> m_ScoreBoost;
    engine::Ref<engine::SceneObject> m_WatchVideoButton;
    engine::Ref<engine::SceneObject> m_LabelBoostStarts;
    PanelState m_PanelState = PanelState::Inactive;
    float m_SelectabilityCountdown = kOfferTime;
    int32_t m_BoostsUsedThisRun = 0;
    int32_t m_ScoreBoostsUsedThisRun = 0;
    int32_t m_BoostInventory = 0;
    int32_t m_ScoreBoostInventory = 0;
    bool m_UnpauseNextFrame = false;
};

}  // namespace game
