// The player's frame with its casts, on a stretch of track with walls, rails, platforms and duck gates, changing
// lanes, jumping and ducking: at most 30 us and no allocation.
#include <benchmark/benchmark.h>

#include "core/save/User.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "run/flow/GameController.h"
#include "run/input/SwipeInterpreter.h"
#include "run/player/VrokController.h"

using namespace engine;

namespace {

// The length of the side walls. The step in PlayerFrame sends the player back 20 m before this.
constexpr float kTrackLength = 400;
constexpr float kFrame = 1.0f / 60;

// The given point is the middle of the box's bottom edge at its near end, not its centre. A gate
// of size {9, 3, 1} at z = 10 gets its transform at (0, 1.5, 10.5).
void Box(std::string_view name, std::string_view tag, int layer, glm::vec3 size, glm::vec3 bottomStart) {
    Ref<SceneObject> object = SceneObject::Create(name);
    object->SetLayer(layer);
    object->SetTag(tag);
    object->GetTransform().SetPosition(bottomStart + glm::vec3(0, size.y / 2, size.z / 2));
    object->AddComponent<BoxCollider>()->SetSize(size);
}

/// Side walls, and every 6 m a duck gate across the lanes, a rail or a low platform in one of them.
void BuildTrack() {
    // The walls are 1 m thick at x = -5 and 5, so their inner faces are at -4.5 and 4.5. The 9 m
    // duck gates fit exactly between them.
    Box("WallLeft", "Obstacle", 11, {1, 8, kTrackLength}, {-5, 0, 0});
    Box("WallRight", "Obstacle", 11, {1, 8, kTrackLength}, {5, 0, 0});
    // 400 / 6 is cut to 66 pieces, 22 of each kind, starting at z = 10, 16 and so on up to 400.
    for (int i = 0; i < static_cast<int>(kTrackLength / 6); ++i) {
        // Rails come with i % 3 == 1 and so lie in the middle lane; platforms come with 2 and lie
        // at x = 3. Gates ignore the lane.
        const float lane = static_cast<float>(i % 3 - 1) * 3;
        const float z = 10 + static_cast<float>(i) * 6;
        switch (i % 3) {
            case 0:
                // Only multiples of 3 get here, and their parity alternates: i = 0 is a DuckExit,
                // 3 a DuckEnter, 6 a DuckExit again.
                Box(i % 2 ? "DuckEnter" : "DuckExit", "Trigger_Duck", 14, {9, 3, 1}, {0, 0, z});
                break;
            case 1:
                Box("Grind:Rail", "ObstacleGrindRail", 11, {0.4f, 0.5f, 3}, {lane, 0, z});
                break;
            default:
                Box("Platform", "Untagged", 10, {2, 0.3f, 4}, {lane, 0, z});
                break;
        }
    }
}

// Fills in by hand the transforms and curves that the controller holds as public members. The
// reference returned stays good only while the player's object lives in the world.
game::VrokController& MakePlayer() {
    Ref<SceneObject> object = SceneObject::Create("Player");
    game::VrokController& player = *object->AddComponent<game::VrokController>();
    // Without a parent the new object is a root, so Collision, Floor and Teleport do not inherit
    // the player's transform.
    const auto child = [](std::string_view name, SceneObject* parent = nullptr) {
        return Ref<Transform>(&SceneObject::Create(name, Ref<SceneObject>(parent))->GetTransform());
    };
    player.m_VrokTransformRoot = Ref<Transform>(&object->GetTransform());
    player.m_VrokTransform = child("Vrok", object.Get());
    // Hangs below the object made on the line before, so m_VrokTransform has to be set first.
    player.m_VrokAnimationTransform = child("Animation", &player.m_VrokTransform->GetSceneObject());
    player.m_VrokCollisionTransform = child("Collision");
    player.m_FloorTransform = child("Floor");
    player.m_VrokTransformTeleport = child("Teleport");
    player.m_LaneChangePositionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    player.m_SwitchLaneVelocityCurve = AnimationCurve::Linear(0, 0, 1, 1);
    return player;
}

void PlayerFrame(benchmark::State& state) {
    World world(WorldOptions{.withSystems = true});
    SceneObject::Create("Store")->AddComponent<game::User>();
    game::GameController& game = *SceneObject::Create("Game")->AddComponent<game::GameController>();
    SceneObject::Create("Input")->AddComponent<game::SwipeInterpreter>();
    game::VrokController& player = MakePlayer();
    BuildTrack();
    // One step with everything in place comes before the calls that take the game from the menu
    // into an endless run.
    world.Step(kFrame);
    game.tutorialComplete(true);
    game.MainMenu();
    player.SetPositionAndOrientation(glm::vec3(0));
    player.NewGame();
    game.GameIntro();
    game.StartEndless();
    player.m_DebugVelocityOverride = 20;
    world.Step(kFrame);
    // Past the villain's opening chase, so that stumbles cost nothing.
    for (int warm = 0; warm < 60; ++warm) world.Step(kFrame);

    int frame = 0;
    int64_t outsideTheFrame = 0;  // allocations of putting the player back at the start, which is not its frame
    // Calls the controller's two hooks directly instead of stepping the world, so the other
    // components' frames stay out of the measurement.
    const auto step = [&] {
        // Puts the player back once it is past z = 380, so a run of any length stays on the built
        // track. The allocations of this are set aside, but its time still counts in the pass.
        if (player.m_InterpolatedLanePosition.z > kTrackLength - 20) {
            const int64_t before = engine::AllocationCounter::Count();
            player.SetPositionAndOrientation(glm::vec3(0));
            player.SetState(game::VrokController::eState::Running);
            outsideTheFrame += engine::AllocationCounter::Count() - before;
        }
        // A cycle of 40 frames: a lane change at 0, a jump at 10, a duck at 30. The direction
        // alternates, -1 at frame 40 and +1 at frame 80, so the changes cancel out.
        switch (++frame % 40) {
            case 0:
                player.m_BufferedLaneSwitch = frame % 80 == 0 ? 1 : -1;
                break;
            case 10:
                player.m_BufferedJumping = true;
                break;
            case 30:
                player.m_BufferedDucking = true;
                break;
            default:
                break;
        }
        player.OnFrame();
        player.OnFrameEnd();
    };
    // 2000 frames are 50 rounds of the input cycle, enough for each kind of move to have happened
    // many times before counting starts.
    for (int warm = 0; warm < 2000; ++warm) step();
    const int64_t before = engine::AllocationCounter::Count();
    // The warm-up may have added to this. It must start from zero together with the count above,
    // or the subtraction at the end would take off too much.
    outsideTheFrame = 0;
    for (auto _ : state) step();
    state.counters["allocations"] = static_cast<double>(engine::AllocationCounter::Count() - before - outsideTheFrame);
}

}  // namespace

BENCHMARK(PlayerFrame);
