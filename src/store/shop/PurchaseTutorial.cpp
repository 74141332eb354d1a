/*
 * Leads the player through tutorials made of steps, each lighting a copy of one object above a
 * blackout. An enabled panel reaches CheckActivePage; if it belongs to the current step,
 * SetupPageTutorial follows two frames later and normally calls SetupTutorialUI, which hides the
 * original and shows the clone. The clone's button runs NextStep, which restores the original,
 * saves the new position and checks the top panel again. Tutorial and step numbers are kept both
 * in memory and in the user's settings, so OnStarted can tell that the game ended inside a
 * tutorial. CloseOpenStep takes a step down without advancing it.
 */
#include "store/shop/PurchaseTutorial.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/store/StoreMessages.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldStatic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE_ENUM(PurchaseTutorial::TutorialStep::ETapLocation, Above, Below, Right, Left, Center);

DESCRIBE(PurchaseTutorial::TutorialUIRef, void) {
    FIELD(highlightedObject);
    FIELD(highlightedObjectName);
    FIELD(highlightedObjectParent);
}

DESCRIBE(PurchaseTutorial::TutorialStep, void) {
    FIELD(panel);
    FIELD(highlightedObjectRef);
    FIELD(buttonRef);
    FIELD(priceLabelRef);
    FIELD(stepStartCallback);
    FIELD(tutorialStepManualOverrideCallback);
    FIELD(stepCompleteCallback);
    FIELD(purchasesAreFree);
    FIELD(instantSkip);
    FIELD(buttonText);
    FIELD(panelToDisplay);
    FIELD(tapLocation);
}

DESCRIBE(PurchaseTutorial::Tutorial, void) {
    FIELD(tutorialIsValid);
    FIELD(Steps);
}

DESCRIBE(PurchaseTutorial, UIScreen) {
    FIELD(blackoutObject);
    FIELD(tapInstruction);
    FIELD(Tutorials);
    // SetupPageTutorial, SetupTutorialUI and NextStep are also called by name from the code below,
    // so these names and the strings there must change together.
    METHOD(SetupPageTutorial);
    METHOD(SetupTutorialUI);
    METHOD(NextStep);
    METHOD(ScrollToItem);
    METHOD(EmptyStepTapped);
    METHOD(WaitASecondBeforeShow);
    METHOD(checkUpgradeTutorialCanContinue);
    METHOD(checkClothingTutorialCanContinue);
    METHOD(ResetTutorial);
    METHOD(scrollToItemDone);
}

