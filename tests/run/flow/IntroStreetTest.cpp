// The street the menus stand in, as the game scene authors it: before a run has built any track the menu camera
// looks down a street instead of into an empty sky, and once a run has built the track's start, every building of
// the street stands around the track's own copy of it, so that nothing shows twice and nothing changes when the
// street is put away behind the runner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"

namespace {

struct StreetPart {
    const engine::Mesh* mesh = nullptr;
    glm::vec3 centre{0};
    glm::vec3 extents{0};
};

/// The meshes drawn under `object`, with where they stand in the world.
std::vector<StreetPart> StreetParts(engine::SceneObject& object) {
    std::vector<engine::MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers);
    std::vector<StreetPart> parts;
    for (const engine::MeshRenderer* renderer : renderers) {
        const engine::MeshFilter* filter = renderer->GetSceneObject().GetComponent<engine::MeshFilter>().Get();
        StreetPart part;
        if (!filter || !renderer->GetWorldBounds(part.centre, part.extents)) continue;
        part.mesh = filter->GetSharedMesh().get();
        parts.push_back(part);
    }
    return parts;
}

bool InPicture(const engine::Camera& camera, const StreetPart& part) {
    const glm::vec3 point = camera.WorldToViewportPoint(part.centre);
    return point.z > camera.GetNearClipPlane() && point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

class IntroStreetTest : public test::GameScreens {
protected:
    void SetUp() override {
        LoadGame(Start::ToMainMenuTutorialDone);
        if (!Ready()) return;
        camera = ui->GetMainCameraGO()->GetComponent<engine::Camera>().Get();
        ASSERT_NE(camera, nullptr);
    }

    engine::Camera* camera = nullptr;
};

TEST_F(IntroStreetTest, TheMenuLooksDownAStreetThatTheTrackTakesOverUnseen) {
    if (!Ready()) return;
    engine::SceneObject* street = controller->introModel.Get();
    ASSERT_NE(street, nullptr) << "the theme names the street behind the menus";
    ASSERT_TRUE(street->IsActiveInHierarchy());
    const std::vector<StreetPart> parts = StreetParts(*street);
    int inPicture = 0;
    for (const StreetPart& part : parts) inPicture += InPicture(*camera, part) ? 1 : 0;
    EXPECT_GE(inPicture, 6) << "of the street's parts stand in the menu's picture";

    PlayFromTheMenu();
    if (!Ready()) return;

    // The track's own parts: everything drawn that is not the street.
    std::vector<StreetPart> track;
    for (engine::SceneObject* root : world->GetRoots()) {
        if (root == street) continue;
        for (const StreetPart& part : StreetParts(*root)) track.push_back(part);
    }
    int buildings = 0;
    for (const StreetPart& part : parts) {
        // The roads lie just under the track's, which cover them.
        if (part.centre.y < 0.1f) continue;
        ++buildings;
        const auto inside = [&part](const StreetPart& own) {
            return own.mesh == part.mesh &&
                   glm::all(glm::lessThan(glm::abs(own.centre - part.centre), glm::vec3(0.02f))) &&
                   glm::all(glm::lessThan(own.extents, part.extents));
        };
        EXPECT_TRUE(std::ranges::any_of(track, inside))
            << "the street's part at " << part.centre.x << ", " << part.centre.z
            << " m stands around no part of the track's start";
    }
    EXPECT_GE(buildings, 10);

    // Well past its buildings the runner leaves the street behind.
    const game::VrokController* runner = game::VrokController::Instance().Get();
    ASSERT_NE(runner, nullptr);
    for (int frame = 0; frame < 600 && street->IsActiveSelf(); ++frame) world.Step();
    EXPECT_FALSE(street->IsActiveSelf()) << "the street is put away, the runner at " << runner->m_Distance << " m";
}

}  // namespace
