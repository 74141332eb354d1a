/*
 * Drives the alpha of a full-screen cover panel from a cutscene's timeline. `Setup` shows and
 * tints the panel on first need, updates set its alpha from the curve, and ending, stopping or
 * undoing hides it.
 */
#include "ui/components/SequencerFadeScreenEvent.h"

#include <algorithm>

#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
constexpr std::string_view kCoverPanel = "CutsceneFlash";
constexpr std::string_view kCoverSprite = "ManagedSprite CutsceneFlash";
}  // namespace

DESCRIBE(SequencerFadeScreenEvent, engine::TimelineEvent) {
    FIELD(fadeCurve);
    FIELD(fadeColour);
}

void SequencerFadeScreenEvent::Setup() {
    // A held panel means the cover is already up, so the colour is applied once per showing;
    // `Hide` drops the reference to let the next showing tint it again.
    if (m_FadePanel) return;
    UI* ui = UI::Instance().Get();
    if (!ui) return;
    m_FadePanel = engine::Ref<engine::Panel>(ui->DisplayPanel(kCoverPanel, true));
    if (engine::Sprite* cover = ui->GetSprite(kCoverSprite)) {
        cover->SetColour({fadeColour.r, fadeColour.g, fadeColour.b, fadeColour.a});
    }
}

void SequencerFadeScreenEvent::SetAlpha(float alpha) {
    if (engine::Panel* panel = m_FadePanel.Get()) panel->SetAlpha(alpha);
}

void SequencerFadeScreenEvent::Hide() {
    if (UI* ui = UI::Instance().Get()) ui->DisplayPanel(kCoverPanel, false);
    m_FadePanel = {};
}

void SequencerFadeScreenEvent::OnFire(engine::Cutscene& cutscene) {
    Setup();
    SetAlpha(0);
}

void SequencerFadeScreenEvent::OnUpdate(engine::Cutscene& cutscene, float elapsed) {
    Setup();
    currentCurveSampleTime = elapsed;
    // A curve may overshoot between its keys, so the result is held to the range of an alpha.
    SetAlpha(std::clamp(fadeCurve.Evaluate(elapsed), 0.0f, 1.0f));
}

void SequencerFadeScreenEvent::OnEnd(engine::Cutscene& cutscene) {
    Hide();
}

// Stopped or rewound: whatever the curve reached, the cover goes.
void SequencerFadeScreenEvent::Clear() {
    // Fetches the panel even if the event never fired, so that its alpha is zeroed before it is
    // hidden.
    Setup();
    currentCurveSampleTime = 0;
    SetAlpha(0);
    Hide();
}

}  // namespace game