namespace {

// Keys of the saved position; with other names, existing saves would no longer be found.
constexpr std::string_view kTutorialValue = "UITutorialValue";
constexpr std::string_view kTutorialStep = "UITutorialStep";

engine::WorldStatic<bool> m_PauseHookSet{false};

// A list may hold entries that are bound to nothing. Such a list counts as empty, so the step
// falls back to its default behaviour.
bool AnyValid(const std::vector<engine::BoundAction>& list) {
    return std::any_of(list.begin(), list.end(), [](const engine::BoundAction& action) { return action.IsValid(); });
}

/// The centre-on-child of the first child of the scroll view that holds `object`.
engine::CenterOnChild* ScrollCentre(engine::SceneObject* object, engine::ScrollView** viewOut = nullptr) {
    engine::ScrollView* view = object ? object->FindComponentInParent<engine::ScrollView>(true) : nullptr;
    // Written before the early return, so a caller can get the view even when no centring
    // component is found.
    if (viewOut) *viewOut = view;
    if (!view || view->GetSceneObject().GetChildCount() == 0) return nullptr;
    return view->GetSceneObject().GetChild(0).FindComponent<engine::CenterOnChild>();
}

/// Springs the scroll view's list so that `row` stands whole at the top of its clip, as a tab opens: a row in the
/// middle leaves the one above it cut through its title. Near the end of the list, its end comes to the bottom of
/// the clip instead, and a list shorter than the clip keeps its top there.
void SpringRowToTop(engine::ScrollView& view, const engine::Transform& row, float strength) {
    engine::Panel* panel = view.GetPanel();
    if (!panel || view.GetSceneObject().GetChildCount() == 0) return;
    engine::Transform& panelTransform = panel->GetTransform();
    // The row itself may be hidden while a copy of it is lit in its place.
    const engine::WidgetBounds rowBounds = engine::Widget::CalculateRelativeBounds(panelTransform, row, true);
    const engine::WidgetBounds list =
        engine::Widget::CalculateRelativeBounds(panelTransform, view.GetSceneObject().GetChild(0).GetTransform());
    // Without valid bounds for both the row and the list there is nothing to measure, and the list
    // stays where it is.
    if (!rowBounds.valid || !list.valid) return;
    const engine::Corners corners = panel->GetWorldCorners();
    // The soft edge of the clip is left out at both ends, so the row does not come to rest in the
    // faded strip.
    const float softness = panel->GetClipSoftness().y;
    const float top = panelTransform.InverseTransformPoint(corners[1]).y - softness;
    const float bottom = panelTransform.InverseTransformPoint(corners[0]).y + softness;
    // How far the list moves up; negative moves it down.
    const float rise = std::max(std::min(top - rowBounds.max.y, bottom - list.min.y), top - list.max.y);
    // Take a clip from 100 down to -100 and a list from 100 down to -400. A row whose top is at
    // -50 needs a rise of 150, and the list's end allows 300, so the rise is 150. A row at -350
    // needs 450 but stops at 300, with the list's end at the bottom. A list from 100 to 0 would
    // get -100, which the outer max lifts to 0, so its top stays put.
    const engine::Transform* parent = panelTransform.GetParent();
    // The rise is measured in the panel's own space, while the spring's target is a local position
    // in the parent's space, so the vector goes through world space. It is negated here and
    // subtracted below, which moves the list up for a positive rise.
    const glm::vec3 world = panelTransform.TransformVector(glm::vec3(0, -rise, 0));
    const glm::vec3 local = parent ? parent->InverseTransformVector(world) : world;
    engine::SpringPanel::Begin(panel->GetSceneObject(), panelTransform.GetLocalPosition() - local, strength);
}

/// Active buttons in hierarchy order.
std::vector<engine::Button*> ActiveButtons(engine::SceneObject& root) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, false);
    return buttons;
}

// Includes hidden buttons, so an object and its clone give lists of the same order that can be
// paired by index.
std::vector<engine::Button*> AllButtons(engine::SceneObject& root) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    return buttons;
}

}  // namespace

// References.

engine::SceneObject* PurchaseTutorial::TutorialUIRef::GetSceneObject(engine::Transform* parent) {
    // An object set directly, or found earlier, wins over the name. Once that object is destroyed
    // the reference is empty again and the search below is repeated.
    if (engine::SceneObject* object = highlightedObject.Get()) return object;
    // A reference with neither object nor name is a legal way to say none, so it returns without
    // an error.
    if (highlightedObjectName.empty()) return nullptr;
    // The first parent passed is remembered and later ones are ignored while it lives. A destroyed
    // parent counts as none, which lets a button be looked up in a fresh clone.
    if (!highlightedObjectParent && parent) highlightedObjectParent = engine::Ref<engine::Transform>(parent);
    engine::Transform* searched = highlightedObjectParent.Get();
    if (searched) {
        std::vector<engine::Transform*> all;
        searched->GetSceneObject().GetComponentsInChildren(all, true);
        for (engine::Transform* transform : all) {
            // Hidden objects are searched as well, the parent itself is left out, and the first
            // match wins when several objects share the name.
            if (transform != searched && transform->GetName() == highlightedObjectName) {
                highlightedObject = engine::Ref<engine::SceneObject>(&transform->GetSceneObject());
                return highlightedObject.Get();
            }
        }
    }
    engine::Log::Error("[PurchaseTutorial] Unable to find object {0} in parent {1}", ToString(),
                       searched ? searched->GetName() : std::string("none"));
    return nullptr;
}

void PurchaseTutorial::TutorialUIRef::SetFallbackParent(engine::Ref<engine::Transform> parent) {
    // Fills in a parent only where none is set, so an authored one is kept.
    if (!highlightedObjectParent) highlightedObjectParent = parent;
}

std::string PurchaseTutorial::TutorialUIRef::ToString() const {
    if (!highlightedObjectName.empty()) return highlightedObjectName;
    if (const engine::SceneObject* object = highlightedObject.Get()) return object->GetName();
    return "No name or object set";
}

