/*
 * Steps a small world without a graphics context and inspects what the render system would draw. A
 * test typically places cameras and renderers, calls Step, and then reads a camera's draw list:
 * which items survived culling, their order, their batches and their matrices. Other cases cover
 * the hooks that run before culling and before drawing, meshes, quads and gizmo lines queued for a
 * single frame, and screen capture. Unless a test changes it, the vertical view is 60 degrees on a
 * 16:9 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Gizmos.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldBendController.h"
#include "engine/render/effects/Bloom.h"

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    test::TestWorld m_World = test::MakeDrawingWorld();
    std::shared_ptr<Mesh> m_Cube = test::MakeCube();
    std::shared_ptr<Material> m_Material = std::make_shared<Material>();

    RenderSystem& System() { return *m_World->GetSystem<RenderSystem>(); }
    // Lists are filled by a frame, so Step comes first; at throws std::out_of_range when there is
    // no such list.
    const DrawList& List(size_t camera = 0) { return System().GetDrawLists().at(camera); }
    /// The renderers' objects named in drawing order.
    std::vector<std::string> Order(const DrawList& list) {
        // The names are in fact z coordinates relative to the camera. They match the world
        // positions while the camera stands at the origin, and items need distinct z to be told
        // apart.
        std::vector<std::string> names;
        for (size_t i = 0; i < list.ItemCount(); ++i) {
            const glm::vec3 at = glm::vec3(list.Sorted(i).model[3]);
            names.push_back(fmt::format("{}", at.z));
        }
        return names;
    }
};

TEST_F(DrawListTest, CullsWhatTheCameraCannotSee) {
    test::MakeCamera({0, 0, 0}).SetFarClipPlane(100);
    test::MakeRenderer({0, 0, 10}, m_Cube, m_Material, "Ahead");
    test::MakeRenderer({0, 0, -10}, m_Cube, m_Material, "Behind");
    test::MakeRenderer({0, 0, 150}, m_Cube, m_Material, "Beyond far");
    // At 10 m the view reaches 10 * tan(30°) * 16 / 9 = 10.3 m to the side, so 40 m is well
    // outside.
    test::MakeRenderer({40, 0, 10}, m_Cube, m_Material, "Far right");
    MeshRenderer& hidden = test::MakeRenderer({0, 1, 10}, m_Cube, m_Material, "Other layer");
    hidden.GetSceneObject().SetLayer(5);
    System().GetCameras().front()->SetCullingMask(~(1u << 5));
    // Its centre lies close to the eye, but a box that reaches across the near plane has to be
    // kept.
    MeshRenderer& straddling = test::MakeRenderer({0, 0, 0.2f}, m_Cube, m_Material, "Around the near plane");

    m_World.Step();

    EXPECT_EQ(List().ItemCount(), 2u);
    EXPECT_TRUE(straddling.IsVisible());
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_EQ(System().GetLastFrameStats().visibleRenderers, 2);
}

TEST_F(DrawListTest, CullingAllowsForTheWorldBend) {
    // 80 m below the eye at 100 m is outside a 60 degree view; bent up by 60 m it comes into sight.
    test::MakeCamera({0, 0, 0}).SetFarClipPlane(500);
    MeshRenderer& low = test::MakeRenderer({0, -80, 100}, m_Cube, m_Material);
    m_World.Step();
    // At 100 m the view reaches 100 * tan(30°) = 57.7 m down, less than 80. With the bend the
    // object appears at -80 + 60 = -20.
    EXPECT_FALSE(low.IsVisible());

    WorldBendController& bend = m_World.Make<WorldBendController>("Bend");
    bend.SetBendY(60);
    m_World.Step();
    EXPECT_TRUE(low.IsVisible());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBendController::kBendY), 60);

    bend.SetBendDisabled(true);
    m_World.Step();
    EXPECT_FALSE(low.IsVisible());
}

TEST_F(DrawListTest, SortsByQueueThenMaterialFrontToBackAndTransparentBackToFront) {
    test::MakeCamera({0, 0, 0});
    auto glass = std::make_shared<Material>(Shader::Find("Transparent"));
    auto sky = std::make_shared<Material>(Shader::Find("Unlit"));
    sky->SetRenderQueue(Shader::kBackgroundQueue);
    // Created out of order, so that creation order cannot pass for sorting.
    for (float z : {30.0f, 10.0f, 20.0f}) test::MakeRenderer({0, 0, z}, m_Cube, m_Material);
    for (float z : {11.0f, 31.0f, 21.0f}) test::MakeRenderer({0, 0, z}, m_Cube, glass);
    test::MakeRenderer({0, 0, 50}, m_Cube, sky);

    m_World.Step();

    // The sky comes first by its queue, although it is the farthest. Opaque items follow nearest
    // first, 10 to 30, and glass comes last from far to near, 31 to 11, so that each pane blends
    // over what lies behind it.
    EXPECT_EQ(Order(List()), (std::vector<std::string>{"50", "10", "20", "30", "31", "21", "11"}));
}

TEST_F(DrawListTest, InstancesRepeatsAndCountsCallsAndTriangles) {
    test::MakeCamera({0, 0, 0});
    auto red = std::make_shared<Material>();
    red->SetColor({1, 0, 0, 1});
    for (int i = 0; i < 10; ++i) test::MakeRenderer({i - 5.0f, 0, 20}, m_Cube, m_Material);
    for (int i = 0; i < 3; ++i) test::MakeRenderer({i - 1.0f, 2, 20}, m_Cube, red);
    // Same shape and material, but a mesh object of its own, so it cannot join the batch of ten.
    test::MakeRenderer({0, -2, 20}, test::MakeCube(), m_Material);

    m_World.Step();

    ASSERT_EQ(List().Batches().size(), 3u);
    std::vector<uint32_t> counts;
    for (const DrawBatch& batch : List().Batches()) counts.push_back(batch.count);
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 3, 10}));
    EXPECT_EQ(System().GetLastFrameStats().drawCalls, 3);
    // 10 + 3 + 1 cubes of 12 triangles.
    EXPECT_EQ(System().GetLastFrameStats().triangles, 14 * 12);
}

TEST_F(DrawListTest, MatricesAreRelativeToTheCameraFarFromTheOrigin) {
    const glm::vec3 far(50000, 3, 50000);
    test::MakeCamera(far);
    // At 50000 floats lie 1/256 apart. The offsets are multiples of that, so subtracting the
    // camera's position gives them back exactly and the comparison below can ask for equality.
    MeshRenderer& box = test::MakeRenderer(far + glm::vec3(0.25f, -0.5f, 7), m_Cube, m_Material);
    box.GetTransform().SetLocalScale({2, 2, 2});

    m_World.Step();

    ASSERT_EQ(List().ItemCount(), 1u);
    const glm::mat4& model = List().Sorted(0).model;
    EXPECT_EQ(glm::vec3(model[3]), glm::vec3(0.25f, -0.5f, 7));
    EXPECT_EQ(glm::vec3(model[0]), glm::vec3(2, 0, 0));
    // The view only turns: no translation reaches the graphics card.
    EXPECT_EQ(glm::vec3(List().View().view[3]), glm::vec3(0));
}

// The graphics card poses skinned meshes; without one nothing is posed, while the list holds them as drawn.
TEST_F(DrawListTest, WithoutAGraphicsContextASkinnedMeshIsListedButNeverPosed) {
    test::MakeCamera({0, 0, 0});
    auto make = [&](const char* name, const glm::vec3& position) -> SkinnedMeshRenderer& {
        SkinnedMeshRenderer& skinned = *SceneObject::Create(name)->AddComponent<SkinnedMeshRenderer>();
        skinned.GetTransform().SetPosition(position);
        skinned.SetSharedMesh(m_Cube);
        skinned.SetSharedMaterial(m_Material);
        return skinned;
    };
    SkinnedMeshRenderer& seen = make("Seen", {1, 2, 10});
    SkinnedMeshRenderer& always = make("Always", {0, 0, -10});
    // Stands behind the camera: the setting does not bring it into the draw list.
    always.SetUpdateWhenOffscreen(true);

    m_World.Step(3);

    for (const SkinnedMeshRenderer* skinned : {&seen, &always}) {
        EXPECT_EQ(skinned->GetSkinVersion(), 0u) << skinned->GetSceneObject().GetName();
        EXPECT_TRUE(skinned->GetPalette().empty()) << skinned->GetSceneObject().GetName();
    }
    ASSERT_EQ(List().ItemCount(), 1u);
    EXPECT_EQ(List().Sorted(0).skin, &seen);
    EXPECT_EQ(glm::vec3(List().Sorted(0).model[3]), glm::vec3(1, 2, 10)) << "placed where the renderer stands";
    EXPECT_TRUE(seen.IsVisible());
    EXPECT_FALSE(always.IsVisible());
}

TEST_F(DrawListTest, ASkinnedPieceIsCulledWhereItsBonesHoldItNotWhereItsRootStands) {
    // A hat: a cube bound to a head bone two metres above the rig's root, which stands out of view.
    Camera& camera = test::MakeCamera({0, 2, -3});
    Ref<SceneObject> rig = SceneObject::Create("Rig");
    Ref<SceneObject> head = SceneObject::Create("Head", rig);
    head->GetTransform().SetLocalPosition({0, 2, 0});
    auto hat = std::make_shared<Mesh>(*m_Cube);
    std::vector<glm::vec3> vertices;
    // The vertices are written in the rig's space, shrunk to a fifth and raised to the height of
    // the head.
    for (const glm::vec3& v : m_Cube->GetVertices()) vertices.push_back(v * 0.2f + glm::vec3(0, 2, 0));
    hat->SetVertices(vertices);
    hat->SetBoneWeights(std::vector<BoneWeight>(vertices.size()));
    // The bind pose takes the mesh into the head's space. With the head at 2 it cancels out: 2 - 2
    // + 2 = 2, so the hat stays at 2 m.
    hat->SetBindPoses({glm::translate(glm::mat4(1), glm::vec3(0, -2, 0))});
    SkinnedMeshRenderer& skinned = *SceneObject::Create("Hat", rig)->AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(hat);
    skinned.SetSharedMaterial(m_Material);
    skinned.SetRootBone(&rig->GetTransform());
    skinned.SetBones({&head->GetTransform()});
    camera.SetFieldOfView(10);  // the head fills the view; the root, two metres below, is far outside it

    m_World.Step();
    EXPECT_TRUE(skinned.IsVisible()) << "the hat is drawn where the head holds it";

    // Carried away by the pose, it is culled there, and drawn again when the view follows.
    head->GetTransform().SetLocalPosition({30, 2, 0});
    // The hat now stands at x 30 with the head, while the rig's root is still at 0.
    m_World.Step();
    EXPECT_FALSE(skinned.IsVisible());
    camera.GetTransform().SetPosition({30, 2, -3});
    m_World.Step();
    EXPECT_TRUE(skinned.IsVisible());
}

/// Widens the view for culling, as the game does while the player runs wide of the track.
class WideCull : public Component {
    DESCRIBED(WideCull);

public:
    void OnPreCull() override {
        Camera& camera = *GetSceneObject().FindComponent<Camera>();
        // Taken anew in each frame, so the restored value must be back before the next culling, or
        // 170 would be saved as the real one.
        m_Saved = camera.GetFieldOfView();
        camera.SetFieldOfView(170);
        ++m_PreCulls;
    }
    float m_Saved = 0;
    int m_PreCulls = 0;
};
DESCRIBE(WideCull, Component) {}

/// Sits on an always-visible object and restores the real view before drawing.
class RestoreView : public Component {
    DESCRIBED(RestoreView);

public:
    // Runs after OnPreCull of the same frame, which has filled m_Saved. Both pointers are borrowed
    // and must be set before the first frame.
    void OnWillRenderObject() override {
        Camera& camera = *m_Camera;
        camera.SetFieldOfView(m_Wide->m_Saved);
        ++m_Calls;
    }
    Camera* m_Camera = nullptr;
    WideCull* m_Wide = nullptr;
    int m_Calls = 0;
};
DESCRIBE(RestoreView, Component) {}

TEST_F(DrawListTest, HooksBeforeCullingAndBeforeDrawingSeeTheirOwnCamera) {
    Camera& camera = test::MakeCamera({0, 0, 0});
    WideCull& wide = *camera.GetSceneObject().AddComponent<WideCull>();
    MeshRenderer& anchor = test::MakeRenderer({0, 0, 5}, m_Cube, m_Material, "Anchor");
    RestoreView& restore = *anchor.GetSceneObject().AddComponent<RestoreView>();
    restore.m_Camera = &camera;
    restore.m_Wide = &wide;
    // Only the wide view sees this one; it is drawn with the real view.
    MeshRenderer& side = test::MakeRenderer({20, 0, 5}, m_Cube, m_Material, "Side");

    // At 5 m the normal view reaches 5.1 m to the side and the wide one about 100 m, so x 20 is
    // seen only by the second. The second frame shows that the first one left the real view in
    // place.
    m_World.Step(2);

    EXPECT_EQ(wide.m_PreCulls, 2);
    EXPECT_EQ(restore.m_Calls, 2);
    EXPECT_TRUE(side.IsVisible());
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 60);
    // The list carries the projection as it stood after the hook, not the wide one used for
    // culling.
    EXPECT_EQ(List().View().projection, camera.GetProjectionMatrix());
}

/// Destroys its own object just before it would draw, then fails.
class VanishBeforeDrawing : public Component {
    DESCRIBED(VanishBeforeDrawing);

public:
    void OnWillRenderObject() override {
        // This component goes with its object, so nothing after this line may touch a member.
        SceneObject::DestroyImmediate(&GetSceneObject());
        throw std::runtime_error("vanished before drawing");
    }
};
DESCRIBE(VanishBeforeDrawing, Component) {}

TEST_F(DrawListTest, AHookThatDestroysItsObjectAndThenThrowsIsReportedSafely) {
    test::MakeCamera({0, 0, 0});
    MeshRenderer& doomed = test::MakeRenderer({0, 0, 5}, m_Cube, m_Material, "Doomed");
    doomed.GetSceneObject().AddComponent<VanishBeforeDrawing>();
    doomed.GetSceneObject().AddComponent<VanishBeforeDrawing>();  // never reached: its object is gone
    // The reference doomed dangles after the frame; this handle turns false instead and can be
    // asked.
    const Ref<SceneObject> object(&doomed.GetSceneObject());
    MeshRenderer& kept = test::MakeRenderer({0, 0, 8}, m_Cube, m_Material, "Kept");

    m_World.Step();

    EXPECT_FALSE(object);
    // One exception, so the second component was not called.
    EXPECT_EQ(m_World->ExceptionCount(), 1);
    EXPECT_TRUE(
        m_World.Log().Contains(LogLevel::Exception, "VanishBeforeDrawing.OnWillRenderObject (destroyed by it)"));
    EXPECT_TRUE(kept.IsVisible());
    EXPECT_EQ(List().ItemCount(), 1u);
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderAndEffectsBecomePasses) {
    Camera& late = test::MakeCamera({0, 0, 0}, "Late");
    late.SetDepth(5);
    Camera& early = test::MakeCamera({0, 0, 0}, "Early");
    early.SetDepth(-2);
    early.GetSceneObject().AddComponent<Bloom>();
    Camera& off = test::MakeCamera({0, 0, 0}, "Off");
    off.SetEnabled(false);

    m_World.Step();

    // The disabled camera gets no list. Early was created second and still comes first, since -2
    // is below 5.
    ASSERT_EQ(System().GetDrawListCount(), 2u);
    EXPECT_EQ(List(0).View().camera, &early);
    EXPECT_EQ(List(1).View().camera, &late);
    ASSERT_EQ(List(0).View().passes.size(), 1u);
    EXPECT_EQ(List(0).View().passes[0].program, PostProgram::Bloom);
    EXPECT_TRUE(List(1).View().passes.empty());
}

TEST_F(DrawListTest, GizmoLinesCollectUntilTheNextFrame) {
    Gizmos::SetColor({1, 0, 0, 1});
    Gizmos::DrawWireCube({0, 0, 0}, {2, 2, 2});
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    // 12 edges of the cube and one line.
    ASSERT_EQ(Gizmos::GetLines().size(), 13u);
    EXPECT_EQ(Gizmos::GetLines().back().color, glm::vec4(1, 0, 0, 1));
    for (const GizmoLine& edge : std::span(Gizmos::GetLines()).first(12)) {
        EXPECT_FLOAT_EQ(glm::length(edge.to - edge.from), 2);
    }
    m_World.Step();
    EXPECT_TRUE(Gizmos::GetLines().empty());
}

TEST_F(DrawListTest, AMeshDrawnForOneFrameIsCulledAndSortedAsARendererWould) {
    Camera& camera = test::MakeCamera({0, 0, 0});
    camera.SetFarClipPlane(100);
    camera.SetCullingMask(~(1u << 5));
    const auto at = [](float z) { return glm::translate(glm::mat4(1), glm::vec3(0, 0, z)); };
    auto glass = std::make_shared<Material>(Shader::Find("Transparent"));
    System().DrawMesh(m_Cube, 0, at(10), m_Material);
    System().DrawMesh(m_Cube, 0, at(20), m_Material);
    System().DrawMesh(m_Cube, 0, at(30), glass);
    System().DrawMesh(m_Cube, 0, at(-10), m_Material);            // behind
    System().DrawMesh(m_Cube, 0, at(15), m_Material, 5);          // on a layer the camera leaves out
    System().DrawMesh(m_Cube, 3, at(15), m_Material);             // a submesh the mesh lacks
    // A NaN compares false with everything, so a test that asks whether it is outside would let it
    // through.
    System().DrawMesh(m_Cube, 0, at(std::nanf("")), m_Material);  // nowhere
    System().DrawMesh(m_Cube, 0, at(25), nullptr);                // the default material
    test::MakeRenderer({0, 0, 12}, m_Cube, m_Material);

    m_World.Step();

    // The queued meshes and the renderer are sorted together. Glass at 30 is last by its queue,
    // and of the eight queued meshes the four unfit ones are missing.
    EXPECT_EQ(Order(List()), (std::vector<std::string>{"10", "12", "20", "25", "30"}));
    // m_Material holds 10, 12 and 20, the default material 25 and glass 30.
    EXPECT_EQ(List().Batches().size(), 3u) << "the queued meshes instance with the renderer of their material";
    m_World.Step();
    EXPECT_EQ(Order(List()), (std::vector<std::string>{"12"}));
}

TEST_F(DrawListTest, AScreenQuadCoversTheScreenUnderEveryOtherBatchForOneFrame) {
    auto tinted = std::make_shared<Material>(Shader::Find("Transparent"));
    tinted->SetColor({1, 0.5f, 0, 0.25f});
    tinted->SetMainTextureScale({2, 1});
    System().DrawScreenQuad(*tinted);
    ASSERT_EQ(System().GetScreenBatches().size(), 1u);
    const ScreenBatch& quad = *System().GetScreenBatches()[0];
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Vertex 2 is the corner opposite the origin: its position is the screen size and its uv of 1,
    // 1 is multiplied by the texture scale.
    EXPECT_EQ(quad.vertices[2].position, System().GetScreenSize());
    EXPECT_EQ(quad.vertices[2].uv, glm::vec2(2, 1));
    // 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75 becomes 64.
    EXPECT_EQ(quad.vertices[0].color, glm::u8vec4(255, 128, 0, 64));
    EXPECT_EQ(quad.blend, BlendMode::Alpha);
    // No int is lower, so the quad sorts under batches of any other depth.
    EXPECT_EQ(quad.depth, std::numeric_limits<int>::min());
    m_World.Step();
    EXPECT_TRUE(System().GetScreenBatches().empty());
}

TEST_F(DrawListTest, WithoutAContextTheScreenCaptureHoldsTheLastClear) {
    Camera& camera = test::MakeCamera({0, 0, 0});
    camera.SetBackgroundColor({0, 0, 1, 0.5f});
    System().SetScreenSize(64, 32);
    m_World.Step();
    std::shared_ptr<Texture> picture = System().CaptureScreen();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 64);
    EXPECT_EQ(picture->GetHeight(), 32);
    // The last pixel of the 64 by 32 screen. The capture is opaque, although the background has an
    // alpha of 0.5.
    EXPECT_EQ(picture->GetPixel(63, 31), glm::u8vec4(0, 0, 255, 255));

    camera.SetEnabled(false);
    m_World.Step();
    EXPECT_EQ(System().CaptureScreen()->GetPixel(0, 0), glm::u8vec4(0, 0, 0, 255)) << "nothing cleared it";
}

}  // namespace
