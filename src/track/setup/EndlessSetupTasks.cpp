/*
 * Makes the sequencer's builder object and wraps two of its long tasks in coroutines that differ
 * in pacing. Build passes on every wait of the inner task, while CreatePools swallows them and
 * pauses only through the budget.
 */
#include "track/setup/EndlessSetupTasks.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/YieldTimer.h"
#include "track/builder/TrackBuilder.h"

namespace game::EndlessSetupTasks {

namespace {
constexpr std::string_view kBuilderSuffix = " Builder";
}

engine::Ref<TrackBuilder> CreateBuilder(engine::SceneObject& sequencer) {
    const std::string name = sequencer.GetName() + std::string(kBuilderSuffix);
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&sequencer));
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    // The quaternion takes w first, so this is the identity rotation.
    object->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object->AddComponent<TrackBuilder>();
}

engine::Task Build(engine::Task buildAll, std::shared_ptr<engine::YieldTimer> budget) {
    while (buildAll.MoveNext()) {
        const engine::Wait wait = buildAll.Current();
        co_yield wait;
        // Told only after the resume, so time spent suspended does not count as work.
        if (budget) budget->ResumedFromYield();
    }
}

engine::Task CreatePools(engine::Task updatePools, std::shared_ptr<engine::YieldTimer> budget) {
    while (updatePools.MoveNext()) {
        // Without a budget this loop never pauses and the whole inner task runs in one go.
        if (budget) co_await budget->WaitIfSpent();
    }
    // Unused engine assets have nothing to collect here; the request is kept as a no-op.
}

}  // namespace game::EndlessSetupTasks
