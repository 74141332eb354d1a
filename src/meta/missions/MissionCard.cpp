/*
 * Fills a card's widgets from a mission and moves, fades and darkens the card for the stack that
 * holds it. Init comes first: it stores the mission, sets text, bar, balls, icon, colours and skip
 * button, and leaves the card transparent. The owner then places it and brings up its alpha,
 * directly or through the tweens. Widget references are tested before use, so a card lacking one
 * goes without that part. Progress is copied at Init, so later changes to the mission don't show
 * by themselves.
 */
#include "meta/missions/MissionCard.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/missions/Mission.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(MissionCard, engine::Component) {
    FIELD(m_AlphaTween);
    FIELD(m_PositionTween);
    FIELD(m_CardBase);
    FIELD(m_CardColourSprite);
    FIELD(m_NormalColour);
    FIELD(m_RareColour);
    FIELD(m_GoalLabel);
    FIELD(m_ProgressLabel);
    FIELD(m_Sprite);
    FIELD(m_BallGrid);
    FIELD(m_ProgressBar);
    FIELD(m_DepthSafeComplete);
    FIELD(m_SkipButton);
    FIELD(m_Darken);
    FIELD(m_RareCorner);
}

namespace {

constexpr float kGoalGap = 12;  // units between the goal's end and the counter's figures

/// The goal, whose pivot is its left end, runs up to the counter, whose pivot is its right end, a gap short of
/// the counter's printed figures: "0/1" leaves it more room than "5,000/5,000".
void FitGoalBeside(engine::Label& goal, const engine::Label& progress) {
    // With the counter at x = 200, figures 60 wide and the goal at x = -100, the figures start at
    // 140 and the goal gets 140 - 12 + 100 = 228 units.
    const float figuresStart = progress.GetTransform().GetLocalPosition().x - progress.GetPrintedSizeOfText().x;
    const float room = figuresStart - kGoalGap - goal.GetTransform().GetLocalPosition().x;
    // Long figures can leave no room at all; the width then stays at 1 instead of reaching zero or
    // below.
    goal.SetWidth(std::max(1, static_cast<int>(room)));
}

}  // namespace

void MissionCard::Init(std::shared_ptr<Mission> mission, engine::Callback<> skip, bool showAsComplete) {
    m_Mission = std::move(mission);
    if (!m_Mission) return;
    const Mission& shown = *m_Mission;
    const int32_t target = shown.GetScaledTarget();
    if (engine::Label* goal = m_GoalLabel.Get()) goal->SetText(shown.GetMissionText());
    if (engine::Label* progress = m_ProgressLabel.Get()) {
        // Rounding down keeps a timed mission at 29.8 of 30 from reading "30/30" too early.
        const int32_t done = showAsComplete ? target : static_cast<int32_t>(std::floor(shown.CurrentCounter()));
        progress->SetText(fmt::format("{}/{}", LocalisationManager::Number(done), LocalisationManager::Number(target)));
        // Must follow SetText, because the fit measures the figures as printed.
        if (engine::Label* goal = m_GoalLabel.Get()) FitGoalBeside(*goal, *progress);
    }
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) {
        // Uses the unrounded counter, so the bar moves between whole steps. A target of 0 or less
        // shows a full bar and avoids the division.
        bar->value(showAsComplete || target <= 0 ? 1.0f : shown.CurrentCounter() / static_cast<float>(target));
    }
    if (engine::Grid* grid = m_BallGrid.Get()) {
        // The card keeps one ball per mission point; the others leave the grid.
        engine::SceneObject& gridObject = grid->GetSceneObject();
        // Each SetParent takes child 0 out of the grid, which lowers the count and ends the loop.
        // A Medium mission, worth 2 points, on a card with 3 balls moves one out. The balls aren't
        // put back, so a used card can't be refilled for a mission worth more points.
        while (static_cast<int32_t>(gridObject.GetChildCount()) > shown.GetPoints()) {
            engine::SceneObject* spare = &gridObject.GetChild(0);
            spare->SetParent(engine::Ref<engine::SceneObject>(&GetSceneObject()));
            spare->SetActive(false);
        }
        // Closes the gaps once the spare balls have left.
        grid->Reposition();
    }
    if (engine::Sprite* icon = m_Sprite.Get()) {
        if (const UI* ui = UI::Instance().Get()) ui->SetSprite(icon, shown.GetSpriteName());
    }
    const bool rare = shown.m_MissionType == Mission::EMissionType::Rare;
    if (engine::Sprite* colour = m_CardColourSprite.Get()) colour->SetColour(rare ? m_RareColour : m_NormalColour);
    if (m_RareCorner) m_RareCorner->SetActive(rare);
    if (engine::Button* button = m_SkipButton.Get()) {
        // A card shown as complete offers no skip even when an action was passed in.
        const bool offered = !showAsComplete && static_cast<bool>(skip);
        button->GetSceneObject().SetActive(offered);
        if (offered) button->SetOnClick(std::move(skip));
    }
    Darken(0);
    // The card stays invisible until its owner sets an alpha or starts a fade.
    SetAlpha(0);
}

