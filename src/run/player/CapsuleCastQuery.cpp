#include "run/player/CapsuleCastQuery.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Describe.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(CapsuleCastQuery, engine::Component) {
    FIELD(startColor);
    FIELD(endColor);
}

bool CapsuleCastQuery::Cast(const glm::vec3& pPoint1, const glm::vec3& pPoint2, float pRadius,
                            const glm::vec3& pDirection, engine::RaycastHit& pHitInfo, float pDistance,
                            uint32_t pLayerMask) {
    hit = engine::PhysicsWorld::Get().CapsuleCast(pPoint1, pPoint2, pRadius, pDirection, pDistance, pHitInfo,
                                                  pLayerMask);
    hitList.clear();
    if (hit) hitList.push_back(pHitInfo);
    Record(pPoint1, pPoint2, pRadius, pDirection, pDistance, pLayerMask);
    return hit;
}

const std::vector<engine::RaycastHit>& CapsuleCastQuery::CastAll(const glm::vec3& pPoint1, const glm::vec3& pPoint2,
                                                                 float pRadius, const glm::vec3& pDirection,
                                                                 float pDistance, uint32_t pLayerMask) {
    engine::PhysicsWorld::Get().CapsuleCastAll(pPoint1, pPoint2, pRadius, pDirection, pDistance, hitList, pLayerMask);
    hit = !hitList.empty();
    Record(pPoint1, pPoint2, pRadius, pDirection, pDistance, pLayerMask);
    return hitList;
}

void CapsuleCastQuery::Record(const glm::vec3& pPoint1, const glm::vec3& pPoint2, float pRadius,
                              const glm::vec3& pDirection, float pDistance, uint32_t pLayerMask) {
    fixedTime = engine::Time::Now();
    realTime = engine::Time::RealtimeSinceStartup();
    frame = engine::Time::FrameCount();
    point1 = pPoint1;
    point2 = pPoint2;
    radius = pRadius;
    direction = pDirection;
    distance = pDistance;
    layerMask = pLayerMask;
}

}  // namespace game
