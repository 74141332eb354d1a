/*
 * Offers the start boost and score boost at the beginning of a run and shows the gauge while a
 * start boost lasts. Entering Active reloads the stocks and starts a countdown; a button press
 * goes through TriggerBoost, which starts the pickup and moves to Boosting. From then on OnFrame
 * follows the pickup manager, and the panel goes Inactive when the boost ends or the countdown
 * runs out. Visibility is worked out afresh each frame from the state, the stocks and the counts
 * used this run.
 */
#include "run/boost/BoostStartUIController.h"

#include "core/metrics/MetricsManager.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/scene/Transform_FindInChildren.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Table.h"
#include "engine/widgets/TweenScale.h"
#include "meta/missions/MissionManager.h"
#include "run/pickups/PickupManager.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationEnum.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE_ENUM(BoostStartUIController::PanelState, Inactive, Active, Boosting);

DESCRIBE(BoostStartUIController, engine::Component) {
    FIELD(repeatMinTimeLeft);
    FIELD(m_tableLayout);
    FIELD(m_BoostStartGuages);
    METHOD(OnButtonBoostInventory);
    METHOD(OnButtonBoostVideo);
    METHOD(ActivateScoreBoost);
    METHOD(IntroCutsceneBoost1Callback);
    METHOD(IntroCutsceneBoost2Callback);
    METHOD(TriggerBoost);
    METHOD(UpdateStartBoostPanelGauge);
}