// Lifecycle.

PurchaseTutorial::PurchaseTutorial() {
    // These are names of panel objects, compared exactly by SameGroup. A renamed panel has to be
    // renamed here too, or its step no longer starts from the other panels of the group.
    characterMenus = {"CharacterHeader",       "CharacterScreenLeft",   "CharacterScreenRight",
                      "CharacterScreenTop",    "CharacterScreenBottom", "Outfit InfoWindow",
                      "Skateboard InfoWindow", "Accessory InfoWindow",  "MenuButtons"};
    shopMenus = {"Shop Window", "Shop", "Shop Menu"};
}

void PurchaseTutorial::OnStarted() {
    UIScreen::OnStarted();
    int32_t step = 0;
    int32_t tutorial = 0;
    if (const User* user = User::Instance().Get()) {
        user->GetSetting(kTutorialStep, step);
        user->GetSetting(kTutorialValue, tutorial);
    }
    currentStep = step;
    currentTutorial = tutorial;
    // A quit during step 0 is not seen here, since 0 is what was saved; that tutorial just starts
    // from the beginning.
    if (currentStep != 0) {
        // The game ended inside a tutorial: the rest of it is skipped.
        LogTutorialEvent("Game Quit During Tutorial");
        // The event above goes out first because it reports the current numbers. Ended in tutorial
        // 1 at step 2, it logs 1 and 2, and then tutorial 2 at step 0 is saved.
        SetTutorial(currentTutorial + 1);
        SetStep(0);
    }
    if (!*m_PauseHookSet) {
        if (GameController* controller = GameController::Instance().Get()) {
            controller->PauseCallback().Add([](bool) {});
            *m_PauseHookSet = true;
        }
    }
}

void PurchaseTutorial::OnEnabled() {
    UIScreen::OnEnabled();
    // Keeps the handlers from being added twice. The flag stays false when there is no UI, so the
    // next enabling tries again.
    if (m_Listening) return;
    if (UI* ui = UI::Instance().Get()) {
        ui->OnPanelEnabled.Add(this, &PurchaseTutorial::OnPanelEnabled);
        ui->OnPanelDisabled.Add(this, &PurchaseTutorial::OnPanelDisabled);
        m_Listening = true;
    }
}

void PurchaseTutorial::OnDisabled() {
    UIScreen::OnDisabled();
    if (UI* ui = UI::Instance().Get()) {
        ui->OnPanelEnabled.Remove(this, &PurchaseTutorial::OnPanelEnabled);
        ui->OnPanelDisabled.Remove(this, &PurchaseTutorial::OnPanelDisabled);
    }
    m_Listening = false;
}

void PurchaseTutorial::ShowMenu() {
    GetSceneObject().SetActive(true);
}

void PurchaseTutorial::HideMenu() {
    GetSceneObject().SetActive(false);
}

// Memory and saved setting are written together; assigning currentTutorial directly would leave
// the save behind.
void PurchaseTutorial::SetTutorial(int32_t value) {
    currentTutorial = value;
    if (User* user = User::Instance().Get()) user->SetSetting(kTutorialValue, value);
}

// A nonzero value saved here is what OnStarted takes as a sign of an interrupted tutorial, so each
// path that ends a tutorial sets it back to 0.
void PurchaseTutorial::SetStep(int32_t value) {
    currentStep = value;
    if (User* user = User::Instance().Get()) user->SetSetting(kTutorialStep, value);
}

// Reports the numbers as they are at the call, so callers log before they move the tutorial or
// step.
void PurchaseTutorial::LogTutorialEvent(std::string_view event) const {
    const MetricsParams params{{"event", std::string(event)},
                               {"Tutorial", std::to_string(currentTutorial)},
                               {"Step", std::to_string(currentStep)}};
    MetricsManager::LogEvent("Tutorial", "Purchase_Tutorial", &params);
}

// Queries.

bool PurchaseTutorial::IsTutorialActive() const {
    // The blackout doubles as the flag: it goes on in SetupTutorialUI and stays on between the
    // steps of one tutorial.
    const engine::SceneObject* blackout = blackoutObject.Get();
    return blackout && blackout->IsActiveInHierarchy();
}

