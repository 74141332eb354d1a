// Casts among the colliders of a stretch of track: they must cost at most 5 us and allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Both the number of colliders and the length of the track in metres, because collider i stands at
// z = i. RunQuery relies on this when it wraps z.
constexpr int kColliders = 300;
constexpr float kLaneWidth = 3;

/// 300 colliders of every kind over 300 m of three lanes, some of them triggers, some above the lanes.
void BuildTrack() {
    for (int i = 0; i < kColliders; ++i) {
        Ref<SceneObject> object = SceneObject::Create("Obstacle");
        // Layers run from 8 to 17, with 30 colliders on each.
        object->SetLayer(8 + i % 10);
        const float lane = static_cast<float>(i % 3 - 1) * kLaneWidth;
        // Every fourth collider is lifted by 2. For i = 4 the lane is (4 % 3 - 1) * 3 = 0, so it
        // stands at (0, 2, 4).
        object->GetTransform().SetPosition({lane, static_cast<float>(i % 4 == 0) * 2, static_cast<float>(i)});
        switch (i % 3) {
            case 0:
                object->AddComponent<BoxCollider>()->SetSize({2, 1, 0.5f});
                break;
            case 1:
                object->AddComponent<SphereCollider>();
                break;
            default:
                // This case has i % 3 == 2, so the even ones are i = 2, 8, 14 and so on: 50 of the
                // 100 capsules are triggers.
                object->AddComponent<CapsuleCollider>()->SetTrigger(i % 2 == 0);
                break;
        }
    }
}

// The shared harness: it builds the track, warms up, then times one query per pass at a place that
// moves along the track.
template <class Query>
void RunQuery(benchmark::State& state, bool movePlayer, Query query) {
    World world(WorldOptions{.withSystems = true});
    BuildTrack();
    Ref<SceneObject> player = SceneObject::Create("Player");
    world.Step(1.0f / 60);
    PhysicsWorld& physics = PhysicsWorld::Get();
    std::vector<RaycastHit> hits;
    float z = 0;
    // The same hits vector serves every query, so its storage can grow here, before the count is
    // taken. The loop leaves z at 50.
    for (int warm = 0; warm < 100; ++warm) query(physics, hits, z += 0.5f);
    const int64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) {
        // The test comes before the step, so z reaches 300.5 and then returns to 0. One lap is 602
        // places, half a metre apart.
        z = z > kColliders ? 0 : z + 0.5f;
        if (movePlayer) player->GetTransform().SetPosition({0, 0, z});  // every collider is checked again
        benchmark::DoNotOptimize(query(physics, hits, z));
    }
    // A total over all passes, not an average, so even a single allocation shows as 1.
    state.counters["allocations"] = static_cast<double>(engine::AllocationCounter::Count() - before);
}

// With radius 0.28 around the points at 0.3 and 0.7, the capsule spans y from 0.02 to 0.98. It is
// swept 0.25 m forward in the middle lane.
size_t ObstacleCapsule(PhysicsWorld& physics, std::vector<RaycastHit>& hits, float z) {
    return physics.CapsuleCastAll({0, 0.3f, z}, {0, 0.7f, z}, 0.28f, {0, 0, 1}, 0.25f, hits, 150784u);
}
// The sphere's lowest point goes from 2.72 down to -0.3, so the sweep passes through y = 0.
size_t FloorSweep(PhysicsWorld& physics, std::vector<RaycastHit>& hits, float z) {
    return physics.SphereCastAll({0, 3, z}, 0.28f, {0, -1, 0}, 3.02f, hits, 3328u);
}
// Looks along the lane at x = 3, where the capsules stand. The hits vector is unused and is there
// only to match the signature that RunQuery calls.
size_t LongRay(PhysicsWorld& physics, std::vector<RaycastHit>& hits, float z) {
    RaycastHit hit;
    return physics.Raycast({kLaneWidth, 0.1f, z}, {0, 0, 1}, 50, hit) ? 1 : 0;
}

void CapsuleCastAll(benchmark::State& state) {
    RunQuery(state, false, ObstacleCapsule);
}
// Differs from CapsuleCastAll only in moving the player before each cast. The difference between
// the two results includes the SetPosition call itself.
void CapsuleCastAllAfterAMove(benchmark::State& state) {
    RunQuery(state, true, ObstacleCapsule);
}
void SphereCastAll(benchmark::State& state) {
    RunQuery(state, false, FloorSweep);
}
void Raycast(benchmark::State& state) {
    RunQuery(state, false, LongRay);
}

}  // namespace

BENCHMARK(CapsuleCastAll);
BENCHMARK(CapsuleCastAllAfterAMove);
BENCHMARK(SphereCastAll);
BENCHMARK(Raycast);
