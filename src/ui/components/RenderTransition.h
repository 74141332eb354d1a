#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "spline/effects/TransitionData.h"

namespace game {

/// A track marker that starts the active theme's transition effect of its kind when the player passes it.
class RenderTransition final : public engine::Component {
    DESCRIBED(RenderTransition);

public:
    enum class eTransition { Day, Night, RoadTransition, DayBridge, NightBridge };

    /// Called on the marker's object when the player's collision touches it.
    void TriggerTransition();

private:
    eTransition m_TransitionTheme = eTransition::Day;
    TransitionData m_TransitionData;
    std::string m_ZoneName;  // the effect's name, spelled out in place at each pass
};

}  // namespace game
