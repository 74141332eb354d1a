#include "ui/components/RenderTransition.h"

#include "engine/reflect/Enum.h"

namespace game {

DESCRIBE_ENUM(RenderTransition::eTransition, Day, Night, RoadTransition, DayBridge, NightBridge);

DESCRIBE(RenderTransition, engine::Component) {
    FIELD(m_TransitionTheme);
    METHOD(TriggerTransition);
}

void RenderTransition::TriggerTransition() {
    // TODO(run): EffectsManager::DoEffect(the active theme's transitionEffectsPrefix + the name of
    // m_TransitionTheme, m_TransitionData, true).
}

}  // namespace game
