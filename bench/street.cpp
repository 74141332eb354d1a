// A frame of a busy street drawn through a real GL ES context at 1280x720: about 40,000 triangles of buildings,
// 200 coins and two skinned characters, lit, fogged and bent. Run with SDL_VIDEODRIVER=offscreen for Mesa's
// software renderer. It draws at two quality levels, named in the output with the samples per pixel that the
// renderer used: Fast, which the device table gives a software renderer, and Beautiful, with 4x multisampling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldBendController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kBuildings = 90, kCoins = 200;

/// A sphere of `rings` bands and `segments` slices, squashed by `scale`: 2 * segments * (rings - 1) triangles.
std::shared_ptr<Mesh> MakeBall(int segments, int rings, glm::vec3 scale, glm::vec4 color) {
    // The vertices form a grid of (rings + 1) * (segments + 1), row by row from the top pole to
    // the bottom one. The last column repeats the first, which closes the seam without wrapping
    // any index.
    std::vector<glm::vec3> vertices, normals;
    std::vector<uint32_t> indices;
    for (int ring = 0; ring <= rings; ++ring) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        for (int segment = 0; segment <= segments; ++segment) {
            const float theta =
                2 * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            // Half of the unit direction, so scale is the full size of the ball: {1, 2, 1} is 2
            // high.
            vertices.push_back(n * scale * 0.5f);
            normals.push_back(n);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
            // a is a corner on this ring and b the one below it on the next ring. Each cell is
            // split into two triangles along the line from a + 1 to b.
            const uint32_t a = ring * row + segment, b = a + row;
            // At a pole all vertices of the row coincide, so one triangle of each cell there would
            // have no area and is left out. With 8 segments and 3 rings that leaves 8 + 16 + 8 =
            // 32 triangles.
            if (ring != 0) indices.insert(indices.end(), {a, a + 1, b});
            if (ring + 1 != static_cast<uint32_t>(rings)) indices.insert(indices.end(), {a + 1, b + 1, b});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetColors(std::vector<glm::vec4>(vertices.size(), color));
    mesh->SetTriangles(indices);
    return mesh;
}

void Place(const glm::vec3& position, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    Ref<SceneObject> object = SceneObject::Create("Part");
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// An egg of 624 triangles on a rig of two bones. Each character builds its own mesh, so the two
// share only the material.
void MakeCharacter(const glm::vec3& position, std::shared_ptr<Material> material) {
    std::shared_ptr<Mesh> body = MakeBall(24, 14, {1, 2, 1}, {0.3f, 0.8f, 0.3f, 1});
    std::vector<BoneWeight> weights;
    for (const glm::vec3& v : body->GetVertices()) {
        BoneWeight weight;
        // The upper half follows bone 1 and the rest bone 0. These numbers are places in the list
        // given to SetBones, so hip must stay first there and chest second.
        weight.bones = {static_cast<uint16_t>(v.y > 0 ? 1 : 0), 0, 0, 0};
        weights.push_back(weight);
    }
    body->SetBoneWeights(weights);
    // One matrix per bone. Identity fits because hip and chest are given no offset from the rig,
    // so mesh space and bone space coincide at rest.
    body->SetBindPoses({glm::mat4(1), glm::mat4(1)});
    Ref<SceneObject> rig = SceneObject::Create("Character");
    Ref<SceneObject> hip = SceneObject::Create("Hip", rig);
    Ref<SceneObject> chest = SceneObject::Create("Chest", hip);
    rig->GetTransform().SetPosition(position);
    SkinnedMeshRenderer& skin = *rig->AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(body);
    skin.SetBones({&hip->GetTransform(), &chest->GetTransform()});
    skin.SetSharedMaterial(std::move(material));
}

void DrawStreet(benchmark::State& state) {
    // The quality level, 1 or 4, from the Arg calls at the registration.
    const int level = static_cast<int>(state.range(0));
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    // A machine without a usable context reports the reason and skips the benchmark instead of
    // crashing.
    if (!window) {
        state.SkipWithError(("no GL ES context: " + error).c_str());
        return;
    }
    {
        // The world lives in an inner block so that it is destroyed before the window, whose
        // context the renderer draws with.
        World world;
        RenderSystem& render = *world.GetSystem<RenderSystem>();
        if (!render.AttachGraphics(kWidth, kHeight)) {
            state.SkipWithError("the renderer could not use the context");
            return;
        }
        render.Quality().SetQualityLevel(level);
        // The name is read back from the renderer, so the label tells which level was really set.
        state.SetLabel(std::string(render.Quality().GetLevelName()));
        Ref<SceneObject> bendObject = SceneObject::Create("Bend");
        WorldBendController& bend = *bendObject->AddComponent<WorldBendController>();
        bend.SetBendY(-10);
        bend.SetFogActive(true);
        bend.SetFogColor({0.9f, 0.8f, 0.6f, 1});
        bend.SetFogStart(40);
        // Fog ends at 220, short of the far plane at 300, so geometry is cut off only where the
        // fog is already at its end.
        bend.SetFogEnd(220);
        Ref<SceneObject> cameraObject = SceneObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0, 3, -6});
        Camera& camera = *cameraObject->AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::Skybox);
        camera.SetFarClipPlane(300);

        auto lit = std::make_shared<Material>();
        std::vector<std::shared_ptr<Mesh>> houses;
        for (int variant = 0; variant < 6; ++variant) {
            // Six heights from 6 to 11, with a slightly different colour each. A house has 2 * 12
            // * 15 = 360 triangles, so the 90 buildings bring 32,400 of the total.
            houses.push_back(MakeBall(12, 16, {4, 6 + variant, 4}, {0.8f, 0.45f + 0.05f * variant, 0.3f, 1}));
        }
        for (int i = 0; i < kBuildings; ++i) {
            // Even numbers stand on the left and odd ones on the right, in pairs 5 m apart from z
            // = 4 to 224. As there are six variants, each side shows only three of them.
            Place({i % 2 ? 7.0f : -7.0f, 3, 4.0f + static_cast<float>(i / 2) * 5}, houses[i % houses.size()], lit);
        }
        // A coin has 32 triangles, so 200 of them add 6,400. With the two characters' 1,248 the
        // scene comes to 40,048 before culling.
        std::shared_ptr<Mesh> coin = MakeBall(8, 3, {0.6f, 0.6f, 0.15f}, {1, 0.85f, 0.2f, 1});
        for (int i = 0; i < kCoins; ++i) {
            // Rows of three, one coin per lane, every 2.5 m from z = 3 to 168.
            Place({static_cast<float>(i % 3 - 1) * 3, 1, 3.0f + static_cast<float>(i / 3) * 2.5f}, coin, lit);
        }
        MakeCharacter({0, 1, 2}, lit);
        MakeCharacter({0, 1, -3}, lit);

        // One complete frame with its swap is drawn untimed, so that first-use work does not
        // count.
        world.Step(1.0f / 60);
        window->SwapBuffers();
        for (auto _ : state) {
            world.Step(1.0f / 60);
            // The swap is part of the timed frame, as it is when the game presents one.
            window->SwapBuffers();
        }
        // Belongs to the last timed frame, and is read together with the sample count before the
        // graphics are detached.
        const FrameStats& stats = render.GetLastFrameStats();
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
        state.counters["samples"] = render.GetScreenSamples();
        // Done while the window and its context still exist. The world goes at the end of this
        // block and the window after it.
        render.DetachGraphics();
    }
}
// Runs once per quality level, for at least two seconds each, so that slow software frames still
// give enough passes for an average.
BENCHMARK(DrawStreet)->ArgName("quality")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
