#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

/// On the camera rig: keeps the run's camera out of the obstacles. Where the place that the behaviours want
/// would take the camera into an obstacle's box, the camera stops at the face it came to: over the top when it came
/// from above, at the side it came from when it swung across, by the shortest way out when it met the box head on.
/// Once the box has gone by, the camera eases back onto the wanted place instead of jumping to it.
class CameraKeepOut final : public engine::Component {
    DESCRIBED(CameraKeepOut);

public:
    /// Where the camera goes this frame: `wanted`, held out of every box, `deltaTime` seconds after the last call.
    glm::vec3 Apply(const glm::vec3& wanted, float deltaTime);
    /// Forgets the last place and any hold: the next call starts afresh.
    void Reset();
    /// How far the camera is held off the wanted place now, metres.
    const glm::vec3& Offset() const { return m_Offset; }

    float m_Radius = 0.45f;  // metres kept off a box's faces: the near plane with its corners, and a little more
    uint32_t m_LayerMask = 0;
    float m_EaseTime = 0.15f;  // seconds in which a hold that is no longer needed falls to about a third

private:
    /// Moves `place` out of the obstacle's box (the bounds of its solid, for a round one), along the way that
    /// `previous` came from; false when it was not inside.
    bool PushOut(const engine::Collider& obstacle, const glm::vec3& previous, glm::vec3& place) const;

    glm::vec3 m_Offset{0};
    glm::vec3 m_Last{0};        // where the camera went at the last call
    glm::vec3 m_LastWanted{0};  // and where it was wanted
    bool m_Placed = false;
    std::vector<engine::Collider*> m_Found;
};

}  // namespace game
