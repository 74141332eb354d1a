#include "meta/hunt/WeeklyHuntTile.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(WeeklyHuntTile, engine::Component) {
    FIELD(m_WeekLabelInactive);
    FIELD(m_WeekLabelActive);
    FIELD(m_TimeRemainingLabel);
    FIELD(m_PrizeLabel);
    FIELD(m_PrimaryProgressLabel);
    FIELD(m_SecondaryProgressLabel);
    FIELD(m_FadeSprite);
    FIELD(m_PrizeSprite);
    FIELD(m_PanelColour);
    FIELD(m_ProgressBarColour);
    FIELD(m_ProgressBar);
    FIELD(m_NormalColour);
    FIELD(m_HighlightColour);
    FIELD(m_CompleteProgColour);
    FIELD(m_ActiveProgColour);
    FIELD(m_FailedProgColour);
}

namespace {

void Paint(const engine::Ref<engine::Widget>& widget, const engine::Color& colour) {
    if (engine::Widget* shown = widget.Get()) shown->SetColour({colour.r, colour.g, colour.b, colour.a});
}

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->GetSceneObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void WeeklyHuntTile::InitCommon(int32_t lWeek, bool lCurrent, std::string_view lPrizeSprite, int32_t lPrizeCount) {
    Paint(m_PanelColour, lCurrent ? m_HighlightColour : m_NormalColour);
    const std::string weekText = LocalisationManager::Text(fmt::format("Week_{}", lWeek));
    SetText(m_WeekLabelActive, weekText);
    SetText(m_WeekLabelInactive, weekText);
    Show(m_WeekLabelActive.Get(), lCurrent);
    Show(m_WeekLabelInactive.Get(), !lCurrent);
    Show(m_TimeRemainingLabel.Get(), lCurrent);
    if (engine::Sprite* sprite = m_PrizeSprite.Get()) {
        if (const UI* ui = UI::Instance().Get()) {
            ui->SetSprite(sprite, lPrizeSprite);
        } else {
            sprite->SetSpriteName(lPrizeSprite);
        }
    }
    SetText(m_PrizeLabel, fmt::format("x{}", lPrizeCount));
}

void WeeklyHuntTile::SetProgress(std::string_view primary, std::string_view secondary, const engine::Color& colour) {
    SetText(m_PrimaryProgressLabel, primary);
    SetText(m_SecondaryProgressLabel, secondary);
    Show(m_PrimaryProgressLabel.Get(), !primary.empty());
    Show(m_SecondaryProgressLabel.Get(), primary.empty());
    Paint(m_ProgressBarColour, colour);
}

void WeeklyHuntTile::InitAsPast(int32_t lWeek, bool lComplete, std::string_view lPrizeSprite, int32_t lPrizeCount) {
    InitCommon(lWeek, false, lPrizeSprite, lPrizeCount);
    Show(m_FadeSprite.Get(), false);
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) bar->SetValue(1, 0);
    SetProgress({}, lComplete ? LocalisationManager::Text("Complete") : std::string(),
                lComplete ? m_CompleteProgColour : m_FailedProgColour);
}

void WeeklyHuntTile::InitAsCurrent(int32_t lWeek, int32_t lCurrent, int32_t lTarget, std::string_view lPrizeSprite,
                                   int32_t lPrizeCount) {
    InitCommon(lWeek, true, lPrizeSprite, lPrizeCount);
    Show(m_FadeSprite.Get(), false);
    const float progress = lTarget > 0 ? static_cast<float>(lCurrent) / static_cast<float>(lTarget) : 1.0f;
    ClippedProgressBar* bar = m_ProgressBar.Get();
    if (bar && bar->value() >= 1) {
        bar->SetValue(progress, 0);
        SetProgress({}, LocalisationManager::Text("Complete"), m_CompleteProgColour);
        return;
    }
    if (bar) {
        bar->SetValue(0, 0);
        bar->SetValue(progress, kFillSeconds);
    }
    SetProgress(fmt::format("{} / {}", lCurrent, lTarget), {}, m_ActiveProgColour);
}

void WeeklyHuntTile::InitAsFuture(int32_t lWeek, int32_t lTarget, std::string_view lPrizeSprite, int32_t lPrizeCount) {
    InitCommon(lWeek, false, lPrizeSprite, lPrizeCount);
    Show(m_FadeSprite.Get(), true);
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) bar->SetValue(0, 0);
    SetProgress({}, LocalisationManager::FormatText("WeeklyHuntCollect", lTarget), m_NormalColour);
}

engine::Label* WeeklyHuntTile::TimeLabel() const {
    return m_TimeRemainingLabel.Get();
}

}  // namespace game
