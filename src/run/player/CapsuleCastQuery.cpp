/*
 * Passes capsule casts to the physics world and keeps the latest query with its hits, so that
 * DrawGizmos can show it afterwards. Cast and CastAll write to the same fields, so each call
 * replaces the record of the one before, whichever kind it was.
 */
#include "run/player/CapsuleCastQuery.h"

#include <algorithm>

#include "core/debug/PhysicsDebugger.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Gizmos.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(CapsuleCastQuery, engine::Component) {
    FIELD(startColor);
    FIELD(endColor);
}

bool CapsuleCastQuery::Cast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                            engine::RaycastHit& hitInfo, float distance, uint32_t layerMask) {
    hit = engine::PhysicsWorld::Get().CapsuleCast(point1, point2, radius, direction, distance, hitInfo, layerMask);
    hitList.clear();
    // The single hit goes into the list too, so DrawGizmos treats both kinds of cast alike. A miss
    // leaves the list empty.
    if (hit) hitList.push_back(hitInfo);
    Record(point1, point2, radius, direction, distance, layerMask);
    return hit;
}

// The returned reference is the member list itself: the next cast on this object overwrites it, so
// copy hits that must last longer.
const std::vector<engine::RaycastHit>& CapsuleCastQuery::CastAll(const glm::vec3& point1, const glm::vec3& point2,
                                                                 float radius, const glm::vec3& direction,
                                                                 float distance, uint32_t layerMask) {
    engine::PhysicsWorld::Get().CapsuleCastAll(point1, point2, radius, direction, distance, hitList, layerMask);
    hit = !hitList.empty();
    Record(point1, point2, radius, direction, distance, layerMask);
    return hitList;
}

void CapsuleCastQuery::Record(const glm::vec3& point1, const glm::vec3& point2, float radius,
                              const glm::vec3& direction, float distance, uint32_t layerMask) {
    fixedTime = engine::Time::Now();
    realTime = engine::Time::RealtimeSinceStartup();
    frame = engine::Time::FrameCount();
    // The parameters hide the fields of the same name, hence the explicit this.
    this->point1 = point1;
    this->point2 = point2;
    this->radius = radius;
    this->direction = direction;
    this->distance = distance;
    this->layerMask = layerMask;
}

namespace {
/// Metres of a hit's normal ray.
constexpr float kNormalLength = 3;
const engine::Color kHitStart{0.3f, 0, 0, 1};
const engine::Color kHitEnd{1, 0, 0, 1};

glm::vec4 ToVec(const engine::Color& color) {
    return {color.r, color.g, color.b, color.a};
}
}  // namespace

void CapsuleCastQuery::DrawCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                   const engine::Color& color) {
    engine::Gizmos::SetColor(ToVec(color));
    PhysicsDebugger::DrawCapsuleGizmo(point1, point2, radius);
}

void CapsuleCastQuery::DrawGizmos() const {
    // A hit replaces both configured colours with dark and bright red.
    const engine::Color start = hit ? kHitStart : startColor;
    const engine::Color end = hit ? kHitEnd : endColor;
    // The gizmo colour is shared drawing state, so it is put back at the end.
    const glm::vec4 previous = engine::Gizmos::GetColor();
    DrawCapsule(point1, point2, radius, start);
    // About one step per radius of travel and at least one: 10 m with a radius of 0.5 gives 20.
    const int steps = std::max(1, engine::Mathf::RoundToInt(distance / radius));
    // Matches the cast's length only if the direction has unit length.
    const glm::vec3 sweep = direction * distance;
    for (int i = 0; i < steps; ++i) {
        const float from = static_cast<float>(i) / static_cast<float>(steps);
        const float to = static_cast<float>(i + 1) / static_cast<float>(steps);
        // Shaded by the segment's far end, so the last segment has the full end colour; of four,
        // the first is a quarter of the way.
        engine::Gizmos::SetColor(glm::mix(ToVec(start), ToVec(end), to));
        engine::Gizmos::DrawLine(point1 + sweep * from, point1 + sweep * to);
        engine::Gizmos::DrawLine(point2 + sweep * from, point2 + sweep * to);
    }
    DrawCapsule(point1 + sweep, point2 + sweep, radius, end);
    if (hit) {
        engine::Gizmos::SetColor(ToVec(kHitEnd));
        for (const engine::RaycastHit& each : hitList) {
            engine::Gizmos::DrawRay(each.point, each.normal * kNormalLength);
            engine::Gizmos::DrawWireSphere(each.point, radius / 2);
        }
    }
    engine::Gizmos::SetColor(previous);
}

}  // namespace game
