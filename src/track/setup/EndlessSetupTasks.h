#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/time/Task.h"

namespace engine {
class SceneObject;
class YieldTimer;
}  // namespace engine

namespace game {

class TrackBuilder;

/// The two long set-up tasks of the endless sequencer, around the builder's own tasks.
namespace EndlessSetupTasks {

/// A child of `sequencer` named after it plus " Builder", at local zero, carrying a `TrackBuilder`.
engine::Ref<TrackBuilder> CreateBuilder(engine::SceneObject& sequencer);

/// Steps `buildAll` once per frame: each of its yields ends the frame, and the budget restarts on resuming.
engine::Task Build(engine::Task buildAll, std::shared_ptr<engine::YieldTimer> budget);

/// Steps `updatePools` as often as the frame budget allows, ends the frame only when the budget is spent, and
/// asks for a garbage collection at the end.
engine::Task CreatePools(engine::Task updatePools, std::shared_ptr<engine::YieldTimer> budget);

}  // namespace EndlessSetupTasks

}  // namespace game
