/*
 * Declares the tile that shows one week of the hunt. Its owner calls one of the three InitAs
 * methods to fill it, and these share the private helpers for what all weeks have in common.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class Sprite;
class Widget;
}  // namespace engine

namespace game {

class ClippedProgressBar;

/// One week of the hunt page: its label, prize, progress and, for the current week, the time left.
class WeeklyHuntTile : public engine::Component {
    DESCRIBED(WeeklyHuntTile);

public:
    /// Seconds that the current week's bar takes to fill.
    static constexpr float kFillSeconds = 1.5f;

    void InitAsPast(int32_t week, bool complete, std::string_view prizeSprite, int32_t prizeCount);
    // The bar shows current / target, and a target of zero or less counts as full.
    void InitAsCurrent(int32_t week, int32_t current, int32_t target, std::string_view prizeSprite, int32_t prizeCount);
    void InitAsFuture(int32_t week, int32_t target, std::string_view prizeSprite, int32_t prizeCount);
    // The label is visible only after InitAsCurrent; the tile itself never writes its text.
    engine::Label* TimeLabel() const;

    // Authored.
    engine::Ref<engine::Label> m_WeekLabelInactive;
    engine::Ref<engine::Label> m_WeekLabelActive;
    engine::Ref<engine::Label> m_TimeRemainingLabel;
    engine::Ref<engine::Label> m_PrizeLabel;
    engine::Ref<engine::Label> m_PrimaryProgressLabel;
    // Shown only while the primary label's text is empty.
    engine::Ref<engine::Label> m_SecondaryProgressLabel;
    // Covers a future week only; the other two forms hide it.
    engine::Ref<engine::Sprite> m_FadeSprite;
    engine::Ref<engine::Sprite> m_PrizeSprite;
    engine::Ref<engine::Widget> m_PanelColour;
    engine::Ref<engine::Widget> m_ProgressBarColour;
    engine::Ref<ClippedProgressBar> m_ProgressBar;
    // Panel colour of past and future weeks, and also the bar colour of a future week.
    engine::Color m_NormalColour{1, 1, 1, 1};
    // Panel colour of the current week.
    engine::Color m_HighlightColour{1, 0.85f, 0.4f, 1};
    engine::Color m_CompleteProgColour{0.3f, 0.8f, 0.3f, 1};
    engine::Color m_ActiveProgColour{1, 0.6f, 0.1f, 1};
    engine::Color m_FailedProgColour{0.6f, 0.6f, 0.6f, 1};

private:
    void InitCommon(int32_t week, bool current, std::string_view prizeSprite, int32_t prizeCount);
    void SetProgress(std::string_view primary, std::string_view secondary, const engine::Color& colour);
};

}  // namespace game