namespace {
constexpr std::string_view kBoostStock = "Boost_BoostStart";
constexpr std::string_view kScoreBoostStock = "Boost_ScoreBoost";

int32_t StoredInt(std::string_view key) {
    // Stays 0 if the store does not write a value, which reads as an empty stock.
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

void Decrement(std::string_view key) {
    if (User* user = User::Instance().Get()) user->DecrementSetting(key, 1);
}

// Returns null when no child has the name. The helpers that show and hide parts accept null, so a
// layout may lack some of them.
engine::SceneObject* FindPart(const engine::Transform& root, std::string_view name) {
    engine::Transform* found = Transform_FindInChildren::FindInChildren(root, name);
    return found ? &found->GetSceneObject() : nullptr;
}

}  // namespace

void BoostStartUIController::OnStarted() {
    // The parts must be found before the first SetState, which hides them. The gauge is not
    // searched for under this object but asked of the UI by panel name.
    m_StartBoostPanel = FindPart(GetTransform(), "BoostStart");
    m_ScoreBoost = FindPart(GetTransform(), "ScoreBoost");
    if (engine::SceneObject* panel = m_StartBoostPanel.Get()) {
        m_WatchVideoButton = FindPart(panel->GetTransform(), "WatchVideo");
        m_LabelBoostStarts = FindPart(panel->GetTransform(), "Label BoostStarts");
    }
    if (UI* ui = UI::Instance().Get()) {
        if (engine::Panel* gauge = ui->GetPanel("BoostStartGauge")) m_StartBoostPanelGauge = &gauge->GetSceneObject();
    }
    SetState(PanelState::Inactive);
    LayOut();
    GameController* controller = GameController::Instance().Get();
    if (controller) controller->OnDidBeginState.Add(this, &BoostStartUIController::OnGameStateChanged);
    // The panel starts with the HUD's first showing, which may be inside a run that has already begun: a tutorial
    // run is offered nothing, as it would not be had the panel heard it begin.
    const bool inTutorialRun =
        controller && controller->state() == GameController::State::Endless && !controller->tutorialComplete();
    if (!inTutorialRun) SetState(PanelState::Active);
}

// A new run with the tutorial complete opens the offer. Coming back to Endless from Death
// continues the same run, so the panel stays hidden and the used counts are kept. Any other change
// closes a panel that is still up.
void BoostStartUIController::OnGameStateChanged(GameController::State previous, GameController::State next) {
    const GameController* controller = GameController::Instance().Get();
    if (next == GameController::State::Endless && previous != GameController::State::Death && controller &&
        controller->tutorialComplete()) {
        SetState(PanelState::Active);
    } else if (next == GameController::State::Endless || m_PanelState != PanelState::Inactive) {
        SetState(PanelState::Inactive);
    }
}

// Entering Active resets everything that counts per run, while Boosting only records the state, so
// the used counts survive from one boost to the next. Setting Active again restarts the offer in
// full.
void BoostStartUIController::SetState(PanelState state) {
    if (state == PanelState::Inactive) {
        HideAll();
        LayOut();
    } else if (state == PanelState::Active) {
        m_BoostsUsedThisRun = 0;
        m_ScoreBoostsUsedThisRun = 0;
        m_SelectabilityCountdown = kOfferTime;
        m_BoostInventory = StoredInt(kBoostStock);
        m_ScoreBoostInventory = StoredInt(kScoreBoostStock);
        if (UI* ui = UI::Instance().Get()) {
            // The UI holds its own copies of both stocks, refreshed here from the saved values.
            ui->m_BoostStarts = m_BoostInventory;
            ui->m_ScoreBoosts = m_ScoreBoostInventory;
        }
        ShowStock();
    }
    m_PanelState = state;
}

void BoostStartUIController::OnFrame() {
    if (m_PanelState == PanelState::Inactive) return;
    // Left by OnVideoWatched for the following frame. Unpause is called only if time is still
    // stopped by then.
    if (m_UnpauseNextFrame) {
        if (engine::Time::Scale() <= 0) {
            if (UI* ui = UI::Instance().Get()) ui->Unpause(true);
        }
        m_UnpauseNextFrame = false;
    }
    const PickupManager* pickups = PickupManager::Instance().Get();
    const bool boostRuns = pickups && pickups->IsPickupEnabled(ePickups::BoostStart);
    // Boosting lasts exactly as long as the pickup is enabled. A boost that began elsewhere pulls
    // an Active panel into Boosting too, which ends the countdown.
    if (m_PanelState == PanelState::Boosting) {
        if (!boostRuns) {
            SetState(PanelState::Inactive);
            return;
        }
    } else if (boostRuns) {
        SetState(PanelState::Boosting);
    } else {
        m_SelectabilityCountdown -= engine::Time::Delta();
        if (m_SelectabilityCountdown <= 0) {
            SetState(PanelState::Inactive);
            return;
        }
    }
    // While time is stopped everything is hidden but the state is kept, so the parts reappear once
    // time runs again.
    if (engine::Time::Scale() <= 0) {
        HideAll();
        LayOut();
        return;
    }
    bool changed = false;
    // Touches an object only when its visibility really changes and notes that it did, so the
    // table is laid out at most once, after all parts are settled.
    const auto show = [&changed, this](engine::SceneObject* object, bool visible) {
        if (object && object->IsActiveSelf() != visible) {
            Show(object, visible);
            changed = true;
        }
    };
    if (Offering()) {
        const bool boostShows = m_BoostsUsedThisRun < kMaxBoostsPerRun && m_BoostInventory > 0;
        show(m_StartBoostPanel.Get(), boostShows);
        // With boosts in stock, the stock label takes the place of the video button.
        if (boostShows && m_WatchVideoButton && m_WatchVideoButton->IsActiveSelf()) {
            show(m_WatchVideoButton.Get(), false);
            show(m_LabelBoostStarts.Get(), true);
        }
        show(m_ScoreBoost.Get(), m_ScoreBoostInventory > 0 && m_ScoreBoostsUsedThisRun == 0);
    } else {
        show(m_StartBoostPanel.Get(), false);
        show(m_ScoreBoost.Get(), false);
    }
    show(m_StartBoostPanelGauge.Get(), boostRuns);
    if (changed) LayOut();
}

// During a boost another is offered only while more than `repeatMinTimeLeft` seconds remain. If
// that were 2, a boost with exactly 2 seconds left would no longer qualify.
bool BoostStartUIController::Offering() const {
    if (m_PanelState == PanelState::Active) return true;
    if (m_PanelState != PanelState::Boosting) return false;
    const PickupManager* pickups = PickupManager::Instance().Get();
    const auto handler = pickups ? pickups->GetActivePickupHandler(ePickups::BoostStart) : nullptr;
    return handler && handler->TimeLeft() > repeatMinTimeLeft;
}

void BoostStartUIController::OnButtonBoostInventory() {
    if (m_BoostInventory <= 0) return;
    // The saved stock, this panel's count and the UI's count each drop by one. The panel does not
    // reread the save until it next becomes Active, so they have to move together.
    Decrement(kBoostStock);
    --m_BoostInventory;
    if (UI* ui = UI::Instance().Get()) --ui->m_BoostStarts;
    ShowStock();
    TriggerBoost();
}

// Pauses and then reports a completed video within the same call, which sets the time scale back
// to 1 and starts the boost. The stock is not touched.
void BoostStartUIController::OnButtonBoostVideo() {
    if (UI* ui = UI::Instance().Get()) ui->Pause();
    if (GameController* controller = GameController::Instance().Get()) controller->m_SkipPauseOnNextResume = true;
    // No advert is shown: the boost is granted free.
    OnVideoWatched(Brackwell::Adverts::AdvertDisplayResult::Complete);
}

void BoostStartUIController::IntroCutsceneBoost1Callback() {
    if (m_BoostInventory > 0) OnButtonBoostInventory();
}

void BoostStartUIController::IntroCutsceneBoost2Callback() {
    // Goes by the video route, so the second cutscene boost works with an empty stock.
    OnButtonBoostVideo();
}

void BoostStartUIController::OnVideoWatched(Brackwell::Adverts::AdvertDisplayResult result) {
    m_UnpauseNextFrame = true;
    // Any result but Complete grants nothing. The message restores the time scale through its
    // callback.
    if (result != Brackwell::Adverts::AdvertDisplayResult::Complete) {
        if (Message* message = Message::Instance().Get()) {
            message->DisplaySimpleMessage(LocalisationManager::Text(LocalisationEnum::Error_Title),
                                          LocalisationManager::Text(LocalisationEnum::NoAd),
                                          [] { engine::Time::SetScale(1); });
        }
        return;
    }
    engine::Time::SetScale(1);
    MetricsManager::LogEvent("Adverts", "BoostStart_Video");
    TriggerBoost();
}

void BoostStartUIController::TriggerBoost() {
    // Counted first, because the gauge update below compares its steps with this number.
    ++m_BoostsUsedThisRun;
    if (MissionManager* missions = MissionManager::Instance().Get()) {
        missions->IncrementMissionScore(Mission::EObjectiveType::k_boostStart, 1);
    }
    UpdateStartBoostPanelGauge();
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        pickups->OnPickup({}, PickupManager::kPickup_BoostStart, true);
    }
    // Comes after OnPickup: the next frame closes the panel if it finds Boosting without an
    // enabled pickup.
    SetState(PanelState::Boosting);
}

