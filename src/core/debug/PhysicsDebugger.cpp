/*
 * Keeps a fixed number of query objects in a ring and reuses them by changing their parent.
 * GetNextQuery hands out the slot at queryPos and moves on, and GetQuery goes back from queryPos
 * by queryCount to find the oldest. OnCreated has to run first, because it makes the holders that
 * the queries are moved under. The static casts go straight to the physics world and leave the
 * ring alone.
 */
#include "core/debug/PhysicsDebugger.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/player/CapsuleCastQuery.h"

namespace game {

DESCRIBE(PhysicsDebugger, engine::Component) {
    FIELD(_maxQueryCount);
    FIELD(enableHistory);
}

namespace {
engine::Ref<engine::Transform> MakeHolder(engine::SceneObject& parent, std::string_view name) {
    engine::Ref<engine::SceneObject> holder =
        engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&parent));
    return engine::Ref<engine::Transform>(&holder->GetTransform());
}

// Does nothing when the query or the holder is empty, so callers can pass slots unchecked.
void MoveUnder(CapsuleCastQuery* query, const engine::Ref<engine::Transform>& holder) {
    if (query && holder) query->GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&holder->GetSceneObject()));
}
}  // namespace

void PhysicsDebugger::OnCreated() {
    _transform = engine::Ref<engine::Transform>(&GetTransform());
    queryPos = 0;
    queryCount = 0;
    activeQueries = MakeHolder(GetSceneObject(), "Active Queries");
    inactiveQueries = MakeHolder(GetSceneObject(), "Inactive Queries");
    // The holder itself is switched off, so parking a query takes no more than a change of parent.
    inactiveQueries->GetSceneObject().SetActive(false);
    queries.clear();
    // Comes after the holders are made: with no inactive holder, MoveUnder would leave the new
    // queries where they were created.
    SetMaxQueries(_maxQueryCount);
}

void PhysicsDebugger::SetMaxQueries(int32_t n) {
    // A negative count is taken as 0, after which GetNextQuery and GetQuery return null.
    const size_t size = static_cast<size_t>(std::max(n, 0));
    // Surplus objects are destroyed before the resize drops the references through which they are
    // reached.
    for (size_t i = size; i < queries.size(); ++i) {
        if (CapsuleCastQuery* surplus = queries[i].Get()) {
            engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&surplus->GetSceneObject()));
        }
    }
    queries.resize(size);
    for (engine::Ref<CapsuleCastQuery>& slot : queries) {
        // Slots that already have a query keep it; only empty ones get a new object.
        if (!slot) slot = engine::SceneObject::Create("Query")->AddComponent<CapsuleCastQuery>();
        MoveUnder(slot.Get(), inactiveQueries);
    }
    _maxQueryCount = static_cast<int32_t>(size);
    queryPos = 0;
    queryCount = 0;
}

CapsuleCastQuery* PhysicsDebugger::GetNextQuery() {
    if (_maxQueryCount <= 0) return nullptr;
    // queryPos reaches the size only after that many calls have each raised queryCount, so the
    // count is already full here and the wrap need not raise it.
    if (queryPos >= _maxQueryCount) {
        queryPos = 0;
    } else {
        queryCount = std::min(queryCount + 1, _maxQueryCount);
    }
    CapsuleCastQuery* query = queries[static_cast<size_t>(queryPos)].Get();
    if (query) {
        MoveUnder(query, activeQueries);
        query->GetSceneObject().SetName(fmt::format("Query {}", engine::Time::FrameCount()));
    }
    // Moves on even when the slot was empty, so a missing query costs one turn and does not block
    // the ring.
    ++queryPos;
    return query;
}

// With four slots and five queries handed out, queryPos is 1 and queryCount 4: index 0 gives -3,
// which becomes slot 1, the oldest, and index 3 gives slot 0, the newest.
CapsuleCastQuery* PhysicsDebugger::GetQuery(int32_t i) const {
    if (_maxQueryCount <= 0) return nullptr;
    // Taken into 0 to size - 1 for a negative sum too.
    const int32_t slot = ((i + queryPos - queryCount) % _maxQueryCount + _maxQueryCount) % _maxQueryCount;
    return queries[static_cast<size_t>(slot)].Get();
}

void PhysicsDebugger::ClearQueries() {
    // The query objects stay in their slots, ready to be handed out again.
    for (const engine::Ref<CapsuleCastQuery>& query : queries) MoveUnder(query.Get(), inactiveQueries);
    queryPos = 0;
    queryCount = 0;
}

bool PhysicsDebugger::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                  const glm::vec3& direction, engine::RaycastHit& hit, float distance,
                                  uint32_t layerMask) {
    return engine::PhysicsWorld::Get().CapsuleCast(point1, point2, radius, direction, distance, hit, layerMask);
}

std::vector<engine::RaycastHit> PhysicsDebugger::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2,
                                                                float radius, const glm::vec3& direction,
                                                                float distance, uint32_t layerMask) {
    std::vector<engine::RaycastHit> hits;
    engine::PhysicsWorld::Get().CapsuleCastAll(point1, point2, radius, direction, distance, hits, layerMask);
    return hits;
}

void PhysicsDebugger::DrawCapsuleGizmo(const glm::vec3& point1, const glm::vec3& point2, float radius) {
    engine::Gizmos::DrawWireSphere(point1, radius);
    engine::Gizmos::DrawWireSphere(point2, radius);
    engine::Gizmos::DrawLine(point1, point2);
}

void PhysicsDebugger::TestCast() {
    engine::Log::Error("TEST not defined in code");
}

}  // namespace game