bool PurchaseTutorial::IsPurchaseFree() const {
    if (currentTutorial < 0 || static_cast<size_t>(currentTutorial) >= Tutorials.size()) return false;
    const std::vector<TutorialStep>& steps = Tutorials[static_cast<size_t>(currentTutorial)].Steps;
    if (currentStep < 0 || static_cast<size_t>(currentStep) >= steps.size()) return false;
    if (steps[static_cast<size_t>(currentStep)].purchasesAreFree) return true;
    // The step before counts too, because the clone's button runs NextStep before the original's
    // actions. With step 2 free, the tap moves to step 3 first, and the purchase that follows is
    // still free because of step 2.
    return currentStep >= 1 && steps[static_cast<size_t>(currentStep - 1)].purchasesAreFree;
}

// Null means that no step is left or the numbers are out of range; NextStep uses this to detect
// the end of a tutorial. The pointer leads into Tutorials, so it is fetched again after callbacks
// that may change the step.
PurchaseTutorial::TutorialStep* PurchaseTutorial::GetCurrentStep() {
    if (currentTutorial < 0 || static_cast<size_t>(currentTutorial) >= Tutorials.size()) return nullptr;
    std::vector<TutorialStep>& steps = Tutorials[static_cast<size_t>(currentTutorial)].Steps;
    if (currentStep < 0 || static_cast<size_t>(currentStep) >= steps.size()) return nullptr;
    return &steps[static_cast<size_t>(currentStep)];
}

glm::vec2 PurchaseTutorial::GetTapBounds() const {
    glm::vec2 bounds{0};
    if (const engine::SceneObject* hint = tapInstruction.Get()) {
        std::vector<engine::Widget*> widgets;
        hint->GetComponentsInChildren(widgets, true);
        for (const engine::Widget* widget : widgets) {
            // Width and height are maximised separately and may come from different widgets: 80 by
            // 20 and 30 by 60 give 80 by 60.
            bounds.x = std::max(bounds.x, static_cast<float>(widget->GetWidth()));
            bounds.y = std::max(bounds.y, static_cast<float>(widget->GetHeight()));
        }
    }
    return bounds;
}

// Pages and steps.

bool PurchaseTutorial::SameGroup(std::string_view a, std::string_view b) const {
    const auto in = [](const std::vector<std::string>& group, std::string_view name) {
        return std::find(group.begin(), group.end(), name) != group.end();
    };
    // Shop and Shop Menu match, while Shop and MenuButtons do not. A name found in neither list
    // matches nothing, not even itself, so callers test for equality separately.
    return (in(characterMenus, a) && in(characterMenus, b)) || (in(shopMenus, a) && in(shopMenus, b));
}

void PurchaseTutorial::OnPanelEnabled(engine::Panel* panel) {
    CheckActivePage(panel);
}

void PurchaseTutorial::CheckActivePage(engine::Panel* panel) {
    Wispcat::Log(fmt::format("[PurchaseTutorial] CheckActivePage Tutorial {0} Step {1}", currentTutorial, currentStep));
    TutorialStep* step = GetCurrentStep();
    // An activated step is left alone, so further panels opening on the same page do not start it
    // twice.
    if (!step || step->stepActivated || !panel) return;
    const std::string stepPanel = step->panel ? step->panel->GetSceneObject().GetName() : std::string();
    const std::string& name = panel->GetSceneObject().GetName();
    Wispcat::Log(fmt::format("[PurchaseTutorial] CheckActivePage panel={0} looking for {1}", name, stepPanel));
    // A step without a panel has an empty name, which is in neither group, so no panel can start
    // it from here.
    const bool matches = (step->panel && step->panel.Get() == panel) || SameGroup(stepPanel, name);
    if (!matches) return;
    // The index is in range, because GetCurrentStep has already found a step under it.
    Tutorial& tutorial = Tutorials[static_cast<size_t>(currentTutorial)];
    if (AnyValid(tutorial.tutorialIsValid)) {
        // Once per tutorial: the callback may move the tutorial on, so the page is checked again.
        std::vector<engine::BoundAction> validity = std::move(tutorial.tutorialIsValid);
        // A vector that was moved from has no guaranteed contents. Clearing it makes sure the
        // repeated check below finds no callbacks and cannot recurse again.
        tutorial.tutorialIsValid.clear();
        engine::BoundAction::Run(validity, engine::Ref<engine::Component>(this));
        // Starts over instead of going on, because the step fetched above may no longer be the
        // current one.
        CheckActivePage(panel);
        return;
    }
    if (currentStep == 0) LogTutorialEvent("Tutorial Started");
    // Set before the delay, so a panel that opens during the two frames does not schedule a second
    // setup.
    step->stepActivated = true;
    ExtensionMethods::InvokeFrameBK(*this, "SetupPageTutorial", 2);
}

