/*
 * Builds an effect name from the active theme's prefix and the marker's transition kind, then has
 * the effects manager play it.
 */
#include "ui/components/RenderTransition.h"

#include "engine/reflect/Enum.h"
#include "run/environment/EffectsManager.h"
#include "run/flow/GameController.h"

namespace game {

// These names become the endings of effect names, so renaming a value changes which effect is
// asked for.
DESCRIBE_ENUM(RenderTransition::eTransition, Day, Night, RoadTransition, DayBridge, NightBridge);

DESCRIBE(RenderTransition, engine::Component) {
    FIELD(m_TransitionTheme);
    FIELD(m_TransitionData);
    METHOD(TriggerTransition);
}

void RenderTransition::TriggerTransition() {
    EffectsManager* effects = EffectsManager::Instance().Get();
    const GameController* game = GameController::Instance().Get();
    const ThemeData* theme = game ? game->GetActiveThemeData() : nullptr;
    if (!effects || !theme) return;
    m_ZoneName.assign(theme->transitionEffectsPrefix).append(engine::EnumToString(m_TransitionTheme));
    effects->DoEffect(m_ZoneName, &m_TransitionData, true);
}

}  // namespace game