void MissionCard::SetCardOnTop(bool top) {
    if (engine::Button* button = m_SkipButton.Get()) button->SetButtonEnabled(top);
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) bar->GetSceneObject().SetActive(top);
    if (engine::Label* goal = m_GoalLabel.Get()) goal->GetSceneObject().SetActive(top);
}

void MissionCard::SetDepth(int depth) {
    if (engine::Panel* panel = GetSceneObject().GetComponent<engine::Panel>().Get()) panel->SetDepth(depth);
    // The bar takes its own depth, one above the card's panel, so both must change together.
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) bar->SetDepth(depth + 1);
}

// Moves the card base, not the card's own object; GetCardPos reads the same transform.
void MissionCard::SetPosition(const glm::vec3& position) {
    if (engine::Widget* base = m_CardBase.Get()) base->GetTransform().SetLocalPosition(position);
}

glm::vec3 MissionCard::GetCardPos() const {
    const engine::Widget* base = m_CardBase.Get();
    return base ? base->GetTransform().GetLocalPosition() : glm::vec3(0);
}

void MissionCard::SetAlpha(float alpha) {
    if (engine::Widget* base = m_CardBase.Get()) base->SetAlpha(alpha);
}

float MissionCard::GetAlpha() const {
    const engine::Widget* base = m_CardBase.Get();
    return base ? base->GetAlpha() : 0;
}

void MissionCard::Darken(float alpha) {
    if (engine::Sprite* darken = m_Darken.Get()) darken->SetAlpha(alpha);
}

void MissionCard::TweenPosition(const glm::vec3& from, const glm::vec3& to, float delay, engine::Callback<> onFinish) {
    engine::TweenPosition* tween = m_PositionTween.Get();
    // Without a tween the finish action is never run, so nothing essential should wait on it.
    if (!tween) return;
    tween->from = from;
    tween->to = to;
    tween->SetDelay(delay);
    // Cleared even when no new action is given, or the action of an earlier slide would run again.
    tween->onFinished.clear();
    if (onFinish) tween->SetOnFinished(std::move(onFinish));
    // Rewinding first lets a tween that is finished or halfway through start over with the new
    // values.
    tween->ResetToBeginning();
    tween->PlayForward();
}

void MissionCard::TweenAlpha(float from, float to, float delay, engine::Callback<> onFinish) {
    engine::TweenAlpha* tween = m_AlphaTween.Get();
    if (!tween) return;
    // With -1 and a card now at 0.4, the fade starts at 0.4 and so has no visible jump.
    tween->from = from < 0 ? GetAlpha() : from;
    tween->to = to;
    tween->SetDelay(delay);
    tween->onFinished.clear();
    if (onFinish) tween->SetOnFinished(std::move(onFinish));
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Looks two levels down, for a "BallAnchor" under each ball. Balls that Init moved out are no
// longer grid children and can't be picked.
engine::SceneObject* MissionCard::GetPointBall() const {
    const engine::Grid* grid = m_BallGrid.Get();
    if (!grid) return nullptr;
    for (engine::Transform* child : grid->GetChildList()) {
        for (size_t i = 0; i < child->GetSceneObject().GetChildCount(); ++i) {
            engine::SceneObject* anchor = &child->GetSceneObject().GetChild(i);
            if (anchor->GetName() == "BallAnchor") return anchor;
        }
    }
    return nullptr;
}

engine::SceneObject* MissionCard::GetGem() const {
    if (!m_Mission || m_Mission->m_MissionType != Mission::EMissionType::Rare) return nullptr;
    return m_RareCorner.Get();
}

}  // namespace game
