#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class CapsuleCastQuery;

/// Keeps the latest capsule casts in a ring of query objects so that they can be drawn as gizmos: handed-out
/// queries hang under "Active Queries", the rest under the inactive "Inactive Queries".
class PhysicsDebugger final : public engine::Component {
    DESCRIBED(PhysicsDebugger);

public:
    void OnCreated() override;

    /// Resizes the ring to `n` queries, keeping the first ones, and starts it empty.
    void SetMaxQueries(int32_t n);
    /// The next query of the ring, named after the frame; past the ring the oldest is reused.
    CapsuleCastQuery* GetNextQuery();
    /// The i-th query counted from the oldest one recorded; none while the ring is empty.
    CapsuleCastQuery* GetQuery(int32_t i) const;
    /// Moves every query back under "Inactive Queries" and starts the ring empty.
    void ClearQueries();

    // The engine's casts; nothing is recorded.
    static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                            engine::RaycastHit& hit, float distance, uint32_t layerMask);
    static std::vector<engine::RaycastHit> CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2,
                                                          float radius, const glm::vec3& direction, float distance,
                                                          uint32_t layerMask);

    /// Wire spheres of the radius at both points and a line between them.
    static void DrawCapsuleGizmo(const glm::vec3& point1, const glm::vec3& point2, float radius);
    /// A cast set up in code to try by hand; none is set up.
    void TestCast();

    int32_t maxQueryCount() const { return _maxQueryCount; }

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> activeQueries;
    engine::Ref<engine::Transform> inactiveQueries;
    int32_t queryPos = 0;
    int32_t queryCount = 0;
    // Authored.
    int32_t _maxQueryCount = 4;
    bool enableHistory = true;
    std::vector<engine::Ref<CapsuleCastQuery>> queries;
};

}  // namespace game