void PurchaseTutorial::SetupPageTutorial() {
    Wispcat::Log("[PurchaseTutorial] SetupPageTutorial");
    TutorialStep* step = GetCurrentStep();
    if (!step) return;
    // Such a step shows nothing and passes straight on to the next one.
    if (step->instantSkip) {
        NextStep();
        return;
    }
    // A start callback replaces the standard setup. If the step is to light something, the
    // callback has to lead to SetupTutorialUI itself, as WaitASecondBeforeShow does.
    if (AnyValid(step->stepStartCallback)) {
        engine::BoundAction::Run(step->stepStartCallback, engine::Ref<engine::Component>(this));
    } else {
        SetupTutorialUI();
    }
    // Fetched again because the callback may have ended the tutorial, as
    // checkUpgradeTutorialCanContinue does.
    if (TutorialStep* still = GetCurrentStep()) {
        if (engine::SceneObject* extra = still->panelToDisplay.Get()) extra->SetActive(true);
    }
}

void PurchaseTutorial::SetupTutorialUI() {
    Wispcat::Log("[PurchaseTutorial] SetupTutorialUI");
    if (engine::SceneObject* blackout = blackoutObject.Get()) blackout->SetActive(true);
    TutorialStep* step = GetCurrentStep();
    if (!step) return;
    // The step's panel is the place to search when the reference has no parent of its own.
    engine::SceneObject* highlighted =
        step->highlightedObjectRef.GetSceneObject(step->panel ? &step->panel->GetTransform() : nullptr);
    original = engine::Ref<engine::SceneObject>(highlighted);
    // With no object to light, the blackout stays up with no clone above it, and EmptyStepTapped
    // can then move on.
    if (!highlighted) {
        engine::Log::Error("[PurchaseTutorial] Unable to find object {}", step->highlightedObjectRef.ToString());
        return;
    }
    ShowTapInstruction(true);
    // Cloned while the original is still shown, and placed under this screen so that it can stand
    // above the blackout.
    engine::Ref<engine::SceneObject> copy = highlighted->Clone(engine::Ref<engine::SceneObject>(&GetSceneObject()));
    copy->SetName(highlighted->GetName());
    // A clone starts on its original's layer and has to be moved to this screen's layer to be
    // drawn with it.
    Generic::ForceLayer(*copy, GetSceneObject().GetLayer());
    clone = copy;
    FollowOriginal();

    // The clone's buttons advance the step before doing what the original's do.
    const auto completion = [this, step]() -> std::vector<engine::BoundAction> {
        // The step's own completion callbacks replace NextStep; one of them has to advance the
        // tutorial if it is to go on.
        if (AnyValid(step->stepCompleteCallback)) return step->stepCompleteCallback;
        return {engine::BoundAction(engine::Ref<engine::Component>(this), "NextStep")};
    };
    const std::vector<engine::Button*> originals = ActiveButtons(*highlighted);
    const std::vector<engine::Button*> copies = AllButtons(*copy);
    button.Reset();
    // Looked up inside the clone, not the original. When the step names no button, chosen stays
    // null and each button shown in the original is wired.
    engine::SceneObject* found = step->buttonRef.GetSceneObject(&copy->GetTransform());
    engine::Button* chosen = found ? found->FindComponentInChildren<engine::Button>(true) : nullptr;
    const std::vector<engine::Button*> originalsAll = AllButtons(*highlighted);
    // The original and its clone have the same hierarchy, so index i is the same button in both.
    // The second bound guards against lists of different length.
    for (size_t i = 0; i < originalsAll.size() && i < copies.size(); ++i) {
        if (std::find(originals.begin(), originals.end(), originalsAll[i]) == originals.end()) continue;
        engine::Button* target = copies[i];
        // Cleared before the test below, so the other visible buttons of the clone do nothing when
        // tapped and only the chosen one leads on.
        target->onClick.clear();
        if (chosen && target != chosen) continue;
        // The order matters: the step advances first, and IsPurchaseFree relies on that by looking
        // one step back.
        for (engine::BoundAction& action : completion()) target->onClick.push_back(action);
        for (const engine::BoundAction& action : originalsAll[i]->onClick) target->onClick.push_back(action);
        // When several buttons are wired, the last one gets the tap hint.
        button = engine::Ref<engine::Button>(target);
    }
    if (button) {
        PositionTapInstruction();
    } else {
        ShowTapInstruction(false);
    }
    // Comes after the wiring, because it hides the original, and the active buttons were read from
    // that.
    EnableClone();
    if (engine::SceneObject* labelObject = step->priceLabelRef.GetSceneObject(&copy->GetTransform())) {
        engine::Label* label = labelObject->FindComponentInChildren<engine::Label>(true);
        // Only the clone's label is changed, so the original still has its price when it returns.
        if (label && !step->buttonText.empty()) {
            const LocalisationManager* texts = LocalisationManager::Instance().Get();
            label->SetText(texts ? texts->GetLocalisation(step->buttonText) : step->buttonText);
            label->GetSceneObject().SetActive(true);
        }
    }
}

