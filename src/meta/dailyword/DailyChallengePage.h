#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class DailyWordDisplay;

/// The daily challenge page: today's word with its collected letters, the five-day calendar of prizes and the
/// time left until the word expires.
class DailyChallengePage final : public engine::Component {
    DESCRIBED(DailyChallengePage);

public:
    static constexpr int kDays = 5;
    static constexpr float kWordDelay = 0.5f;  // seconds before the letters replay

    void OnEnabled() override;
    void OnFrame() override;

    /// Rebuilds the page from the daily word's state.
    void SetupDailyChallengeMenu();

    engine::Ref<engine::SceneObject> m_wordActive;
    engine::Ref<engine::SceneObject> m_wordComplete;
    engine::Ref<DailyWordDisplay> m_WordDisplay;
    bool m_SetWordDisplay = true;
    engine::Ref<engine::Label> m_MenuTimer;
    engine::Ref<engine::SceneObject> m_Unavailable;
    engine::Color m_CurrentDayColour;
    engine::Color m_RegularDayColour;

private:
    void SetupDays();

    bool m_RepositionWord = false;
};

}  // namespace game
