// The run's cameras as the game scene authors them, against the obstacle the runner passes under: every camera that
// follows him rides above the top of a duck gantry by its near plane and its shake, so that as it passes over the
// gantry it never dips into the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/render/Mesh.h"
#include "support/TestWorld.h"

namespace {

using engine::Json;

constexpr float kDefaultNearPlane = 0.3f;  // metres, the camera's own default
/// How far from a lane's middle a camera behind a runner in it can be, metres: it follows him at 0.8 of his offset
/// from the road's middle, so 0.6 m in a side lane; the gantry's posts stand outside this.
constexpr float kBoardHalfWidth = 1.0f;

struct FollowCamera {
    std::string name;
    float height = 0;
    float shake = 0;  // the most the shake lifts or drops it, metres
};

void CollectCameras(const Json& objects, std::vector<FollowCamera>& cameras, std::optional<float>& nearPlane) {
    for (const Json& object : objects.AsArray()) {
        for (const Json& component : object["components"].AsArray()) {
            const std::string& type = component["type"].AsString();
            const Json& fields = component["fields"];
            if (type == "Camera" && object["name"].AsString() == "Main Camera" && fields.Contains("m_Near")) {
                nearPlane = static_cast<float>(fields["m_Near"].AsDouble());
            }
            if (!type.starts_with("CameraBehaviour") || !fields.Contains("height")) continue;
            FollowCamera camera{object["name"].AsString(), static_cast<float>(fields["height"].AsDouble())};
            if (const Json* shake = fields.Find("m_ShakeAmplify"); shake && shake->Size() > 1) {
                camera.shake = std::fabs(static_cast<float>(shake->At(1).AsDouble()));
            }
            cameras.push_back(camera);
        }
        if (const Json* children = object.Find("children")) CollectCameras(*children, cameras, nearPlane);
    }
}

TEST(CameraClearanceContent, EveryFollowCameraPassesOverADuckGantryWithoutDippingIntoIt) {
    test::TestWorld world;
    const std::optional<std::string> scene = world->GetResources().ReadFile("Scenes/Game.json");
    const std::optional<std::string> gantry = world->GetResources().ReadFile("Models/BarrierHigh.glb");
    if (!scene || !gantry) GTEST_SKIP() << "no baked content";
    const std::optional<Json> json = Json::Parse(*scene);
    ASSERT_TRUE(json);
    std::vector<FollowCamera> cameras;
    std::optional<float> nearPlane;
    CollectCameras((*json)["objects"], cameras, nearPlane);
    ASSERT_GE(cameras.size(), 5u);

    const std::shared_ptr<engine::Mesh> mesh = engine::Mesh::FromGltf(*gantry, "Models/BarrierHigh.glb");
    ASSERT_NE(mesh, nullptr);
    float boardTop = 0;
    for (const glm::vec3& vertex : mesh->GetVertices()) {
        if (std::fabs(vertex.x) <= kBoardHalfWidth) boardTop = std::max(boardTop, vertex.y);
    }
    ASSERT_GT(boardTop, 2) << "the board's top, over the runner's head";

    const float margin = nearPlane.value_or(kDefaultNearPlane);
    for (const FollowCamera& camera : cameras) {
        EXPECT_GE(camera.height - camera.shake, boardTop + margin)
            << camera.name << " at " << camera.height << " m dips into a gantry whose top is at " << boardTop << " m";
    }
}

}  // namespace
