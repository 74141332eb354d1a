/*
 * Runs the weekly top run results as a small state machine that taps move forward: Intro, Score,
 * Counting, Complete. ShowMenu stores the result and places the character, and the score then
 * counts up until it ends or is cut short by a tap; both lead to ShowCompleteScore. That plays the
 * character's animation, switches to the cutscene camera and, for a medal, starts the fireworks.
 * CharacterTransitionComplete adds the medal object afterwards, OnFrame keeps the character in
 * place and idling, and HideMenu puts cameras, tweens and animation back.
 */
#include "meta/social/TopRunResults.h"

#include <glm/gtc/quaternion.hpp>

#include "core/save/SaveStore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "meta/social/TopRunsPage.h"
#include "run/characters/CharacterManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/player/VrokController.h"
#include "ui/counters/BlurCounter.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/score/CharacterFocal.h"

namespace game {

DESCRIBE(TopRunResults, UIScreen) {
    FIELD(m_IntroGroup);
    FIELD(m_ScoreGroup);
    FIELD(m_ScoreLabel);
    FIELD(m_WeekName);
    FIELD(m_MedalName);
    FIELD(m_InitialScoreTween);
    FIELD(m_CountingTime);
    FIELD(m_Platinum);
    FIELD(m_Gold);
    FIELD(m_Silver);
    FIELD(m_Bronze);
    FIELD(m_FocalControllerFerraz);
    FIELD(m_FocalControllerVrok);
    FIELD(m_ParticleDelayStep);
    FIELD(m_HighScoreParticles);
    FIELD(m_MedalBurst);
    METHOD(OnPressed);
    METHOD(CharacterTransitionComplete);
}

namespace {

constexpr int32_t kCountSteps = 50;
constexpr float kCutsceneCameraDepth = 15;
constexpr float kMedalOffset = -1.1f;

// Returns the length of the queued animation so that the caller can time what follows; without a
// player nothing is queued and the length is 0.
float QueueAnimation(std::string_view name) {
    VrokController* player = VrokController::Instance().Get();
    if (!player) return 0;
    player->PlayAnimationQueued(name);
    return player->AnimationTime(name);
}

// Recurses through the children so that the whole object ends up on one layer.
void SetLayerDeep(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::SceneObject* child : object.GetChildren()) SetLayerDeep(*child, layer);
}

}  // namespace

void TopRunResults::ShowMenu(int32_t targetScore, int32_t weekNumber, const std::string& AwardType) {
    UIScreen::ShowMenu();
    // Written when the results are shown, not when they are closed, so the week is recorded even
    // if the player never taps through to the end.
    SaveStore::Set(TopRunsPage::kWeekKey, weekNumber);
    if (engine::SceneObject* intro = m_IntroGroup.Get()) intro->SetActive(true);
    if (engine::SceneObject* score = m_ScoreGroup.Get()) score->SetActive(false);
    // An empty award means no medal. Any other value serves both as the localisation key of the
    // medal's name and as the name matched in CharacterTransitionComplete.
    m_medal = AwardType;
    m_TargetScore = targetScore;
    m_WeekNumber = weekNumber;

    // Sets the focal transform and its two tweens from the two authored focals. It has to come
    // before DisplayCharacter and the particle loop below, which both read m_FocalController.
    CharacterFocal::Pick(m_FocalControllerFerraz, m_FocalControllerVrok, m_FocalController, m_FocalPositionTween,
                         m_FocalScaleTween);
    DisplayCharacter(true);
    if (BlurCounter* counter = m_ScoreLabel.Get()) counter->ShowValue(0);
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    if (localisation) {
        if (engine::Label* week = m_WeekName.Get())
            week->SetText(localisation->FormatLocalisation("Week_X", weekNumber));
        if (engine::Label* medal = m_MedalName.Get()) {
            medal->SetText(m_medal.empty() ? localisation->GetLocalisation("TopRunMag_Loser")
                                           : localisation->FormatLocalisation("TopRunMag_Reward",
                                                                              localisation->GetLocalisation(m_medal)));
        }
    }
    // The systems are silenced here and hung under the chosen focal, so they move with it;
    // StartFireworks activates them later.
    for (const auto& particles : m_HighScoreParticles) {
        if (!particles) continue;
        particles->Stop();
        particles->GetSceneObject().SetActive(false);
        if (m_FocalController) {
            particles->GetSceneObject().SetParent(
                engine::Ref<engine::SceneObject>(&m_FocalController->GetSceneObject()));
        }
    }
    m_State = State::Intro;
}

