// The draw list's costs: culling and sorting a street of renderers for one camera, without a graphics context.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/platform/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldBendController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// One tilted quad of two triangles, rising from y = 0 at the near edge to y = 1 at the far one.
// Its extent is that of a unit box standing on the ground, and since nothing is drawn, more
// triangles would add nothing.
std::shared_ptr<Mesh> MakeBox() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

/// 1,000 renderers along a bent street, 8 meshes and 12 materials, half of them behind or beyond the camera.
void CullAndSortThousandRenderers(benchmark::State& state) {
    WorldOptions options;
    World world(std::move(options));
    RenderSystem& system = *world.GetSystem<RenderSystem>();
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    // Eight separate Mesh objects of the same shape, so the draw list still has eight meshes to
    // tell apart.
    for (int i = 0; i < 8; ++i) meshes.push_back(MakeBox());
    // Materials 3, 7 and 11 are transparent and the others pass no shader. A quarter of the
    // renderers, 250, are therefore transparent.
    for (int i = 0; i < 12; ++i)
        materials.push_back(std::make_shared<Material>(i % 4 == 3 ? Shader::Find("Transparent") : nullptr));
    for (int i = 0; i < 1000; ++i) {
        Ref<SceneObject> object = SceneObject::Create("Prop");
        // Seven columns from x = -9 to 9, with z running from -200 to 599.2. Renderers 0 to 249
        // lie at negative z, and the 374 from 626 on lie beyond 300, the far plane set below.
        object->GetTransform().SetPosition({(i % 7) * 3.0f - 9, 0, static_cast<float>(i) * 0.8f - 200});
        // The mesh repeats every 8 renderers and the material every 12, so the street holds 24
        // different pairs of mesh and material. Neighbours never share either.
        object->AddComponent<MeshFilter>()->SetSharedMesh(meshes[static_cast<size_t>(i) % meshes.size()]);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i) % materials.size()]);
    }
    Ref<SceneObject> cameraObject = SceneObject::Create("Camera");
    Camera& camera = *cameraObject->AddComponent<Camera>();
    camera.SetFarClipPlane(300);
    cameraObject->AddComponent<WorldBendController>()->SetBendY(-8);
    DrawList list;
    // The scene is stepped before any list is built by hand, and these first frames stay out of
    // the count.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    system.BuildDrawList(camera, list);  // the list grows to the street once, as a camera's list does in play

    // Counts this thread only, so allocations made on other threads do not show in the result.
    const int64_t before = engine::AllocationCounter::ThisThreadCount();
    for (auto _ : state) {
        // The same list is refilled on every pass. A fresh one would have to grow each time and
        // the allocation counter would show it.
        system.BuildDrawList(camera, list);
        benchmark::DoNotOptimize(list.Batches().data());
    }
    state.counters["allocations_per_list"] =
        static_cast<double>(engine::AllocationCounter::ThisThreadCount() - before) /
        static_cast<double>(state.iterations());
    // Read from the last list built. Nothing in the scene changes between passes, so one list
    // speaks for all of them.
    state.counters["items"] = static_cast<double>(list.ItemCount());
    state.counters["draw_calls"] = static_cast<double>(list.DrawCalls());
}
BENCHMARK(CullAndSortThousandRenderers)->Unit(benchmark::kMicrosecond);

/// A whole frame of that street: hooks, the bend globals, lists for one camera, counts.
void FrameOfThousandRenderers(benchmark::State& state) {
    World world{WorldOptions{}};
    // Unlike the street above, all 1,000 renderers share one mesh and one material, and they stand
    // closer, from z = 0 to 499.5.
    auto mesh = MakeBox();
    auto material = std::make_shared<Material>();
    for (int i = 0; i < 1000; ++i) {
        Ref<SceneObject> object = SceneObject::Create("Prop");
        object->GetTransform().SetPosition({(i % 7) * 3.0f - 9, 0, static_cast<float>(i) * 0.5f});
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    SceneObject::Create("Camera")->AddComponent<Camera>();
    // Three frames go by before the count, so allocations of the first frames are not charged to
    // the steady state.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const int64_t before = engine::AllocationCounter::ThisThreadCount();
    // Times the whole step, where the benchmark above times BuildDrawList alone.
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::AllocationCounter::ThisThreadCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(FrameOfThousandRenderers)->Unit(benchmark::kMicrosecond);

}  // namespace