void PurchaseTutorial::ShowTapInstruction(bool show) {
    if (engine::SceneObject* hint = tapInstruction.Get()) hint->SetActive(show);
}

void PurchaseTutorial::EnableClone() {
    // The hint is shown only when a button was wired for it to point at.
    ShowTapInstruction(static_cast<bool>(button));
    if (engine::SceneObject* copy = clone.Get()) copy->SetActive(true);
    engine::SceneObject* highlighted = original.Get();
    if (!highlighted) return;
    highlighted->SetActive(false);
    if (engine::SceneObject* parent = highlighted->GetParent()) {
        if (engine::Grid* grid = parent->FindComponent<engine::Grid>()) {
            // The hidden original keeps its cell. Otherwise its neighbours would close the gap and
            // the clone would cover one of them.
            grid->SetHideInactive(false);
            grid->Reposition();
        }
    }
}

void PurchaseTutorial::EnableOriginal() {
    ShowTapInstruction(false);
    if (engine::SceneObject* copy = clone.Get()) copy->SetActive(false);
    engine::SceneObject* highlighted = original.Get();
    if (!highlighted) return;
    // Made active before the grid is laid out, since hidden children are left out again from here
    // on.
    highlighted->SetActive(true);
    if (engine::SceneObject* parent = highlighted->GetParent()) {
        if (engine::Grid* grid = parent->FindComponent<engine::Grid>()) {
            grid->SetHideInactive(true);
            grid->Reposition();
        }
    }
}

// The original is hidden but still moves with its scroll view, so the clone copies its place each
// frame. Position and rotation are world values, while the scale is the local one.
void PurchaseTutorial::FollowOriginal() {
    engine::SceneObject* copy = clone.Get();
    engine::SceneObject* highlighted = original.Get();
    if (!copy || !highlighted) return;
    copy->GetTransform().SetPositionAndRotation(highlighted->GetTransform().GetPosition(),
                                                highlighted->GetTransform().GetRotation());
    copy->GetTransform().SetLocalScale(highlighted->GetTransform().GetLocalScale());
}

