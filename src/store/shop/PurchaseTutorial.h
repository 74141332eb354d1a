#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/widgets/BoundAction.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Button;
class Panel;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// A guided overlay through authored sequences of UI steps, chiefly first purchases. Each step waits for its
/// panel to be on top, darkens the screen, lays a working copy of one control above the darkening, points a tap
/// hint at its button and lets only that button act. Progress is stored, so a tutorial left by quitting is
/// skipped at the next start.
class PurchaseTutorial final : public UISingletonScreen<PurchaseTutorial> {
    DESCRIBED(PurchaseTutorial);

public:
    /// Names a control: an object, or a name searched under a parent.
    struct TutorialUIRef {
        DESCRIBED_RECORD(TutorialUIRef);

    public:
        TutorialUIRef() = default;
        explicit TutorialUIRef(engine::Ref<engine::SceneObject> object) : highlightedObject(object) {}
        TutorialUIRef(std::string name, engine::Ref<engine::Transform> parent)
            : highlightedObjectName(std::move(name)), highlightedObjectParent(parent) {}

        /// The object, found under `parent` (or the reference's own parent) by name and kept; none when absent.
        engine::SceneObject* GetSceneObject(engine::Transform* parent);
        void SetFallbackParent(engine::Ref<engine::Transform> parent);
        std::string ToString() const;

        engine::Ref<engine::SceneObject> highlightedObject;
        std::string highlightedObjectName;
        engine::Ref<engine::Transform> highlightedObjectParent;
    };

    struct TutorialStep {
        DESCRIBED_RECORD(TutorialStep);

    public:
        enum class ETapLocation : int32_t { Above = 0, Below = 1, Right = 2, Left = 3, Center = 4 };

        engine::Ref<engine::Panel> panel;
        TutorialUIRef highlightedObjectRef;
        TutorialUIRef buttonRef;
        TutorialUIRef priceLabelRef;
        std::vector<engine::BoundAction> stepStartCallback;
        std::vector<engine::BoundAction> tutorialStepManualOverrideCallback;
        std::vector<engine::BoundAction> stepCompleteCallback;
        bool purchasesAreFree = false;
        bool instantSkip = false;
        std::string buttonText;
        engine::Ref<engine::SceneObject> panelToDisplay;
        ETapLocation tapLocation = ETapLocation::Above;
        /// Set when the step opens; a step opens at most once while the game runs.
        bool stepActivated = false;
    };

    struct Tutorial {
        DESCRIBED_RECORD(Tutorial);

    public:
        std::vector<engine::BoundAction> tutorialIsValid;
        std::vector<TutorialStep> Steps;
    };

    static constexpr std::string_view kScreenName = "PurchaseTutorial";
    std::string_view m_ScreenName() const override { return kScreenName; }

    PurchaseTutorial();

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void ShowMenu() override;
    void HideMenu() override;

    bool IsTutorialActive() const;
    /// Always true in this game: its callers treat the tutorial as finished.
    static bool IsTutorialComplete() { return true; }
    /// Whether the current step, or the one before it, makes purchases free.
    bool IsPurchaseFree() const;
    /// The current step, or none when the indexes are past the lists.
    TutorialStep* GetCurrentStep();

    void CheckActivePage(engine::Panel* panel);
    void SetupPageTutorial();
    void SetupTutorialUI();
    void NextStep();
    void ScrollToItem();
    void MoveToNextTutorialStep();
    /// The page of `panel` (or of its group) is closing: an open step that waits on it takes the darkening, the
    /// hint and the lit copy down, and opens again the next time its page shows. Without it the darkening would
    /// stay over whatever comes next and take every tap.
    void CloseOpenStep(std::string_view panel);

    // Operations that steps bind to.
    void EmptyStepTapped();
    void WaitASecondBeforeShow();
    void checkUpgradeTutorialCanContinue();
    void checkClothingTutorialCanContinue();
    void ResetTutorial();
    void scrollToItemDone() {}
    /// The largest width and the largest height among the tap hint's widgets.
    glm::vec2 GetTapBounds() const;

    int32_t CurrentTutorial() const { return currentTutorial; }
    /// Places the tap hint by the button for the step's tap location.
    void PositionTapInstruction();

    // Authored.
    engine::Ref<engine::SceneObject> blackoutObject;
    engine::Ref<engine::SceneObject> tapInstruction;
    std::vector<Tutorial> Tutorials;
    std::vector<std::string> characterMenus;
    std::vector<std::string> shopMenus;

    // The step on screen.
    engine::Ref<engine::SceneObject> original;
    engine::Ref<engine::SceneObject> clone;
    engine::Ref<engine::Button> button;

private:
    void OnPanelEnabled(engine::Panel* panel);
    void OnPanelDisabled(engine::Panel* panel) {}
    void SetTutorial(int32_t value);
    void SetStep(int32_t value);
    void EnableClone();
    void EnableOriginal();
    void FollowOriginal();
    void ShowTapInstruction(bool show);
    void LogTutorialEvent(std::string_view event) const;
    bool SameGroup(std::string_view a, std::string_view b) const;

    int32_t currentTutorial = 3;
    int32_t currentStep = 0;
    bool m_Listening = false;
};

}  // namespace game