// After the second boost, step 1 is left as it was, step 2 replays its tween and is shown, and
// later steps are hidden. The gauge array needs an entry for each step up to `kMaxBoostsPerRun`.
void BoostStartUIController::UpdateStartBoostPanelGauge() {
    for (int32_t step = 1; step <= kMaxBoostsPerRun; ++step) {
        engine::SceneObject* gauge = m_BoostStartGuages[static_cast<size_t>(step - 1)].Get();
        if (!gauge) continue;
        if (step == m_BoostsUsedThisRun) {
            if (gauge->GetChildCount() > 0) {
                if (engine::TweenScale* tween = gauge->GetChild(0).FindComponent<engine::TweenScale>()) {
                    tween->ResetToBeginning();
                    tween->PlayForward();
                }
            }
            gauge->SetActive(true);
        } else if (step > m_BoostsUsedThisRun) {
            gauge->SetActive(false);
        }
    }
}

void BoostStartUIController::ActivateScoreBoost() {
    // This count, not `m_ScoreBoostInventory`, keeps the button hidden for the rest of the run;
    // the stock is read again at the next Active.
    ++m_ScoreBoostsUsedThisRun;
    Decrement(kScoreBoostStock);
    Show(m_ScoreBoost.Get(), false);
    LayOut();
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->AddToScoreMultiplier(kScoreBoostMultiplier);
}

void BoostStartUIController::ShowStock() {
    engine::SceneObject* badge = m_LabelBoostStarts.Get();
    if (engine::Label* count = badge ? badge->FindComponentInChildren<engine::Label>(true) : nullptr) {
        count->SetText(std::to_string(m_BoostInventory));
    }
}

void BoostStartUIController::Show(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

// Does not lay out the table, so callers follow it with LayOut to close the gaps.
void BoostStartUIController::HideAll() {
    Show(m_StartBoostPanel.Get(), false);
    Show(m_StartBoostPanelGauge.Get(), false);
    Show(m_ScoreBoost.Get(), false);
}

void BoostStartUIController::LayOut() {
    if (engine::Table* table = m_tableLayout.Get()) table->Reposition();
}

}  // namespace game
