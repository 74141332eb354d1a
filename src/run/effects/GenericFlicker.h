#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

/// After a delay, toggles its target a number of times, one toggle per interval, then waits again.
class GenericFlicker final : public engine::Component {
    DESCRIBED(GenericFlicker);

public:
    enum class State { Waiting, Flickering };

    void OnFrame() override;

    float _flickerDelayTime = 0;   // seconds
    float _flickerToggleTime = 0;  // seconds
    int32_t _flickerToggleCount = 0;
    engine::Ref<engine::SceneObject> _target;

private:
    State m_State = State::Waiting;
    float m_Timer = 0;
    int32_t m_Counter = 0;
};

}  // namespace game
