// The grind combo panel and the score carriers that fly each rail's score to the grind total.
#include <algorithm>

#include <fmt/format.h>

#include "core/scene/Generic.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextCase.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenPosition.h"
#include "run/score/GrindScoreCarrier.h"
#include "spline/pool/AssetPool.h"
#include "ui/components/GrindComboPage.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

namespace {
// The combo label that shows the word for the first rail.
constexpr size_t kFirstRailLabel = 7;
// Needle angles in degrees: empty meter, and the turn from empty to full, capped at a full meter.
constexpr float kNeedleEmpty = 24;
// The cap takes hold well before a full meter: 24 + 90 * p reaches 83 at p of about 0.66, so above
// that the needle stands still while the fill keeps changing.
constexpr float kNeedleTurn = 90;
constexpr float kNeedleFull = 83;
// Below this the meter shows its urgent colour.
constexpr float kManualUrgent = 0.25f;
// Every this many rails a cool word follows the multiplier.
constexpr int32_t kCoolWordEvery = 5;
// Keep more than one word here: the draw in GrindComboMultiplier repeats until it differs from the
// last word, which a single word could never satisfy.
constexpr int32_t kCoolWords = 10;
// The right column slides back this long after a combo ends.
constexpr float kFriendChaseReturnDelay = 0.7f;

glm::vec4 ToVec4(const engine::Color& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

// A negative `delay` leaves the tween's own delay untouched. A missing object or tween is skipped
// silently.
void PlaySlide(engine::SceneObject* object, bool forward, float delay = -1) {
    if (!object) return;
    auto* slide = object->FindComponent<engine::TweenPosition>();
    if (!slide) return;
    if (delay >= 0) slide->SetDelay(delay);
    slide->Play(forward);
}

}  // namespace

GrindScoreCarrier* HUDEndlessPage::CurrentGrindScoreCarrier() const {
    return _currentGrindScoreCarrier.Get();
}

// Also runs at the start of each combo, so labels lit by the previous one are hidden before the
// panel shows again.
void HUDEndlessPage::GrindComboReset() {
    m_GrindComboSide = 0;
    UI* ui = UiInstance();
    if (ui) ui->m_GrindDistance = 0;
    if (GrindComboPage* page = m_GrindComboPage.Get(); page && ui) {
        // The labels and the page's objects are two separate lists paired by index, so only the
        // range they share is walked.
        const size_t count = std::min(ui->m_GrindComboLabel.size(), page->grindCombos.size());
        for (size_t i = 0; i < count; ++i) {
            if (page->grindCombos[i]) page->grindCombos[i]->SetActive(false);
        }
    }
    if (engine::Sprite* meter = GetSprite("ManagedSprite GrindManual")) {
        meter->SetFillAmount(1);
        meter->SetColour(m_grindManualColour);
    }
    // The same angle GrindManualProgress gives for a progress of 1: min(24 + 90, 83) = 83.
    if (m_tickerWiggle) m_tickerWiggle->SetLocalRotation(engine::Quaternions::Euler(0, 0, kNeedleFull));
}

void HUDEndlessPage::GrindComboStart() {
    GrindComboReset();
    m_grindMultiplierValue = "x1";
    if (m_grindPanel) {
        m_grindPanel->GetSceneObject().SetActive(true);
        UIUtil::PlayTweenGroup(m_grindPanel->GetSceneObject(), kGrindAnimIn);
    }
    if (m_rightGrid) PlaySlide(&m_rightGrid->GetSceneObject(), true);
    // The explicit 0 clears the delay that GrindComboEnd left on this tween; without it the anchor
    // would move late from the second combo on.
    PlaySlide(m_FriendChaseAnchor.Get(), true, 0);
}

// The spot is checked before anything is taken from the pool, and an object without a carrier
// component goes straight back, so a null result leaves no pooled object out.
GrindScoreCarrier* HUDEndlessPage::SpawnCarrier(AssetPool* pool, int32_t score) {
    engine::Transform* spot = _grindScoreCurrent.Get();
    if (!spot || !spot->GetParent()) return nullptr;
    engine::SceneObject* object = TakeFromPool(pool);
    if (!object) return nullptr;
    object->SetActive(true);
    Generic::ObjectAttach(object->GetTransform(), *spot->GetParent());
    GrindScoreCarrier* carrier = object->FindComponent<GrindScoreCarrier>();
    if (!carrier) {
        ReturnTokenToPool(object);
        return nullptr;
    }
    carrier->m_clone = engine::Ref<engine::Transform>(spot);
    carrier->m_target = m_TotalGrindLabel ? engine::Ref<engine::Transform>(&m_TotalGrindLabel->GetTransform())
                                          : engine::Ref<engine::Transform>();
    carrier->m_score = score;
    carrier->ResetPhysics();
    // Pooled carriers are reused, so the remembered score is invalidated to have the label written
    // even when the new score equals the last one shown.
    m_ShownCarrierScore = -1;
    ShowCarrierScore(*carrier);
    return carrier;
}

// One carrier follows the player at a time: a further call before GrindEnd does nothing. If none
// could be spawned the reference stays empty and the next call tries again.
void HUDEndlessPage::GrindNewRail() {
    if (_currentGrindScoreCarrier || !_grindScoreCurrent) return;
    const UI* ui = UiInstance();
    _currentGrindScoreCarrier =
        engine::Ref<GrindScoreCarrier>(SpawnCarrier(_grindScoreCarrierPool.get(), ui ? ui->m_SubGrindDistance : 0));
}

// Dropping the reference lets the next rail spawn its own carrier while this one is still flying.
// With no current carrier it does nothing, so GrindComboEnd can call it after the rail has already
// ended.
void HUDEndlessPage::GrindEnd() {
    if (GrindScoreCarrier* carrier = _currentGrindScoreCarrier.Get()) carrier->FinishAnimation();
    _currentGrindScoreCarrier = {};
}

void HUDEndlessPage::ColourComboLabel(size_t index, const std::string& text, float t) {
    UI* ui = UiInstance();
    if (!ui || index >= ui->m_GrindComboLabel.size()) return;
    const glm::vec4 colour = ToVec4(engine::Color::Lerp(ui->m_ComboStartColor, ui->m_ComboEndColor, t));
    if (engine::Label* label = ui->m_GrindComboLabel[index].Get()) {
        label->SetText(text);
        label->SetColour(colour);
        label->SetGradient(true, glm::vec4(1), colour);
    }
    if (GrindComboPage* page = m_GrindComboPage.Get(); page && index < page->grindCombos.size()) {
        if (page->grindCombos[index]) page->grindCombos[index]->SetActive(true);
    }
}

// Multiplier 1 only lights the first rail word and returns without moving m_GrindComboSide. With
// at least eight labels, x2 to x5 then fill labels 0 to 3, the cool word for x5 takes 4, and x6
// goes to 5. The index wraps at the label count, so a long combo overwrites its oldest labels.
void HUDEndlessPage::GrindComboMultiplier(int32_t multiplier) {
    UI* ui = UiInstance();
    if (multiplier <= 0 || !ui) return;
    const size_t labels = ui->m_GrindComboLabel.size();
    if (multiplier == 1) {
        const LocalisationManager* texts = LocalisationManager::Instance().Get();
        const engine::Color start = ui->m_ComboStartColor;
        if (kFirstRailLabel < labels) {
            if (engine::Label* label = ui->m_GrindComboLabel[kFirstRailLabel].Get()) {
                label->SetText(texts ? texts->GetLocalisation("Grind") : "Grind");
                label->SetGradient(true, glm::vec4(1), ToVec4(start));
                label->SetColour(ToVec4(start));
            }
        }
        if (GrindComboPage* page = m_GrindComboPage.Get(); page && kFirstRailLabel < page->grindCombos.size()) {
            if (page->grindCombos[kFirstRailLabel]) page->grindCombos[kFirstRailLabel]->SetActive(true);
        }
        return;
    }
    m_grindMultiplierValue = fmt::format("x{}", multiplier);
    if (m_grindPanel) UIUtil::PlayTweenGroup(m_grindPanel->GetSceneObject(), kGrindMultiplierPulse);
    if (labels == 0) return;
    // The colour moves from start to end as the multiplier nears m_ComboColorScale: with a scale
    // of 20, x5 gives 0.25, and x20 or more stays at the end colour.
    const float t = std::clamp(1.0f / ui->m_ComboColorScale * static_cast<float>(multiplier), 0.0f, 1.0f);
    ColourComboLabel(static_cast<size_t>(m_GrindComboSide), m_grindMultiplierValue, t);
    m_GrindComboSide = static_cast<int32_t>((static_cast<size_t>(m_GrindComboSide) + 1) % labels);
    if (multiplier % kCoolWordEvery != 0) return;

    int32_t word = 0;
    // Draws again until the word differs from the previous one. m_RandLast starts at -1, so the
    // first draw is accepted.
    do {
        word = engine::Random::Global().Range(1, kCoolWords + 1);
    } while (word == m_RandLast);
    m_RandLast = word;
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    const std::string key = fmt::format("CoolWord{}", word);
    const std::string coolWord = texts ? engine::TextCase::ToUpper(texts->GetLocalisation(key), texts->Locale()) : key;
    ColourComboLabel(static_cast<size_t>(m_GrindComboSide), coolWord, t);
    m_GrindComboSide = static_cast<int32_t>((static_cast<size_t>(m_GrindComboSide) + 1) % labels);
}

// A progress of 0.5 puts the needle at 24 + 45 = 69 degrees. Exactly 0.25 still shows the normal
// colour. Only the needle clamps progress; the fill gets it as passed.
void HUDEndlessPage::GrindManualProgress(float progress) {
    if (engine::Sprite* meter = GetSprite("ManagedSprite GrindManual")) {
        meter->SetFillAmount(progress);
        meter->SetColour(progress < kManualUrgent ? m_grindManualColourUrgent : m_grindManualColour);
    }
    if (m_tickerWiggle) {
        const float angle = std::min(kNeedleEmpty + kNeedleTurn * std::clamp(progress, 0.0f, 1.0f), kNeedleFull);
        m_tickerWiggle->SetLocalRotation(engine::Quaternions::Euler(0, 0, angle));
    }
}

// `fail` only picks the closing animation. The total is banked or dropped later, in
// GrindSuccessAnimEnd or GrindFailAnimEnd.
void HUDEndlessPage::GrindComboEnd(bool fail) {
    if (m_grindPanel) {
        UIUtil::PlayTweenGroup(m_grindPanel->GetSceneObject(), fail ? kGrindAnimOutFail : kGrindAnimOut);
    }
    GrindEnd();
    PlaySlide(m_FriendChaseAnchor.Get(), false, kFriendChaseReturnDelay);
}

// Reverses the right grid's slide from GrindComboStart, which GrindComboEnd leaves in place.
void HUDEndlessPage::GrindComboMeterOffScreenCallback() {
    if (m_rightGrid) PlaySlide(&m_rightGrid->GetSceneObject(), false);
}

void HUDEndlessPage::GrindSuccessAnimEnd() {
    // The total as shown: a carrier still in flight starts the next combo's total.
    if (UI* ui = UiInstance()) ui->AddScore(_grindScoreUpdater.GetCurrentValue());
    // Must follow AddScore, which reads the value that this clears.
    _grindScoreUpdater.Reset();
    m_grindMultiplierValue = "x1";
    SetTotalGrindLabel(_grindScoreUpdater.GetCurrentValue());
    if (engine::Label* score = GetLabel("ManagedLabel HUDScore")) {
        UIUtil::PlayTweenGroup(score->GetSceneObject(), kGrindAnimIn);
    }
}

// Resets the total without AddScore, so the points of a failed combo never reach the run score.
void HUDEndlessPage::GrindFailAnimEnd() {
    _grindScoreUpdater.Reset();
    m_grindMultiplierValue = "x1";
    SetTotalGrindLabel(_grindScoreUpdater.GetCurrentValue());
}

// Adds to the combo's total only; the run score receives it in GrindSuccessAnimEnd.
void HUDEndlessPage::QueueGrindScore(int32_t subScore) {
    _grindScoreUpdater.IncrementScore(subScore);
    if (m_grindPanel) UIUtil::PlayTweenGroup(m_grindPanel->GetSceneObject(), kGrindScorePulse);
}

// Goes straight to the run score, so these points survive a failed combo.
void HUDEndlessPage::QueueSpotScore(int32_t subScore) {
    if (UI* ui = UiInstance()) ui->AddScore(subScore);
}

void HUDEndlessPage::SpawnSubScore(int32_t score) {
    if (!_grindScoreCurrent) return;
    // With every carrier in flight the points are scored at once, unseen: a carrier only shows them.
    if (_subScoreCarrierPool && _subScoreCarrierPool->freeInstances() == 0) {
        QueueSpotScore(score);
        return;
    }
    if (GrindScoreCarrier* carrier = SpawnCarrier(_subScoreCarrierPool.get(), score)) carrier->SpotScore();
}

}  // namespace game
