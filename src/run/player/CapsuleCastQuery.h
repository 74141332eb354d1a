#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace game {

/// Runs one capsule cast and keeps what it asked and found, for the physics debug view.
class CapsuleCastQuery final : public engine::Component {
    DESCRIBED(CapsuleCastQuery);

public:
    /// The first hit into `hitInfo`.
    bool Cast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
              engine::RaycastHit& hitInfo, float distance, uint32_t layerMask);
    const std::vector<engine::RaycastHit>& CastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                   const glm::vec3& direction, float distance, uint32_t layerMask);

    /// The recorded query as debug lines: the capsule at its start, the sweep in steps shading from the start colour
    /// to the end colour, the capsule at its end, and each hit's normal and point.
    void DrawGizmos() const;

    float fixedTime = 0;  ///< seconds
    float realTime = 0;   ///< seconds since start-up
    int32_t frame = 0;
    glm::vec3 point1{0};
    glm::vec3 point2{0};
    float radius = 0;
    glm::vec3 direction{0};
    bool hit = false;
    std::vector<engine::RaycastHit> hitList;
    float distance = 0;
    uint32_t layerMask = 0;
    engine::Color startColor{0, 0, 1, 1};
    engine::Color endColor{0, 1, 0, 1};

private:
    static void DrawCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius, const engine::Color& color);
    void Record(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                float distance, uint32_t layerMask);
};

}  // namespace game