void PurchaseTutorial::PositionTapInstruction() {
    engine::Button* target = button.Get();
    engine::SceneObject* hint = tapInstruction.Get();
    if (!target || !hint) return;
    const engine::Widget* widget = target->GetSceneObject().FindComponentInChildren<engine::Widget>(true);
    if (!widget) return;
    const int w = widget->GetWidth();
    const int h = widget->GetHeight();
    const TutorialStep* step = GetCurrentStep();
    const TutorialStep::ETapLocation where = step ? step->tapLocation : TutorialStep::ETapLocation::Center;
    for (engine::SceneObject* child : hint->GetChildren()) {
        engine::Transform& transform = child->GetTransform();
        // This runs each frame, so position, flip and rotation are first put back to a neutral
        // state; otherwise the offsets below would add up from frame to frame.
        transform.SetPosition(widget->GetTransform().GetPosition());
        engine::Sprite* sprite = child->FindComponent<engine::Sprite>();
        if (sprite) sprite->SetFlip(engine::SpriteFlip::Nothing);
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        glm::vec3 local = transform.GetLocalPosition();
        // For a button 200 wide and 80 high the offsets are: Above -50 and +60 with a half turn,
        // Below +100 and -40, Right +150 and -40, Left -50 and -40 with a mirrored sprite. Center
        // stays on the widget's position.
        switch (where) {
            case TutorialStep::ETapLocation::Above:
                transform.SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
                local += glm::vec3(-static_cast<float>(w >> 2), 0.75f * static_cast<float>(h), 0);
                break;
            case TutorialStep::ETapLocation::Below:
                local += glm::vec3(static_cast<float>(w >> 1), -static_cast<float>(h >> 1), 0);
                break;
            case TutorialStep::ETapLocation::Right:
                local += glm::vec3(0.75f * static_cast<float>(w), -static_cast<float>(h >> 1), 0);
                break;
            case TutorialStep::ETapLocation::Left:
                if (sprite) sprite->SetFlip(engine::SpriteFlip::Horizontally);
                local += glm::vec3(-static_cast<float>(w >> 2), -static_cast<float>(h >> 1), 0);
                break;
            case TutorialStep::ETapLocation::Center:
                break;
        }
        transform.SetLocalPosition(local);
    }
}

void PurchaseTutorial::OnFrame() {
    TutorialStep* step = GetCurrentStep();
    if (!step || !step->stepActivated) return;
    // Runs each frame while the step is active, starting during the two frames before its setup.
    if (AnyValid(step->tutorialStepManualOverrideCallback)) {
        engine::BoundAction::Run(step->tutorialStepManualOverrideCallback, engine::Ref<engine::Component>(this));
    }
    // Tested after the callback, which may have ended the step and dropped both objects.
    if (clone && original) {
        FollowOriginal();
        PositionTapInstruction();
    }
}

void PurchaseTutorial::NextStep() {
    Wispcat::Log("[PurchaseTutorial] NextStep");
    // Drops a setup still waiting for the step being left; the next step schedules its own.
    ExtensionMethods::CancelInvokeBK(*this, "SetupPageTutorial");
    ShowTapInstruction(false);
    // Has to come before original is reset below, since the scroll view is found through it.
    if (engine::CenterOnChild* centre = ScrollCentre(original.Get())) centre->SetEnabled(false);
    if (engine::SceneObject* copy = clone.Get()) {
        // Needs both references, so it runs before the clone is destroyed and they are reset.
        EnableOriginal();
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(copy));
        clone.Reset();
        original.Reset();
    }
    if (TutorialStep* step = GetCurrentStep()) {
        // Hides the extra panel of the step being left, so it must come before the step number
        // changes.
        if (engine::SceneObject* extra = step->panelToDisplay.Get()) extra->SetActive(false);
    }
    SetStep(currentStep + 1);
    if (GetCurrentStep()) {
        // The next step's page may already be open and would then raise no enabling event, so the
        // top panel is checked directly.
        if (UI* ui = UI::Instance().Get()) CheckActivePage(ui->GetTopPanel());
        return;
    }
    // Reached only after the last step; between steps the blackout stays on.
    if (engine::SceneObject* blackout = blackoutObject.Get()) blackout->SetActive(false);
    MoveToNextTutorialStep();
}

// For a page that closes in the middle of a step: everything shown for the step is removed, but
// its number is kept.
void PurchaseTutorial::CloseOpenStep(std::string_view panel) {
    TutorialStep* step = GetCurrentStep();
    if (!step || !step->stepActivated) return;
    const std::string_view stepPanel = step->panel ? step->panel->GetSceneObject().GetName() : std::string_view();
    // Equality is tested as well, since SameGroup does not match a name that is in neither group.
    if (stepPanel != panel && !SameGroup(stepPanel, panel)) return;
    Wispcat::Log("[PurchaseTutorial] CloseOpenStep");
    ExtensionMethods::CancelInvokeBK(*this, "SetupPageTutorial");
    // Also stops a setup delayed by WaitASecondBeforeShow, which would otherwise bring the
    // blackout up over a closed page.
    ExtensionMethods::CancelInvokeBK(*this, "SetupTutorialUI");
    if (engine::SceneObject* copy = clone.Get()) {
        EnableOriginal();
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(copy));
    }
    ShowTapInstruction(false);
    clone.Reset();
    original.Reset();
    button.Reset();
    if (engine::SceneObject* extra = step->panelToDisplay.Get()) extra->SetActive(false);
    if (engine::SceneObject* blackout = blackoutObject.Get()) blackout->SetActive(false);
    // Lets CheckActivePage start the same step again when its page next opens.
    step->stepActivated = false;
}

