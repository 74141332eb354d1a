/*
 * Checks that a component with a size override replaces the bounds of its object's mesh once that
 * object is activated. The override is set while the object is inactive, so activation finds it in
 * place. The mesh is shared, so a second renderer becomes visible too, and a bare object raises no
 * exception.
 */
#include "spline/props/MeshBoundsExtender.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTestScene.h"

namespace {

TEST(MeshBoundsExtenderTest, WidensTheSharedMeshAroundItsCentreForEveryUser) {
    test::TestWorld world = test::MakeDrawingWorld();
    std::shared_ptr<engine::Mesh> cube = test::MakeCube();
    cube->SetVertices({{1, 1, 1}, {2, 3, 5}});  // centre (1.5, 2, 3)
    auto material = std::make_shared<engine::Material>();
    engine::Camera& camera = test::MakeCamera({0, 0, 0});
    camera.SetFarClipPlane(100);
    engine::MeshRenderer& other = test::MakeRenderer({0, 0, -20}, cube, material, "Behind the camera");

    // As a loaded object is: the field is set before the component is created.
    engine::MeshRenderer& extended = test::MakeRenderer({0, 0, 0}, cube, material, "Extended");
    engine::SceneObject& object = extended.GetSceneObject();
    object.SetActive(false);
    object.AddComponent<game::MeshBoundsExtender>()->sizeOverride = {4, 6, 60};
    object.SetActive(true);

    // Half of {4, 6, 60} is (2, 3, 30), laid around the centre (1.5, 2, 3): z runs from 3 - 30 =
    // -27 to 3 + 30 = 33.
    EXPECT_EQ(cube->GetBoundsMin(), glm::vec3(-0.5f, -1, -27));
    EXPECT_EQ(cube->GetBoundsMax(), glm::vec3(3.5f, 5, 33));
    world.Step();
    EXPECT_TRUE(other.IsVisible()) << "a box 60 m long reaches from behind the camera into its view";
}

TEST(MeshBoundsExtenderTest, AnObjectWithoutAMeshIsLeftAlone) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Bare");
    object->SetActive(false);
    object->AddComponent<game::MeshBoundsExtender>()->sizeOverride = {1, 1, 1};
    object->SetActive(true);
    EXPECT_EQ(world->ExceptionCount(), 0);
}

}  // namespace
