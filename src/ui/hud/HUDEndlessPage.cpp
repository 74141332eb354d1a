/*
 * Drives the display shown during a run: pooled bars for timed powers, a bar for having no
 * skateboards, a distance popup, the friend chase and the eased score and multiplier labels.
 * Initialise has to build the pools before a bar can be shown; ShowMenu finds the labels and
 * panels, and OnFrame feeds them while the screen is active. A pooled object is recorded in
 * _tokenLookup when taken and goes back through ReturnTokenToPool, for bars at the end of their
 * slide out. EndGame returns the score carriers, resets the counters and hides the screen.
 */
#include "ui/hud/HUDEndlessPage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "backend/clock/TamNetTime.h"
#include "backend/friends/FriendMessages.h"
#include "core/platform/VrokVideoRecorder.h"
#include "core/scene/Generic.h"
#include "core/scene/Transform_FindInChildren.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PropertyBinding.h"
#include "engine/widgets/SpringPosition.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenColor.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/challenges/ChallengeManager.h"
#include "run/audio/AudioPoolManager.h"
#include "run/chase/FriendChallengeChaser.h"
#include "run/chase/FriendChaser.h"
#include "run/chase/FriendChaserController.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupBar.h"
#include "run/pickups/ePickups.h"
#include "run/player/VrokController.h"
#include "run/score/GrindScoreCarrier.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/AssetToken.h"
#include "store/offers/SkateboardUpsellPopup.h"
#include "store/shop/PurchaseTutorial.h"
#include "ui/components/GrindComboPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/screens/BackKey.h"
#include "ui/screens/PauseMenu.h"