// Each tap acts on the current state: Intro becomes Score, Score starts the count, Counting jumps
// to the full score, and Complete closes the screen. Without a score label, the tap in Score goes
// straight through to Complete.
void TopRunResults::OnPressed() {
    switch (m_State) {
        case State::Intro:
            m_State = State::Score;
            break;
        case State::Score:
            StartCounting();
            break;
        case State::Counting:
            ShowCompleteScore();
            break;
        case State::Complete:
            HideMenu();
            break;
    }
}

void TopRunResults::StartCounting() {
    // The opening tween is cut off and set to its end value, so an early tap doesn't leave the
    // score halfway along its path.
    if (engine::TweenPosition* tween = m_InitialScoreTween.Get()) {
        tween->SetEnabled(false);
        tween->SetValue(tween->to);
    }
    // Set before CountUp, whose callback moves the state on to Complete; set afterwards, it could
    // overwrite that if the count finished at once.
    m_State = State::Counting;
    StopAllTasks();
    const engine::Ref<TopRunResults> self(this);
    if (BlurCounter* counter = m_ScoreLabel.Get()) {
        counter->CountUp(
            0, m_TargetScore, m_CountingTime,
            [self] {
                // The count may end after the screen has gone, so the screen is looked up through
                // the Ref.
                if (TopRunResults* screen = self.Get()) screen->ShowCompleteScore();
            },
            kCountSteps);
    } else {
        ShowCompleteScore();
    }
}

void TopRunResults::ShowCompleteScore() {
    // Has to stay ahead of StartTask below, or it would stop the fireworks it has just started.
    StopAllTasks();
    if (BlurCounter* counter = m_ScoreLabel.Get()) counter->CompleteCountInstant(false);
    if (engine::SceneObject* score = m_ScoreGroup.Get()) score->SetActive(true);
    const bool awarded = !m_medal.empty();
    if (awarded) {
        // The focal moves and scales only for a medal. The tweens are rewound first, so each
        // showing plays them from the start. The casts give the two tween types a common base for
        // the list.
        for (engine::Tween* tween : {static_cast<engine::Tween*>(m_FocalPositionTween.Get()),
                                     static_cast<engine::Tween*>(m_FocalScaleTween.Get())}) {
            if (!tween) continue;
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    const float first = QueueAnimation(awarded ? "Highscore" : "HighscoreTwitch");
    QueueAnimation("HighscoreIdle");
    // Starting below zero makes the timer reach 0 as the first animation ends. With a first
    // animation of 3 seconds and an idle of 2, it runs from -3 and reaches 2 after 5 seconds, when
    // the queued idle is over and OnFrame queues the next.
    m_AnimTimer = -first;
    if (awarded) StartTask(StartFireworks(), "StartFireworks");
    // From here the scene is seen through the cutscene camera; HideMenu turns the main camera on
    // again.
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(false);
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
        cutscenes->StopCutscene();
        cutscenes->CutsceneCameraObject(true);
        if (engine::Camera* camera = cutscenes->CutsceneCamera()) camera->SetDepth(kCutsceneCameraDepth);
    }
    if (const VrokController* player = VrokController::Instance().Get()) {
        // The stage is switched on with its existing children hidden, leaving it empty for the
        // medal that is cloned under it later.
        if (engine::SceneObject* stage = player->m_CutsceneMysteryBox.Get()) {
            stage->SetActive(true);
            for (engine::SceneObject* child : stage->GetChildren()) child->SetActive(false);
        }
    }
    m_State = State::Complete;
}

void TopRunResults::CharacterTransitionComplete() {
    // A transition that ends before the full score is ignored, since the stage for the medal is
    // prepared only in ShowCompleteScore.
    if (m_State != State::Complete) return;
    engine::SceneObject* medal = nullptr;
    // The names must match exactly, including case. An empty or unknown award leaves the pointer
    // null, and no medal is made.
    if (m_medal == "Bronze") medal = m_Bronze.Get();
    if (m_medal == "Silver") medal = m_Silver.Get();
    if (m_medal == "Gold") medal = m_Gold.Get();
    if (m_medal == "Platinum") medal = m_Platinum.Get();
    const VrokController* player = VrokController::Instance().Get();
    engine::SceneObject* stage = player ? player->m_CutsceneMysteryBox.Get() : nullptr;
    if (!medal) {
        m_medalInstance = {};
        return;
    }
    // Replaces the medal of an earlier call, so repeated transitions don't pile up copies on the
    // stage.
    if (engine::SceneObject* old = m_medalInstance.Get())
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(old));
    engine::Ref<engine::SceneObject> made =
        medal->Clone(stage ? engine::Ref<engine::SceneObject>(stage) : engine::Ref<engine::SceneObject>());
    SetLayerDeep(*made, 0);
    engine::Transform& transform = made->GetTransform();
    // The offset is turned by the medal's own rotation, so it runs along the medal's x axis and
    // not its parent's. For a medal turned 90 degrees about z, (-1.1, 0, 0) becomes (0, -1.1, 0).
    transform.SetLocalPosition(transform.GetLocalPosition() +
                               transform.GetLocalRotation() * glm::vec3(kMedalOffset, 0, 0));
    made->SetActive(true);
    m_medalInstance = made;
    if (engine::SceneObject* burst = m_MedalBurst.Get()) burst->SetActive(true);
}

