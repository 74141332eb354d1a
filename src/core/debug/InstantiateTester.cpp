/*
 * Clones templates on a schedule of real time. OnFrame turns the time since lastSpawnTime into
 * whole intervals and calls Spawn for each one; Spawn clones the next template and trims the
 * oldest clones from the front of the queue. The window edits the rate from which both the
 * interval and the queue's limit are computed, so a change acts on the next frame's spawning.
 */
#include "core/debug/InstantiateTester.h"

#include <cmath>

#include "core/debug/WispcatHelper.h"
#include "core/wispcat/Wispcat.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/time/Time.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(InstantiateTester, engine::Component) {
    FIELD(objects);
    FIELD(spawnRate);
}

void InstantiateTester::OnStarted() {
    const engine::Ref<InstantiateTester> self(this);
    Wispcat::AddFunction(WispcatHelper::FuncId_InstantiateTester, "Instantiate Test", [self] {
        if (InstantiateTester* tester = self.Get()) tester->showWindow = true;
    });
    lastSpawnTime = engine::Time::RealtimeSinceStartup();
}

void InstantiateTester::OnFrame() {
    // A rate of 0 has no finite interval, a negative one would keep the loop below running to its
    // limit, and Spawn needs at least one template to index.
    if (spawnRate <= 0 || objects.empty()) return;
    const float interval = 1.0f / static_cast<float>(spawnRate);
    int32_t spawned = 0;
    // At rate 10 the interval is 0.1 s: with 0.35 s elapsed, three clones are made and about 0.05
    // s carries over to the next frame.
    while (spawned < kMaxSpawnsPerFrame && engine::Time::RealtimeSinceStartup() - lastSpawnTime > interval) {
        lastSpawnTime += interval;  // missed slots are caught up, at most a frame's limit at a time
        Spawn();
        ++spawned;
    }
    if (spawned > 0) Wispcat::Log(fmt::format("Instantiate Tester spawned this frame: {}", spawned));
}

void InstantiateTester::Spawn() {
    // Starting from -1, the first spawn takes template 0. The comparison also brings the index
    // back to 0 if the list has become shorter.
    lastSpawnedIndex = lastSpawnedIndex + 1 >= static_cast<int32_t>(objects.size()) ? 0 : lastSpawnedIndex + 1;
    // An empty template slot makes nothing but still uses up its turn.
    if (const engine::SceneObject* source = objects[static_cast<size_t>(lastSpawnedIndex)].Get()) {
        engine::Ref<engine::SceneObject> instance = source->Clone(engine::Ref<engine::SceneObject>(&GetSceneObject()));
        if (instance) {
            instance->SetActive(false);
            generated.push_back(instance);
        }
    }
    // At rate 10 the limit is 30, and reaching it already trims, so 29 clones remain. Trimming
    // happens only on a spawn, so a rate of 0 leaves the existing clones in place.
    while (!generated.empty() && static_cast<int32_t>(generated.size()) >= maxObjects()) {
        engine::SceneObject::Destroy(generated.front());
        generated.pop_front();
    }
}

void InstantiateTester::DestroyGenerated() {
    for (const engine::Ref<engine::SceneObject>& instance : generated) engine::SceneObject::Destroy(instance);
    generated.clear();
}

void InstantiateTester::DrawWindow(int32_t windowId) {
    using engine::DebugGui;
    DebugGui::PushId(windowId);
    DebugGui::BeginWindow("InstantiateTester", debugWindow);
    const VrokController* player = VrokController::Instance().Get();
    DebugGui::Label(fmt::format("Distance Traveled: {}", player ? player->Distance() : 0.0f));
    DebugGui::Label("Spawn Rate Per Second:");
    float rate = static_cast<float>(spawnRate);
    if (DebugGui::Slider("SpawnRate", rate, 0, 1000)) spawnRate = static_cast<int32_t>(std::lround(rate));
    std::string rateText = std::to_string(spawnRate);
    // Text that is not a number gives rate 0, which pauses the spawning.
    if (DebugGui::TextInput("SpawnRateText", rateText)) spawnRate = engine::Strings::ParseInt(rateText).value_or(0);
    const bool chosen = specificObjectIndex >= 0 && specificObjectIndex < static_cast<int32_t>(objects.size());
    const engine::SceneObject* choice = chosen ? objects[static_cast<size_t>(specificObjectIndex)].Get() : nullptr;
    DebugGui::Label(fmt::format("Spawn Object: {}", choice ? choice->GetName() : std::string("All")));
    float index = static_cast<float>(specificObjectIndex);
    if (DebugGui::Slider("SpawnObject", index, -1, static_cast<float>(objects.size()) - 1)) {
        specificObjectIndex = static_cast<int32_t>(std::lround(index));
    }
    if (DebugGui::Button(fmt::format("Destroy Generated ({})", generated.size()))) DestroyGenerated();
    if (DebugGui::Button("Close")) showWindow = false;
    DebugGui::EndWindow();
    DebugGui::PopId();
}

}  // namespace game
