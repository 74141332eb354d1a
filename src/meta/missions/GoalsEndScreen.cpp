/*
 * Pays out the completed missions as a chain of callbacks guarded by m_State. ShowMenu borrows the
 * manager's list and lays out the cards, and IntroComplete starts the chain. ProcessNext takes the
 * top card, and each arrival in _PointAnimationComplete sends the next ball or the gem, or pops
 * the card, whose finished slide leads back to ProcessNext. _ProcessingComplete can end the chain
 * at any step and awards what is left. The first listed mission and the top card must stay the
 * same mission, since the balls come from the card and the number of points from the list.
 */
#include "meta/missions/GoalsEndScreen.h"

#include <fmt/format.h>

#include "core/scene/Generic.h"
#include "core/wispcat/Wispcat.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionCard.h"
#include "meta/missions/MissionGroupDisplay.h"
#include "meta/missions/MissionManager.h"
#include "meta/missions/MissionPointBall.h"
#include "meta/missions/MissionsPage.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/player/VrokController.h"
#include "store/labels/DiamondContainer.h"
#include "ui/counters/VariableSegmentedProgress.h"

namespace game {

DESCRIBE(GoalsEndScreen, EndFlowPage) {
    FIELD(m_MissionPage);
    FIELD(m_ActiveMissionsTween);
    FIELD(m_CompletedDisplay);
    FIELD(m_AnimatedBallContainer);
    FIELD(m_GemContainer);
    FIELD(m_GemAudio);
    FIELD(m_GemEffect);
    FIELD(m_UIForeLayer);
    // Registered by name so that the authored slide-in can call it when it ends.
    METHOD(IntroComplete);
}

DESCRIBE_ENUM(GoalsEndScreen::State, Intro, ProcessMissions, Complete);

namespace {

// The cards settle before the first ball flies.
constexpr float kProcessingDelay = 0.25f;  // seconds of game time

}  // namespace

void GoalsEndScreen::Log(std::string_view message) const {
    Wispcat::Log(fmt::format("[GoalsEndFlow]{}", message));
}

// The page removes missions from this same list as it pays them out, so once all are awarded the
// answer is false until the list fills again.
bool GoalsEndScreen::NeedToShow() {
    MissionManager* manager = MissionManager::Instance().Get();
    return manager && !manager->GetCompletedLastRun().empty();
}

// Null when there is no display or it carries no tween; callers then skip the slide.
engine::TweenPosition* GoalsEndScreen::CompletedTween() const {
    const MissionGroupDisplay* display = m_CompletedDisplay.Get();
    return display ? display->GetSceneObject().GetComponent<engine::TweenPosition>().Get() : nullptr;
}

void GoalsEndScreen::ShowMenu() {
    EndFlowPage::ShowMenu();
    std::vector<VariableSegmentedProgress*> bars;
    GetSceneObject().GetComponentsInChildren(bars, true);
    m_SegmentProgress = bars.empty() ? engine::Ref<VariableSegmentedProgress>() : engine::Ref(bars.front());
    // The active missions stay hidden until _ProcessingComplete slides them in.
    if (engine::TweenPosition* active = m_ActiveMissionsTween.Get()) active->GetSceneObject().SetActive(false);
    MissionManager* manager = MissionManager::Instance().Get();
    // A pointer into the manager, not a copy: erasing or clearing through it changes the manager's
    // list.
    m_CompletedMissions = manager ? &manager->GetCompletedLastRun() : nullptr;
    MissionGroupDisplay* display = m_CompletedDisplay.Get();
    if (m_CompletedMissions && !m_CompletedMissions->empty() && display) {
        // The list holds copies, so the names may change: cards are found by name.
        for (size_t i = 0; i < m_CompletedMissions->size(); ++i) {
            (*m_CompletedMissions)[i]->m_Name += fmt::format("_{}", i);
        }
        const int visible = std::min(static_cast<int>(m_CompletedMissions->size()), kMaxVisibleCards);
        display->SetVisibleLimit(visible);
        if (engine::TweenPosition* slide = CompletedTween()) {
            // Half the length of the visible stack: 3 cards at a spacing of 40 give 60. Both ends
            // of the slide get the same y, so the slide does not change the height.
            const float y = static_cast<float>(display->Spacing() * visible) * 0.5f;
            slide->from.y = y;
            slide->to.y = y;
        }
        display->GetSceneObject().SetActive(true);
        SubscribeToSlides();
        display->Init(*m_CompletedMissions, false, true);
    }
    // A page shown again may still be in Complete, and ProcessMissions starts only from Intro.
    m_ExpectingCardSlideEvent = false;
    m_State = State::Intro;
}

void GoalsEndScreen::ShowMenu_InvokeNextFrame() {
    EndFlowPage::ShowMenu_InvokeNextFrame();
    // With nothing to pay out, the page goes straight to its finished state and shows the active
    // missions.
    if (!m_CompletedMissions || m_CompletedMissions->empty()) {
        _ProcessingComplete();
        return;
    }
    if (engine::TweenPosition* active = m_ActiveMissionsTween.Get()) {
        active->SetEnabled(false);
        active->ResetToBeginning();
    }
    if (engine::TweenPosition* slide = CompletedTween()) {
        slide->ResetToBeginning();
        slide->PlayForward();
    }
}

void GoalsEndScreen::SubscribeToSlides() {
    MissionGroupDisplay* display = m_CompletedDisplay.Get();
    if (!display) return;
    // Called on show and again before each pop, so the earlier handler is removed first to keep
    // them from piling up on the display.
    display->OnCardSlideComplete.Remove(m_SlideHandler);
    m_SlideHandler = display->OnCardSlideComplete.Add(this, &GoalsEndScreen::_CardSlideComplete);
}

void GoalsEndScreen::Next() {
    Log("Next called (skip screen clicked) current state = " + engine::EnumToString(m_State));
    switch (m_State) {
        case State::Intro:
            IntroComplete();
            return;
        case State::ProcessMissions:
            _ProcessingComplete();
            return;
        // Only a finished page gets past the switch; in the other states a tap just moves the
        // sequence on.
        case State::Complete:
            break;
    }
    Log("Clearing up remaining missions.");
    if (MissionManager* manager = MissionManager::Instance().Get()) {
        manager->ClearSessionList();
        manager->ResetSessionProgress();
    }
    Log("Calling base next.");
    EndFlowPage::Next();
    const VrokController* player = VrokController::Instance().Get();
    if (player && player->MysteryBoxesCollected > 0) {
        MysteryBoxRewardsPage* boxes = MysteryBoxRewardsPage::Instance().Get();
        // The rewards page is opened only if boxes were collected in the run and it is not already
        // in the screen stack.
        if (boxes && !UIScreen::IsScreenInStack(boxes)) {
            Log("Mysterybox required, inserting into flow.");
            boxes->ShowMenu();
        }
    }
}

void GoalsEndScreen::IntroComplete() {
    if (engine::TweenPosition* slide = CompletedTween()) {
        // A tap can cut the slide short, so the tween is stopped and the cards are put at its end
        // position.
        slide->SetEnabled(false);
        slide->GetTransform().SetLocalPosition(slide->to);
    }
    StartTask(ProcessMissions(), "ProcessMissions");
}

engine::Task GoalsEndScreen::ProcessMissions() {
    // Both a tap and the end of the slide may call IntroComplete; the second task finds the state
    // already changed and stops here, so the points are not started twice.
    if (m_State != State::Intro) co_return;
    m_State = State::ProcessMissions;
    // A tap during this wait finishes the page. ProcessNext then finds an empty list, and
    // _ProcessingComplete returns at once because the state is Complete.
    co_yield engine::WaitSeconds(kProcessingDelay);
    ProcessNext();
}

void GoalsEndScreen::ProcessNext() {
    // Both counters belong to one mission and start afresh with each card.
    m_PointCounter = 0;
    m_ArrivedPoints = 0;
    if (!m_CompletedMissions || m_CompletedMissions->empty()) {
        _ProcessingComplete();
        return;
    }
    MissionGroupDisplay* display = m_CompletedDisplay.Get();
    MissionCard* card = display ? display->TopCard() : nullptr;
    if (!card) {
        Log("ERROR Completed mission exist but we have no cards on display.");
        _ProcessingComplete();
        return;
    }
    m_PointTweeningCard = engine::Ref<MissionCard>(card);
    _AnimatePoint();
}

void GoalsEndScreen::_AnimatePoint() {
    Log("_AnimatePoint");
    if (m_State == State::Complete) return;
    MissionCard* card = m_PointTweeningCard.Get();
    engine::SceneObject* ball = card ? card->GetPointBall() : nullptr;
    if (!ball) {
        const int32_t points = card && card->MissionData() ? card->MissionData()->GetPoints() : 0;
        Wispcat::Log(fmt::format("Has ball? False  counter = {}    MisisonPoints = {}", m_PointCounter, points));
        return;
    }
    const VariableSegmentedProgress* bar = m_SegmentProgress.Get();
    // Without a points bar the target falls back to the world origin.
    Fly(*ball, bar ? bar->GetNextSegmentWorldLocation() : glm::vec3(0));
    ++m_PointCounter;
}

// The gem takes the number after the last ball, so m_PointCounter becomes the mission's points +
// 1, which is how its arrival is recognised.
void GoalsEndScreen::_AnimateGem(engine::SceneObject& gem) {
    const DiamondContainer* counter = m_GemContainer.Get();
    Fly(gem, counter ? counter->GetTransform().GetPosition() : glm::vec3(0));
    ++m_PointCounter;
}

void GoalsEndScreen::Fly(engine::SceneObject& ball, const glm::vec3& worldTarget) {
    engine::SceneObject* container = m_AnimatedBallContainer.Get();
    if (container) ball.SetParent(engine::Ref<engine::SceneObject>(container));
    Generic::ForceLayer(ball, m_UIForeLayer);
    if (ball.GetChildCount() > 0) {
        if (engine::Sprite* sprite = ball.GetChild(0).GetComponent<engine::Sprite>().Get()) sprite->MarkAsChanged();
    }
    ball.SetActive(true);
    // Recorded before the flight starts, because the arrival handler destroys the object held
    // here.
    m_ActivePointBall = engine::Ref<engine::SceneObject>(&ball);
    // The ball now hangs under the container, so the world target is turned into the container's
    // local space, which the flight works in.
    const glm::vec3 target = container ? container->GetTransform().InverseTransformPoint(worldTarget) : worldTarget;
    // The callback holds a Ref instead of a bare pointer and checks it, so a flight that ends
    // after the page is gone does nothing.
    const engine::Ref<GoalsEndScreen> self(this);
    const auto arrived = [self] {
        if (GoalsEndScreen* page = self.Get()) page->_PointAnimationComplete();
    };
    if (MissionPointBall* flight = ball.GetComponent<MissionPointBall>().Get()) {
        flight->TweenPoint(target, arrived);
    } else {
        ball.GetTransform().SetLocalPosition(target);
        arrived();
    }
}

void GoalsEndScreen::_PointAnimationComplete() {
    Log("_PointAnimationComplete");
    // A ball still in the air when a tap finished the page arrives here late; its point was
    // already awarded, so it must not count again.
    if (m_State == State::Complete || !m_CompletedMissions || m_CompletedMissions->empty()) return;
    const std::shared_ptr<Mission> mission = m_CompletedMissions->front();
    const int32_t points = mission->GetPoints();
    // The ball is destroyed inside its own finish handler: the end of the frame takes it.
    if (engine::SceneObject* ball = m_ActivePointBall.Get()) {
        // Hidden now, as it would otherwise stay visible at its target for the rest of the frame.
        ball->SetActive(false);
        engine::SceneObject::Destroy(m_ActivePointBall);
    }
    m_ActivePointBall = {};
    MissionManager* manager = MissionManager::Instance().Get();
    if (manager) manager->IncreaseMissionScore(1);
    // Counts balls only: the gem arrives with the counter at points + 1 and is left out, so this
    // never exceeds the mission's points.
    if (m_PointCounter <= points) ++m_ArrivedPoints;
    if (MissionsPage* page = m_MissionPage.Get()) page->RefreshLevel(false);
    if (m_PointCounter < points) {
        _AnimatePoint();
        return;
    }
    Log("We're done with points.");
    MissionCard* card = m_PointTweeningCard.Get();
    // For 3 points with a gem, the balls bring the counter to 3 and the gem to 4, and only then is
    // the bonus paid. Without a gem the counter stops at 3, and neither branch runs before the
    // card is popped.
    if (m_PointCounter == points + 1) {
        if (manager) manager->AwardBonus(*mission);
        if (engine::AudioSource* audio = m_GemAudio.Get()) audio->Play();
        if (m_GemEffect) {
            // Switched off and on again so that an effect still active from an earlier gem
            // restarts.
            m_GemEffect->SetActive(false);
            m_GemEffect->SetActive(true);
        }
    } else if (engine::SceneObject* gem = card ? card->GetGem() : nullptr; gem && m_PointCounter == points) {
        _AnimateGem(*gem);
        return;
    }
    Log("Popping mission.");
    SubscribeToSlides();
    // Set before the pop so that _CardSlideComplete accepts the slide that follows; slide events
    // at other times are ignored.
    m_ExpectingCardSlideEvent = true;
    if (MissionGroupDisplay* display = m_CompletedDisplay.Get()) display->PopTop();
    // Erased together with the popped card, which keeps the list's front in step with the top
    // card.
    m_CompletedMissions->erase(m_CompletedMissions->begin());
    // Reset here and not only in ProcessNext: a tap while the cards slide would otherwise subtract
    // the old mission's points from the next one's award.
    m_ArrivedPoints = 0;
    // After the last mission there is no next card to wait for, so the page finishes now.
    // Otherwise the slide's end calls ProcessNext.
    if (m_CompletedMissions->empty()) {
        Log("We're done with missions to!");
        ProcessNext();
    }
}

void GoalsEndScreen::_CardSlideComplete() {
    Log("_CardSlideComplete");
    if (m_State == State::Complete || !m_ExpectingCardSlideEvent) return;
    m_ExpectingCardSlideEvent = false;
    ProcessNext();
}

void GoalsEndScreen::_ProcessingComplete() {
    // Reached from taps, the normal end and early exits alike; this check makes repeated calls
    // harmless, so nothing is awarded twice.
    if (m_State == State::Complete) return;
    MissionManager* manager = MissionManager::Instance().Get();
    const bool hadMissions = m_CompletedMissions && !m_CompletedMissions->empty();
    if (hadMissions && manager) {
        bool first = true;
        for (const std::shared_ptr<Mission>& mission : *m_CompletedMissions) {
            // Only the mission whose balls fly can have points already; none has had its bonus.
            const int32_t already = first ? m_ArrivedPoints : 0;
            first = false;
            manager->AwardBonus(*mission);
            // If 2 of the first mission's 5 balls have landed, it adds the remaining 3; each later
            // mission adds its full points.
            manager->IncreaseMissionScore(mission->GetPoints() - already);
            if (MissionsPage* page = m_MissionPage.Get()) page->RefreshLevel(false);
        }
    }
    if (hadMissions) {
        DestroyCardsAndBalls();
        if (MissionsPage* page = m_MissionPage.Get()) page->RefreshLevel(false);
        // Empties the manager's list as well, so NeedToShow no longer asks for this page.
        m_CompletedMissions->clear();
    }
    m_ArrivedPoints = 0;
    if (MissionGroupDisplay* display = m_CompletedDisplay.Get()) display->GetSceneObject().SetActive(false);
    if (engine::TweenPosition* active = m_ActiveMissionsTween.Get()) {
        active->GetSceneObject().SetActive(true);
        active->ResetToBeginning();
        active->PlayForward();
    }
    m_State = State::Complete;
}

void GoalsEndScreen::DestroyCardsAndBalls() {
    if (MissionGroupDisplay* display = m_CompletedDisplay.Get()) display->Init({}, false, false);
    // Fly moves balls and gems under this container, so one still in flight is removed too.
    if (engine::SceneObject* container = m_AnimatedBallContainer.Get()) Generic::DestroyChildren(*container);
    m_ActivePointBall = {};
}

void GoalsEndScreen::HideMenu() {
    EndFlowPage::HideMenu();
    DestroyCardsAndBalls();
    // Only the borrowed pointer is dropped; missions not yet paid out stay in the manager's list.
    m_CompletedMissions = nullptr;
    m_PointTweeningCard = {};
}

}  // namespace game