void PurchaseTutorial::MoveToNextTutorialStep() {
    LogTutorialEvent("Tutorial Complete");
    // The event above names the tutorial just completed, so the numbers change only after it.
    SetTutorial(currentTutorial + 1);
    SetStep(0);
    // With two tutorials, completing index 1 makes the number 2, and the screen switches itself
    // off. Otherwise it stays on and waits for the next panel to open.
    if (currentTutorial >= static_cast<int32_t>(Tutorials.size())) GetSceneObject().SetActive(false);
}

void PurchaseTutorial::ScrollToItem() {
    engine::ScrollView* view = nullptr;
    engine::CenterOnChild* centre = ScrollCentre(original.Get(), &view);
    // A missing centring component is no obstacle: only the view is needed, and the spring
    // strength then falls back to 8.
    if (!view) return;
    if (engine::SpringPanel* spring = view->GetSceneObject().FindComponent<engine::SpringPanel>()) {
        spring->SetEnabled(true);
    }
    engine::SceneObject* highlighted = original.Get();
    if (highlighted) SpringRowToTop(*view, highlighted->GetTransform(), centre ? centre->GetSpringStrength() : 8);
}

// Bound step operations.

void PurchaseTutorial::EmptyStepTapped() {
    Wispcat::Log("[PurchaseTutorial] EmptyStepTapped");
    TutorialStep* step = GetCurrentStep();
    if (!step) return;
    // Moves on only if the step has nothing to light. When an object is found, a tap beside it
    // does nothing and the player has to press the lit button.
    if (!step->highlightedObjectRef.GetSceneObject(step->panel ? &step->panel->GetTransform() : nullptr)) NextStep();
}

void PurchaseTutorial::WaitASecondBeforeShow() {
    // The delay is 0.7, and CloseOpenStep can cancel the call because it uses the same method
    // name.
    ExtensionMethods::InvokeBK(*this, "SetupTutorialUI", 0.7f);
}

void PurchaseTutorial::checkUpgradeTutorialCanContinue() {
    int32_t rocket = 0;
    if (const User* user = User::Instance().Get()) user->GetSetting("Upgrade_Rocket", rocket);
    // A missing user or setting leaves 0, so the tutorial goes on. Any other value ends the whole
    // tutorial, not just this step.
    if (rocket == 0) return;
    if (engine::SceneObject* blackout = blackoutObject.Get()) blackout->SetActive(false);
    ShowTapInstruction(false);
    MoveToNextTutorialStep();
}

void PurchaseTutorial::checkClothingTutorialCanContinue() {
    const StoreManager* store = StoreManager::Instance().Get();
    User* user = User::Instance().Get();
    if (!store || !user) return;
    const auto board = store->FindItemName("Skateboard", "FerrazCharacter_Skateboard00_Upgrade0");
    const auto hat = store->FindItemName("Headgear", "FezCharacter_Normal_Headgear");
    // Either item is enough to end the tutorial. One that the store does not know counts as not
    // owned.
    const bool owned = (board && user->CheckPurchase(board->ItemId)) || (hat && user->CheckPurchase(hat->ItemId));
    if (!owned) return;
    if (engine::SceneObject* blackout = blackoutObject.Get()) blackout->SetActive(false);
    ShowTapInstruction(false);
    MoveToNextTutorialStep();
}

void PurchaseTutorial::ResetTutorial() {
    // Logged first, so the event holds the position being given up and not the zeros.
    LogTutorialEvent("Tutorial Reset");
    SetStep(0);
    SetTutorial(0);
}

}  // namespace game