namespace game {

namespace {
constexpr int32_t kPickupBars = 10;
constexpr int32_t kSmallPickupBars = 2;
constexpr int32_t kShortageBars = 2;
constexpr int32_t kGrindCarriers = 5;
constexpr int32_t kSubScoreCarriers = 5;
// Seconds before the distance popup's out sound, and before the shortage bar slides away.
constexpr float kDistanceOutDelay = 2;
constexpr float kShortageBarTime = 2;

// Finds an object by name from `root`, then the component on that object itself. Null if either is
// missing, so callers test the result.
template <class T>
T* FindIn(engine::SceneObject& root, std::string_view name) {
    engine::Transform* found = Transform_FindInChildren::FindInChildren(root.GetTransform(), name);
    return found ? found->GetSceneObject().FindComponent<T>() : nullptr;
}

// A spring left running would go on moving the object after a grid has placed it. It is destroyed
// immediately so that it is gone before the Reposition that follows in the callers.
void DestroySpring(engine::SceneObject& object) {
    if (engine::SpringPosition* spring = object.FindComponent<engine::SpringPosition>()) {
        engine::Component::DestroyImmediate(engine::Ref<engine::Component>(spring));
    }
}

// False while there is no controller, which makes ShowMenu keep the left and centre columns
// hidden.
bool TutorialIsComplete() {
    GameController* controller = GameController::Instance().Get();
    return controller && controller->tutorialComplete();
}
}  // namespace

// The strings passed to Invoke, CancelInvoke and BoundAction below are names from this list, such
// as "DistanceOut" and "FriendChaseHideDone". Renaming a method means changing its entry here and
// those strings together.
DESCRIBE(HUDEndlessPage, UIScreen) {
    FIELD(m_leftGrid);
    FIELD(m_rightGrid);
    FIELD(m_leftUI);
    FIELD(m_centerUI);
    FIELD(m_rightUI);
    FIELD(m_grindPanel);
    FIELD(m_assetPool);
    FIELD(m_pickupBar);
    FIELD(m_pickupBarSmall);
    FIELD(m_pickupBarNoSkateboards);
    FIELD(m_distancePopup);
    FIELD(m_friendChaseTemplate);
    FIELD(m_tokenHUDRef);
    FIELD(m_grindScoreCarrier);
    FIELD(m_subScoreCarrier);
    FIELD(m_grindManualColour);
    FIELD(m_grindManualColourUrgent);
    FIELD(m_tickerWiggle);
    FIELD(m_RecordButton);
    FIELD(m_FriendChaseAnchor);
    FIELD(m_grindMultiplierValue);
    FIELD(tempAnimTest);
    FIELD(noSkateboardUpsellTimeWindow);
    FIELD(noSkateboardUpsellDoubleTapCount);
    FIELD(m_distanceIn);
    FIELD(m_distanceOut);
    FIELD(m_TotalGrindLabel);

    METHOD(ButtonPause);
    METHOD(PickupBarOutComplete);
    METHOD(RemoveNoSkateboard);
    METHOD(DistanceOut);
    METHOD(DistanceAnimFinished);
    METHOD(FriendChaseShowReadyCallback);
    METHOD(FriendChaseHideCallback);
    METHOD(FriendChaseHideDone);
    METHOD(DisplayNoSkateboardsPopup);
    METHOD(LockControls);
    METHOD(DestroyCarrier);
    METHOD(CreateTempToast);
    METHOD(TutorialComplete);
    METHOD(ShowDistance);
    METHOD(ShowNoSkateboards);
    METHOD(UpdatePickups);
    METHOD(AddToScoreMultiplier);
    METHOD(EndGame);
    METHOD(ReturnTokenToPool);
    METHOD(GrindComboStart);
    METHOD(GrindNewRail);
    METHOD(GrindComboMultiplier);
    METHOD(GrindManualProgress);
    METHOD(GrindManualEnabled);
    METHOD(GrindReset);
    METHOD(GrindEnd);
    METHOD(GrindComboEnd);
    METHOD(SpawnSubScore);
    METHOD(QueueGrindScore);
    METHOD(QueueSpotScore);
    METHOD(GrindSuccessAnimEnd);
    METHOD(GrindFailAnimEnd);
    METHOD(GrindComboMeterOffScreenCallback);
    METHOD(GrindMultiplierAnimDone);
    METHOD(m_FriendScore);
}

HUDEndlessPage::HUDEndlessPage() = default;
// Destroying a unique_ptr<AssetPool> needs the complete AssetPool type, which this file includes.
HUDEndlessPage::~HUDEndlessPage() = default;

// Pools.

void HUDEndlessPage::Initialise() {
    // A source that is not set gives a null pool. TakeFromPool answers null for it, so that kind
    // of item is just not shown.
    const auto build = [this](const engine::Ref<engine::SceneObject>& source, int32_t count) {
        if (!source) return std::unique_ptr<AssetPool>();
        auto pool = std::make_unique<AssetPool>(*source, count, m_assetPool);
        PopulateAssetPool(*pool);
        return pool;
    };
    _pickupPool = build(m_pickupBar, kPickupBars);
    _pickupPoolSmall = build(m_pickupBarSmall, kSmallPickupBars);
    _pickupPoolNoSkateboard = build(m_pickupBarNoSkateboards, kShortageBars);
    _grindScoreCarrierPool = build(m_grindScoreCarrier, kGrindCarriers);
    _subScoreCarrierPool = build(m_subScoreCarrier, kSubScoreCarriers);
}

void HUDEndlessPage::PopulateAssetPool(AssetPool& pickupPool) {
    // The pool fills itself in steps; running them all here does the work up front instead of
    // during play.
    while (pickupPool.UpdateInstanceCountNextStep()) {
    }
}

// Null means either no pool or an exhausted one. Callers hold just the object: its token stays in
// _tokenLookup until ReturnTokenToPool is given the same pointer, which must be the root of the
// pooled object and not a child.
engine::SceneObject* HUDEndlessPage::TakeFromPool(AssetPool* pool) {
    if (!pool) return nullptr;
    try {
        AssetToken& token = pool->Take();
        engine::SceneObject* object = token.assetSceneObject();
        if (object) _tokenLookup[object] = &token;
        return object;
    } catch (const std::runtime_error& error) {
        // More on screen at once than the pool holds: this one is not shown.
        engine::Log::Error("{}", error.what());
        return nullptr;
    }
}

void HUDEndlessPage::ReturnTokenToPool(engine::SceneObject* sceneObject) {
    const auto found = _tokenLookup.find(sceneObject);
    if (found == _tokenLookup.end()) {
        engine::Log::Error("{} was not found as the root of a pooled object, or has already been returned",
                           sceneObject ? sceneObject->GetName() : std::string("(none)"));
        return;
    }
    AssetToken* token = found->second;
    // Erased before the return, so a second call for the same object finds no entry and ends in
    // the log message above.
    _tokenLookup.erase(found);
    token->Return();
}

void HUDEndlessPage::ReturnAllTokensToPool() {
    // ReturnTokenToPool erases from _tokenLookup, which would invalidate an iterator over it, so
    // the keys are copied out first.
    std::vector<engine::SceneObject*> taken;
    taken.reserve(_tokenLookup.size());
    for (const auto& [object, token] : _tokenLookup) taken.push_back(object);
    for (engine::SceneObject* object : taken) ReturnTokenToPool(object);
}

// Showing and hiding.

void HUDEndlessPage::ShowMenu() {
    UISingletonScreen::ShowMenu();
    if (!m_GrindComboPage) {
        if (engine::Panel* panel = GetPanel("GrindCombo")) {
            m_GrindComboPage = panel->GetSceneObject().GetComponent<GrindComboPage>();
        }
    }
    if (engine::Panel* panel = DisplayPanel("GrindCombo", true)) {
        m_GrindComboPage = panel->GetSceneObject().GetComponent<GrindComboPage>();
    }
    if (GrindComboPage* page = m_GrindComboPage.Get()) {
        // The spot is hidden but kept as a landmark: EndGame searches its siblings for carriers
        // that are still out.
        engine::Transform* spot = Transform_FindInChildren::FindInChildren(page->GetTransform(), "RailScore");
        _grindScoreCurrent = engine::Ref<engine::Transform>(spot);
        if (spot) spot->GetSceneObject().SetActive(false);
    }
    _scoreMultiplier = engine::Ref<engine::Label>(GetLabel("ManagedLabel ScoreMultiplier"));
    if (engine::Label* label = _scoreMultiplier.Get()) {
        // The colour tween rests until AddToScoreMultiplier plays it.
        if (auto* tween = label->GetSceneObject().FindComponent<engine::TweenColor>()) tween->SetEnabled(false);
    }
    // Until the tutorial is done, just the right column shows and no friend chaser is made.
    // TutorialComplete switches the other columns on later.
    const bool tutorialComplete = TutorialIsComplete();
    if (m_leftUI) m_leftUI->GetSceneObject().SetActive(tutorialComplete);
    if (m_centerUI) m_centerUI->GetSceneObject().SetActive(tutorialComplete);
    if (m_rightUI) m_rightUI->GetSceneObject().SetActive(true);
    if (tutorialComplete) CreateFriendChaser();
    if (m_grindPanel) UIUtil::DisableAllTweens(m_grindPanel->GetSceneObject());
    BindRunCounters();
}

void HUDEndlessPage::BindRunCounters() {
    UI* ui = UiInstance();
    engine::Panel* panel = GetPanel(m_ScreenName());
    if (!ui || !panel) return;
    std::vector<engine::PropertyBinding*> bindings;
    // Inactive children are included, because the left and centre columns may have been hidden
    // just before this.
    panel->GetSceneObject().GetComponentsInChildren(bindings, true);
    for (engine::PropertyBinding* binding : bindings) {
        // Only a binding with a source name but no target is pointed at the UI. One bound by an
        // earlier ShowMenu has a target by now and is left alone, so repeated calls are fine.
        if (binding->GetSource().target || binding->GetSource().name.empty()) continue;
        binding->SetSource({engine::Ref<engine::Component>(ui), binding->GetSource().name});
    }
}

void HUDEndlessPage::HideMenu() {
    UISingletonScreen::HideMenu();
    // Called directly, without the slide out: the display disappears together with the screen, and
    // any pending call at the end of its slide is removed.
    FriendChaseHideDone();
    if (GrindComboPage* page = m_GrindComboPage.Get()) page->GetSceneObject().SetActive(false);
}

void HUDEndlessPage::OnFrame() {
    if (!m_ScreenActive) return;
    // Entering a run clears the back key just after the HUD bound it: while the HUD is the current screen it
    // keeps the key, so that the back key pauses.
    if (TopScreen() == this && !BackKey::IsBound()) BindBackKey();
    const UI* ui = UiInstance();
    if (_friendChaser && ui) _friendChaser->UpdateProgress(ui->m_Score, ui->m_Coins, ui->m_Distance);
    if (GrindScoreCarrier* carrier = _currentGrindScoreCarrier.Get()) {
        if (const VrokController* player = VrokController::Instance().Get()) {
            // The carrier follows the player's running combo score for as long as it is the
            // current one.
            carrier->m_score = player->SubGrindComboScore();
        }
        ShowCarrierScore(*carrier);
    }
    // Scaled time, so these counts slow down and stop with the game's time scale.
    const float delta = engine::Time::Delta();
    _grindScoreUpdater.Update(delta);
    _scoreMultiplierUpdater.Update(delta);
    SetTotalGrindLabel(_grindScoreUpdater.GetCurrentValue());

    VrokController* player = VrokController::Instance().Get();
    const int32_t multiplier = player ? player->CurrentScoreMultiplier() : 1;
    // While a raise is counting up, the label shows the eased number; afterwards it follows the
    // player's own multiplier again, or 1 when there is no player.
    SetMultiplierLabel(_scoreMultiplierUpdater.IsComplete() ? multiplier : _scoreMultiplierUpdater.GetCurrentValue());
    if (engine::SceneObject* display = _friendChaseInstance.Get(); display && ui) {
        if (auto* controller = display->FindComponent<FriendChaserController>()) controller->SetProgress(ui->m_Score);
    }
    // The recorder of this build reports no support, so the record button stays as authored.
    const VrokVideoRecorder* recorder = VrokVideoRecorder::Instance().Get();
    if (recorder && recorder->IsRecordingSupported() && m_RecordButton) {
        const bool recording = recorder->IsRecording();
        if (m_RecordButton->IsActiveSelf() != recording) m_RecordButton->SetActive(recording);
    }
}

void HUDEndlessPage::ShowCarrierScore(GrindScoreCarrier& carrier) {
    // OnFrame calls this each frame; comparing first avoids formatting text and searching for the
    // label when the number has not changed.
    if (carrier.m_score == m_ShownCarrierScore) return;
    m_ShownCarrierScore = carrier.m_score;
    if (auto* label = carrier.GetSceneObject().FindComponentInChildren<engine::Label>(true)) {
        label->SetText(fmt::format("{}", carrier.m_score));
    }
}

void HUDEndlessPage::SetTotalGrindLabel(int32_t value) {
    engine::Label* label = m_TotalGrindLabel.Get();
    // The shown value is recorded after the label check, so a number that arrives while there is
    // no label is still written once one exists.
    if (!label || value == m_ShownGrindTotal) return;
    m_ShownGrindTotal = value;
    label->SetText(fmt::format("{}", value));
}

void HUDEndlessPage::SetMultiplierLabel(int32_t multiplier) {
    // Same order as in SetTotalGrindLabel: without a label nothing is recorded as shown.
    engine::Label* label = _scoreMultiplier.Get();
    if (!label || multiplier == m_ShownMultiplier) return;
    m_ShownMultiplier = multiplier;
    label->SetText(fmt::format("x{}", multiplier));
}

void HUDEndlessPage::TutorialComplete() {
    if (m_leftUI) m_leftUI->GetSceneObject().SetActive(true);
    if (m_centerUI) m_centerUI->GetSceneObject().SetActive(true);
    if (m_rightUI) m_rightUI->GetSceneObject().SetActive(true);
}

void HUDEndlessPage::ButtonPause() {
    if (PauseMenu* pause = PauseMenu::Instance().Get()) pause->ShowMenu();
}

// Timed powers.

void HUDEndlessPage::StopLeftGridSprings() {
    if (!m_leftGrid) return;
    // Bars already in the column may still be springing towards places from an earlier layout.
    // Callers do this before Reposition sets new ones.
    for (engine::SceneObject* child : m_leftGrid->GetSceneObject().GetChildren()) DestroySpring(*child);
}

// Takes a bar from the pool, undoes what its last use left behind, then adds it to the left
// column. Null when the pool is missing or exhausted, or when the object has no PickupBar.
PickupBar* HUDEndlessPage::CreatePickupBar(ePickups pickup, float time) {
    engine::SceneObject* root = TakeFromPool(_pickupPool.get());
    PickupBar* bar = root ? root->FindComponent<PickupBar>() : nullptr;
    if (!bar) {
        // The object was already taken, so it has to go back or its place in the pool would be
        // lost.
        if (root) ReturnTokenToPool(root);
        return nullptr;
    }
    DestroySpring(*root);
    if (engine::TweenPosition* slide = bar->tweenPosition.Get()) {
        // Drops any PickupBarOutComplete still attached, which would otherwise send the bar back
        // to the pool as soon as it had slid in.
        slide->onFinished.clear();
        // Run forward from its beginning, so that the bar slides in from the edge. A pooled bar was last slid out
        // in reverse and reset there, off the screen: reset without running, it would stay hidden until its power
        // ended and it slid out again.
        slide->PlayForward();
        slide->ResetToBeginningAndSample();
    }
    if (engine::TweenAlpha* fade = bar->tweenAlpha.Get()) {
        // An earlier use may have left the bar faded. The tween is stopped and the alpha set to 1
        // directly, so the bar is opaque whatever the tween's start value is.
        fade->ResetToBeginning();
        fade->SetEnabled(false);
        if (auto* widget = fade->GetSceneObject().FindComponent<engine::Widget>()) widget->SetAlpha(1);
    }
    StopLeftGridSprings();
    root->SetActive(true);
    // The bar is made active and attached before Reposition, so that the layout includes it.
    if (m_leftGrid) {
        Generic::ObjectAttach(root->GetTransform(), m_leftGrid->GetTransform());
        m_leftGrid->Reposition();
    }
    bar->progress(1);
    // BoostStart shares the rocket's icon, "Icon_Graphic_Rocket"; other kinds use their own enum
    // name.
    const ePickups iconKind = pickup == ePickups::BoostStart ? ePickups::Rocket : pickup;
    if (engine::Sprite* icon = bar->icon.Get(); icon && UiInstance()) {
        UiInstance()->SetSprite(icon, fmt::format("Icon_Graphic_{}", engine::EnumToString(iconKind)));
    }
    if (engine::Label* quantity = bar->quantity.Get()) {
        const UI* ui = UiInstance();
        // Skateboards alone show a number. For other powers the empty text wipes a number left
        // from the bar's previous use.
        quantity->SetText(pickup == ePickups::Skateboard && ui ? fmt::format("{}", ui->m_Skateboards) : std::string());
    }
    return bar;
}

void HUDEndlessPage::PickupBarOutComplete() {
    // Meant to run from a tween's onFinished, where Current is the tween that has just ended.
    // Called at any other time it finds none and does nothing.
    engine::Tween* slide = engine::Tween::Current();
    if (!slide) return;
    slide->ResetToBeginning();
    // The bar will be reused, so the call is taken off again; otherwise the end of its next slide
    // would return it too.
    engine::BoundAction::Remove(slide->onFinished, engine::Ref<engine::Component>(this), "PickupBarOutComplete");
    // The slide sits one level below the pooled root, and _tokenLookup knows the root.
    engine::SceneObject* root = slide->GetSceneObject().GetParent();
    if (!root) return;
    if (auto* fade = root->FindComponentInChildren<engine::TweenAlpha>(true)) {
        fade->ResetToBeginning();
        fade->SetEnabled(false);
        if (auto* widget = fade->GetSceneObject().FindComponent<engine::Widget>()) widget->SetAlpha(1);
    }
    // Returned before Reposition, so that the remaining bars close the gap.
    ReturnTokenToPool(root);
    StopLeftGridSprings();
    if (m_leftGrid) m_leftGrid->Reposition();
}

void HUDEndlessPage::UpdatePickups() {
    if (m_leftGrid) m_leftGrid->Reposition();
}

// Skateboards.

void HUDEndlessPage::ShowNoSkateboards() {
    // Counts the requests inside a sliding window. With a window of 3 s and a count of 2, requests
    // at 10 s and 12 s open the popup; at 10 s and 14 s the first is dropped, since the window
    // starts at 11 s. A request exactly at the window's start is kept.
    const engine::DateTime now = TamNetTime::UtcNow();
    mSkateboardRequestTime.push_back(now);
    const engine::DateTime windowStart = now - engine::TimeSpan::FromSeconds(noSkateboardUpsellTimeWindow);
    std::erase_if(mSkateboardRequestTime, [&](const engine::DateTime& at) { return at < windowStart; });
    if (static_cast<int32_t>(mSkateboardRequestTime.size()) >= noSkateboardUpsellDoubleTapCount) {
        DisplayNoSkateboardsPopup();
    }
    // A set sprite means that a bar is already showing. The request was still counted above, so
    // repeated taps can open the popup while the bar is up.
    if (noSkateboardSprite) return;

    engine::SceneObject* bar = TakeFromPool(_pickupPoolNoSkateboard.get());
    if (!bar) return;
    bar->SetActive(true);
    DestroySpring(*bar);
    StopLeftGridSprings();
    if (m_leftGrid) {
        Generic::ObjectAttach(bar->GetTransform(), m_leftGrid->GetTransform());
        m_leftGrid->Reposition();
    }
    auto* fill = FindIn<engine::Sprite>(*bar, "Progress");
    if (fill) fill->SetFillAmount(0);
    if (auto* icon = FindIn<engine::Sprite>(*bar, "Sprite Icon"); icon && UiInstance()) {
        UiInstance()->SetSprite(icon, "Icon_Graphic_Skateboard");
    }
    if (auto* quantity = FindIn<engine::Label>(*bar, "Quantity"); quantity && UiInstance()) {
        quantity->SetText(fmt::format("{}", UiInstance()->m_Skateboards));
    }
    // Plays forward from the start, and enables the tween explicitly because a reused bar may come
    // with it disabled.
    const auto slideIn = [](engine::Tween* tween) {
        if (!tween) return;
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->SetEnabled(true);
    };
    slideIn(bar->FindComponentInChildren<engine::TweenPosition>(true));
    slideIn(bar->FindComponentInChildren<engine::TweenAlpha>(true));
    // The fill sprite doubles as the mark that a bar is showing and as RemoveNoSkateboard's way
    // back to that bar.
    noSkateboardSprite = engine::Ref<engine::Sprite>(fill);
    Invoke("RemoveNoSkateboard", kShortageBarTime);
}

void HUDEndlessPage::RemoveNoSkateboard() {
    engine::Sprite* fill = noSkateboardSprite.Get();
    // Cleared before the slide out, so a new request may bring in a second bar while this one
    // leaves. The pool of two covers both.
    noSkateboardSprite = {};
    if (!fill) return;
    engine::SceneObject* holder = fill->GetSceneObject().GetParent();
    auto* slide = holder ? holder->FindComponent<engine::TweenPosition>() : nullptr;
    if (!slide) return;
    // The same ending as for power bars: PickupBarOutComplete returns the bar to the pool and
    // takes itself off the tween.
    engine::BoundAction::Add(slide->onFinished,
                             engine::BoundAction(engine::Ref<engine::Component>(this), "PickupBarOutComplete"));
    // The direction is set before the reset, because where a run begins depends on which way it
    // plays.
    slide->PlayReverse();
    slide->ResetToBeginning();
    slide->SetEnabled(true);
}

void HUDEndlessPage::DisplayNoSkateboardsPopup() {
    engine::Log::Info("Opening the skateboard upsell");
    if (SkateboardUpsellPopup* upsell = SkateboardUpsellPopup::Instance().Get()) upsell->ShowMenuWhenReady();
}

void HUDEndlessPage::LockControls() {
    if (VrokController* player = VrokController::Instance().Get()) {
        player->ControlState(VrokController::eControlState::Off);
    }
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
}

// Distance milestones.

void HUDEndlessPage::ShowDistance(float distance) {
    // Read before the clone is made, as _distanceInstance is set from then on and the hiding call
    // must be added once only.
    const bool firstShow = !_distanceInstance;
    if (firstShow && m_distancePopup) _distanceInstance = m_distancePopup->Clone();
    engine::SceneObject* popup = _distanceInstance.Get();
    if (!popup) return;
    // A member list is refilled on each call, so its storage is reused. The slides are those on
    // the popup's first child.
    std::vector<engine::TweenPosition*>& slides = m_DistanceSlides;
    slides.clear();
    if (popup->GetChildCount() > 0) popup->GetChild(0).GetComponents(slides);
    // The popup is made once and kept, and so is the call that hides it when its slide ends.
    if (firstShow && !slides.empty()) {
        engine::BoundAction::Add(slides.back()->onFinished,
                                 engine::BoundAction(engine::Ref<engine::Component>(this), "DistanceAnimFinished"));
    }
    if (auto* label = FindIn<engine::Label>(*popup, "Label")) {
        // Whole metres, cut and not rounded: 499.9 shows as 499.
        const auto metres = static_cast<int32_t>(std::trunc(distance));
        const LocalisationManager* texts = LocalisationManager::Instance().Get();
        label->SetText(texts ? texts->FormatLocalisation("X_Metres", metres) : fmt::format("{}m", metres));
    }
    // DistanceAnimFinished detaches the popup, so each showing has to attach it again.
    if (m_rightGrid) Generic::ObjectAttach(popup->GetTransform(), m_rightGrid->GetTransform());
    popup->SetActive(true);
    for (engine::TweenPosition* slide : slides) {
        slide->ResetToBeginning();
        slide->PlayForward();
    }
    if (m_rightGrid) m_rightGrid->Reposition();
    if (AudioPoolManager* sounds = AudioPoolManager::Instance().Get()) sounds->PlayClip(m_distanceIn, 1, false, 1);
    // This delayed call just plays the out sound. Hiding the popup depends on the end of its last
    // slide instead.
    Invoke("DistanceOut", kDistanceOutDelay);
}

void HUDEndlessPage::DistanceOut() {
    if (AudioPoolManager* sounds = AudioPoolManager::Instance().Get()) sounds->PlayClip(m_distanceOut, 1, false, 1);
}

void HUDEndlessPage::DistanceAnimFinished() {
    engine::SceneObject* popup = _distanceInstance.Get();
    if (!popup) return;
    popup->SetActive(false);
    // Detached as well as hidden, so it takes no place in the right column. _distanceInstance
    // still holds it for the next milestone.
    popup->SetParent(engine::Ref<engine::SceneObject>());
}

// The friend chase.

void HUDEndlessPage::CreateFriendChaser() {
    const ChallengeManager* challenges = ChallengeManager::Instance().Get();
    // An active friend challenge takes the place of the ordinary chase. Either way the new chaser
    // replaces the one from an earlier ShowMenu.
    if (challenges && challenges->ActiveFriendChallenge()) {
        _friendChaser = std::make_shared<FriendChallengeChaser>(*challenges->ActiveFriendChallenge());
    } else {
        _friendChaser = std::make_shared<FriendChaser>();
    }
    _friendChaser->OnShouldHideFriendChase.Add(this, &HUDEndlessPage::FriendChaseHideCallback);
    _friendChaser->OnShouldShowFriendChase.Add(this, &HUDEndlessPage::FriendChaseShowCallback);
    // The first update comes after both callbacks are added, so a show or hide it raises already
    // reaches this screen.
    _friendChaser->UpdateProgress(0, 0, 0);
}

int32_t HUDEndlessPage::m_FriendScore() const {
    // -1 stands for no chaser; otherwise the difference is cut to a whole number.
    return _friendChaser ? static_cast<int32_t>(_friendChaser->DisplayableScoreDifference()) : -1;
}

void HUDEndlessPage::FriendChaseShowCallback(
    std::shared_ptr<TamNetClient::Rumblerun2::FriendChase::FriendChaseScore> friendChaseScore) {
    // One display at a time: the previous one goes at once, even when no new score or template is
    // there to replace it.
    if (_friendChaseInstance) {
        engine::SceneObject::DestroyImmediate(_friendChaseInstance);
        _friendChaseInstance = {};
    }
    if (!m_friendChaseTemplate || !friendChaseScore) return;
    _friendChaseInstance = m_friendChaseTemplate->Clone();
    // Kept hidden until its scores are set and FriendChaseShowReadyCallback has put it in place.
    _friendChaseInstance->SetActive(false);
    const UI* ui = UiInstance();
    if (auto* controller = _friendChaseInstance->FindComponent<FriendChaserController>()) {
        controller->Init(friendChaseScore->Score, ui ? ui->m_Score : 0);
    }
    // The display has nothing to load: it is ready as soon as it is made.
    FriendChaseShowReadyCallback();
}

void HUDEndlessPage::FriendChaseShowReadyCallback() {
    engine::SceneObject* display = _friendChaseInstance.Get();
    if (!display) return;
    // Attached and laid out before it is activated, so it does not appear at its old position.
    if (m_FriendChaseAnchor) Generic::ObjectAttach(display->GetTransform(), m_FriendChaseAnchor->GetTransform());
    if (m_rightGrid) m_rightGrid->Reposition();
    display->SetActive(true);
}

// The slide is on the display's object named "Transform", not on its root. Null without a display
// or without that object, and both callers check for it.
engine::TweenPosition* HUDEndlessPage::FriendDisplayTween() const {
    engine::SceneObject* display = _friendChaseInstance.Get();
    if (!display) return nullptr;
    return FindIn<engine::TweenPosition>(*display, "Transform");
}

void HUDEndlessPage::FriendChaseHideCallback() {
    engine::TweenPosition* slide = FriendDisplayTween();
    if (!slide) return;
    slide->PlayReverse();
    // The display stays visible while it slides back; FriendChaseHideDone hides it when the slide
    // ends.
    engine::BoundAction::Add(slide->onFinished,
                             engine::BoundAction(engine::Ref<engine::Component>(this), "FriendChaseHideDone"));
}

// Reached from the end of the slide and directly from HideMenu. The instance is hidden and
// detached but still referenced, until FriendChaseShowCallback destroys it for the next friend.
void HUDEndlessPage::FriendChaseHideDone() {
    engine::SceneObject* display = _friendChaseInstance.Get();
    if (!display) return;
    display->SetActive(false);
    display->SetParent(engine::Ref<engine::SceneObject>());
    if (engine::TweenPosition* slide = FriendDisplayTween()) {
        // Removing the call keeps it from piling up over several hides, and from firing later when
        // HideMenu cut the slide short.
        engine::BoundAction::Remove(slide->onFinished, engine::Ref<engine::Component>(this), "FriendChaseHideDone");
    }
}

// The score multiplier.

void HUDEndlessPage::AddToScoreMultiplier(int32_t i) {
    VrokController* player = VrokController::Instance().Get();
    // The old multiplier is read before the player's is raised. With 3 and a raise of 2, the label
    // counts from 3 to 5; read after the raise, it could start at 5 and aim for 7.
    _scoreMultiplierUpdater.SetCurrentScore(player ? player->CurrentScoreMultiplier() : 1);
    if (player) player->IncrementSessionScoreMultiplier(i);
    _scoreMultiplierUpdater.IncrementScore(i);
    if (engine::Label* label = _scoreMultiplier.Get()) {
        if (auto* tween = label->GetSceneObject().FindComponent<engine::TweenColor>()) tween->PlayForward();
    }
}

void HUDEndlessPage::CreateTempToast() {
    if (m_grindPanel) UIUtil::PlayTweenGroup(m_grindPanel->GetSceneObject(), tempAnimTest);
}

// The end of a run.

void HUDEndlessPage::EndGame() {
    // The tween helpers skip inactive objects, so with this panel off CreateTempToast has no
    // effect.
    if (m_grindPanel) m_grindPanel->GetSceneObject().SetActive(false);
    if (m_rightGrid) {
        if (auto* slide = m_rightGrid->GetSceneObject().FindComponent<engine::TweenPosition>()) {
            // The column ends where it stands when no combo shows, whichever way it last played.
            slide->PlayForward();
            slide->ResetToBeginningAndSample();
            slide->SetEnabled(false);
        }
    }
    if (engine::SceneObject* popup = _distanceInstance.Get()) {
        // The out sound may still be pending from ShowDistance; without this it would play after
        // the run.
        CancelInvoke("DistanceOut");
        popup->SetActive(false);
        popup->SetParent(engine::Ref<engine::SceneObject>());
    }
    // Zeroes the counts, so that the next run's score does not start from this one's.
    _scoreMultiplierUpdater.Reset();
    _grindScoreUpdater.Reset();
    m_grindMultiplierValue = "x1";
    // Written here because OnFrame, which normally updates this label, returns early once the
    // screen is inactive.
    SetTotalGrindLabel(_grindScoreUpdater.GetCurrentValue());
    if (GrindScoreCarrier* carrier = _currentGrindScoreCarrier.Get()) ReturnTokenToPool(&carrier->GetSceneObject());
    // Cleared so that OnFrame stops writing scores to a carrier that is back in the pool.
    _currentGrindScoreCarrier = {};
    // The carriers still in flight: children of the spot's parent are re-parented as they return, so the list is
    // copied first.
    if (engine::Transform* spot = _grindScoreCurrent.Get(); spot && spot->GetParent()) {
        std::vector<engine::SceneObject*> inFlight = spot->GetParent()->GetSceneObject().GetChildren();
        for (engine::SceneObject* child : inFlight) {
            // The lookup passes over siblings that are not pooled, and the current carrier if it
            // was returned above, so neither ends up as an error in the log.
            if (child != &spot->GetSceneObject() && _tokenLookup.contains(child)) ReturnTokenToPool(child);
        }
    }
    GrindComboReset();
    HideMenu();
}

}  // namespace game