engine::Task TopRunResults::StartFireworks() {
    // A local copy of the list stays valid while the coroutine is suspended, whatever happens to
    // the member meanwhile.
    const std::vector<engine::Ref<engine::ParticleSystem>> particles = m_HighScoreParticles;
    for (const auto& system : particles) {
        if (engine::ParticleSystem* each = system.Get()) {
            each->GetSceneObject().SetActive(true);
            each->Play();
        }
        // The wait follows empty slots too, so the rhythm stays even: with a step of 0.2, the
        // third system starts at 0.4 seconds even if the second is unset.
        co_yield engine::SecondsWait{m_ParticleDelayStep};
    }
}

// DisplayCharacter passes true once to open the window; OnFrame passes false every frame, so the
// character follows the focal while its tweens move it.
void TopRunResults::ShowCharacterAt(bool openWindow) {
    engine::Transform* focal = m_FocalController.Get();
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!focal || !characters) return;
    const CharacterFocal::Placement placement = CharacterFocal::Of(focal);
    if (openWindow) {
        characters->DisplayCharacterWindow(placement.point, placement.size, placement.rotation);
    } else {
        characters->DisplayCharacterPosition(placement.point, placement.size, placement.rotation);
    }
}

void TopRunResults::DisplayCharacter(bool show) {
    VrokController* player = VrokController::Instance().Get();
    if (show) {
        ShowCharacterAt(true);
        if (player) player->PlayAnimationInstant("HighscoreIdle");
        return;
    }
    if (player) player->PlayAnimationInstant("FrontEnd");
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->StopDisplayCharacterWindow();
}

void TopRunResults::OnFrame() {
    if (!m_ScreenActive) return;
    ShowCharacterAt(false);
    m_AnimTimer += engine::Time::Delta();
    const VrokController* player = VrokController::Instance().Get();
    const float idleLength = player ? player->AnimationTime("HighscoreIdle") : 0;
    // Queues another idle each time one has run its length, which keeps the character moving for
    // as long as the screen stays open.
    if (m_AnimTimer >= idleLength) {
        m_AnimTimer = 0;
        QueueAnimation("HighscoreIdle");
    }
}

void TopRunResults::HideMenu() {
    UIScreen::HideMenu();
    DisplayCharacter(false);
    // The medal hangs under the player's stage, not under this screen, so it wouldn't disappear
    // with the screen and has to be destroyed here.
    if (engine::SceneObject* medal = m_medalInstance.Get())
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(medal));
    m_medalInstance = {};
    // The name must equal the one given to StartTask. Closing early would otherwise let the
    // remaining systems go off behind the next screen.
    StopTask("StartFireworks");
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(true);
    // Returns the focal to its starting place and size, so the next showing opens from there and
    // not from the end of the medal move.
    if (engine::TweenPosition* tween = m_FocalPositionTween.Get()) tween->SetValue(tween->from);
    if (engine::TweenScale* tween = m_FocalScaleTween.Get()) tween->SetValue(tween->from);
    if (engine::SceneObject* burst = m_MedalBurst.Get()) burst->SetActive(false);
}

}  // namespace game
