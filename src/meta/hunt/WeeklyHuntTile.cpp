/*
 * Fills one week's tile of the hunt page as a past, current or future week. Each form starts with
 * InitCommon for the panel colour, week text and prize, then sets the fade and the bar, and ends
 * in SetProgress, which picks the progress text and the bar's colour. Authored references are
 * checked before use, so a tile that lacks a widget still fills the rest.
 */
#include "meta/hunt/WeeklyHuntTile.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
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

// Switches the widget's whole scene object, not just the component; a null widget is ignored.
void Show(engine::Component* widget, bool shown) {
    if (widget) widget->GetSceneObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* shown = label.Get()) shown->SetText(text);
}

constexpr float kPrizeGap = 4;  // units between the prize's icon and its count

/// The icon and the count, whose pivot is its left end, stand side by side as one row centred on the tile, so a
/// long count ("x1 500" where thousands are grouped with a space) moves the icon aside instead of running into it.
void CentrePrizeRow(engine::Sprite& icon, engine::Label& count) {
    // With an icon 40 wide and a count 56 wide, the row is 40 + 4 + 56 = 100 long and starts at
    // -50. The icon's centre goes to -30 and the count's left end to -6, so the text ends at 50.
    const float iconWidth = static_cast<float>(icon.GetWidth());
    const float rowStart = std::round(-(iconWidth + kPrizeGap + count.GetPrintedSizeOfText().x) / 2);
    engine::Transform& iconTransform = icon.GetTransform();
    engine::Transform& countTransform = count.GetTransform();
    const glm::vec3 iconAt = iconTransform.GetLocalPosition();
    const glm::vec3 countAt = countTransform.GetLocalPosition();
    // Only x moves; the authored height and depth are kept.
    iconTransform.SetLocalPosition({rowStart + iconWidth / 2, iconAt.y, iconAt.z});
    countTransform.SetLocalPosition({rowStart + iconWidth + kPrizeGap, countAt.y, countAt.z});
}

}  // namespace

void WeeklyHuntTile::InitCommon(int32_t week, bool current, std::string_view prizeSprite, int32_t prizeCount) {
    Paint(m_PanelColour, current ? m_HighlightColour : m_NormalColour);
    const std::string weekText = LocalisationManager::Text(fmt::format("Week_{}", week));
    SetText(m_WeekLabelActive, weekText);
    SetText(m_WeekLabelInactive, weekText);
    // The two week labels hold the same text, and exactly one of them is switched on.
    Show(m_WeekLabelActive.Get(), current);
    Show(m_WeekLabelInactive.Get(), !current);
    Show(m_TimeRemainingLabel.Get(), current);
    if (engine::Sprite* sprite = m_PrizeSprite.Get()) {
        if (const UI* ui = UI::Instance().Get()) {
            // The UI singleton sets the sprite when there is one; otherwise the name goes straight
            // to the sprite.
            ui->SetSprite(sprite, prizeSprite);
        } else {
            sprite->SetSpriteName(prizeSprite);
        }
    }
    SetText(m_PrizeLabel, "x" + LocalisationManager::Number(prizeCount));
    // The row is laid out last because it measures the icon and the printed count, which must
    // already be set.
    if (engine::Sprite* icon = m_PrizeSprite.Get()) {
        if (engine::Label* count = m_PrizeLabel.Get()) CentrePrizeRow(*icon, *count);
    }
}

// The two texts exclude each other: a non-empty primary hides the secondary, and an empty primary
// shows it. The views may point to temporaries of the caller, so they must not be kept after the
// call.
void WeeklyHuntTile::SetProgress(std::string_view primary, std::string_view secondary, const engine::Color& colour) {
    SetText(m_PrimaryProgressLabel, primary);
    SetText(m_SecondaryProgressLabel, secondary);
    Show(m_PrimaryProgressLabel.Get(), !primary.empty());
    Show(m_SecondaryProgressLabel.Get(), primary.empty());
    Paint(m_ProgressBarColour, colour);
}

void WeeklyHuntTile::InitAsPast(int32_t week, bool complete, std::string_view prizeSprite, int32_t prizeCount) {
    InitCommon(week, false, prizeSprite, prizeCount);
    Show(m_FadeSprite.Get(), false);
    // The bar is full for a failed week as well, so the colour and the text tell the two results
    // apart. The 0 is the fill time, which sets the bar at once.
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) bar->SetValue(1, 0);
    SetProgress({}, complete ? LocalisationManager::Text("Complete") : std::string(),
                complete ? m_CompleteProgColour : m_FailedProgColour);
}

void WeeklyHuntTile::InitAsCurrent(int32_t week, int32_t current, int32_t target, std::string_view prizeSprite,
                                   int32_t prizeCount) {
    InitCommon(week, true, prizeSprite, prizeCount);
    Show(m_FadeSprite.Get(), false);
    // 30 of 40 gives 0.75. A target of zero or less counts as full, which also keeps the division
    // from running on zero.
    const float progress = target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 1.0f;
    ClippedProgressBar* bar = m_ProgressBar.Get();
    if (bar && bar->value() >= 1) {
        bar->SetValue(progress, 0);
        SetProgress({}, LocalisationManager::Text("Complete"), m_CompleteProgColour);
        return;
    }
    if (bar) {
        // Emptied at once first, so that the timed fill runs up from zero.
        bar->SetValue(0, 0);
        bar->SetValue(progress, kFillSeconds);
    }
    SetProgress(fmt::format("{} / {}", LocalisationManager::Number(current), LocalisationManager::Number(target)), {},
                m_ActiveProgColour);
}

void WeeklyHuntTile::InitAsFuture(int32_t week, int32_t target, std::string_view prizeSprite, int32_t prizeCount) {
    InitCommon(week, false, prizeSprite, prizeCount);
    Show(m_FadeSprite.Get(), true);
    if (ClippedProgressBar* bar = m_ProgressBar.Get()) bar->SetValue(0, 0);
    // The empty primary makes the collect text, with the week's target in it, the one that shows.
    SetProgress({}, LocalisationManager::FormatText("WeeklyHuntCollect", target), m_NormalColour);
}

// Null when the label is not authored, so callers must check it.
engine::Label* WeeklyHuntTile::TimeLabel() const {
    return m_TimeRemainingLabel.Get();
}

}  // namespace game
