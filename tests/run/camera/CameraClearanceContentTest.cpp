// The run's cameras as the game scene authors them, against the obstacle the runner passes under: every camera that
// follows him rides above the top of a duck gantry by its near plane and its shake, so that as it passes over the
// gantry it never dips into the board; and the duck view, in charge from before a gantry until it is behind the
// camera, looks down over the board at the runner rather than into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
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

/// The fields of the component of `type` on the object named `name` (searched at every depth), or null.
const Json* FieldsOf(const Json& objects, std::string_view name, std::string_view type) {
    for (const Json& object : objects.AsArray()) {
        if (object["name"].AsString() == name) {
            for (const Json& component : object["components"].AsArray()) {
                if (component["type"].AsString() == type) return &component["fields"];
            }
        }
        if (const Json* children = object.Find("children")) {
            if (const Json* found = FieldsOf(*children, name, type)) return found;
        }
    }
    return nullptr;
}

float Number(const Json& fields, std::string_view key) {
    return static_cast<float>(fields[key].AsDouble());
}

float Axis(const Json& fields, std::string_view key, size_t axis) {
    return static_cast<float>(fields[key].At(axis).AsDouble());
}

TEST(CameraClearanceContent, TheDuckViewLooksOverAGantrysBoardUntilTheCameraHasPassedIt) {
    test::TestWorld world;
    const std::optional<std::string> sceneText = world->GetResources().ReadFile("Scenes/Game.json");
    const std::optional<std::string> gantryText =
        world->GetResources().ReadFile("Core/Templates/Obstacles/BarrierHigh.collision.template");
    if (!sceneText || !gantryText) GTEST_SKIP() << "no baked content";
    const std::optional<Json> scene = Json::Parse(*sceneText);
    const std::optional<Json> gantry = Json::Parse(*gantryText);
    ASSERT_TRUE(scene && gantry);
    const Json* duck = FieldsOf((*scene)["objects"], "Camera_FollowDuck", "CameraBehaviourFollow");
    const Json* board = FieldsOf((*gantry)["objects"], "BarrierHigh", "BoxCollider");
    const Json* enter = FieldsOf((*gantry)["objects"], "Duck View Enter", "BoxCollider");
    const Json* exit = FieldsOf((*gantry)["objects"], "Duck View Exit", "BoxCollider");
    ASSERT_TRUE(duck && board && enter && exit) << "the duck view, the board and the view's two triggers";
    EXPECT_TRUE(Axis(*enter, "m_Size", 0) < 3) << "the view starts only for a runner in the gantry's lane";

    constexpr float kAspectScale = 1.5f;  // the controller's, which stretches every follow distance
    const float behind = Number(*duck, "distance") * kAspectScale;
    const float height = Number(*duck, "height");
    const float pitch = glm::radians(Number(*duck, "pitch"));
    const float halfView = glm::radians(Number(*duck, "fieldOfView")) / 2;
    const float top = Axis(*board, "m_Center", 1) + Axis(*board, "m_Size", 1) / 2 + 0.08f;  // and its red bar
    const float bottom = Axis(*board, "m_Center", 1) - Axis(*board, "m_Size", 1) / 2;

    // The view starts before the board, soon enough for the camera to have risen when he reaches it at the run's
    // top speed, and ends only once the camera has gone over the board, in any lane.
    const auto along = [&gantry](std::string_view name) {
        for (const Json& child : (*gantry)["objects"].At(0)["children"].AsArray()) {
            if (child["name"].AsString() == name) return static_cast<float>(child["position"].At(2).AsDouble());
        }
        return 0.0f;
    };
    const Json* speeds = FieldsOf((*scene)["objects"], "Endless Track", "SpeedTimeCurve");
    ASSERT_TRUE(speeds) << "the run's speed over time";
    const float rise = Number(*speeds, "_speedMax") * Number(*duck, "transitionTime");
    EXPECT_LE(along("Duck View Enter"), -rise) << "metres he runs while the camera rises at top speed";
    EXPECT_GT(along("Duck View Exit"), behind + 0.5f) << "the camera has passed over the board when he leaves";
    EXPECT_GE(Axis(*exit, "m_Size", 0) / 2, 2 * 3 + 1.5f) << "the exit reaches him in any lane";

    // Where a height at `ahead` metres in front of the camera shows in the picture, 0 at the top and 1 at the bottom.
    const auto pictureY = [&](float y, float ahead) {
        const float below = std::atan2(height - y, ahead) - pitch;
        return 0.5f + std::tan(std::clamp(below, -1.5f, 1.5f)) / (2 * std::tan(halfView));
    };
    constexpr float kDuckedHead = 1.0f;     // metres: the top of a runner ducking under the board
    constexpr float kHeadShowsPast = 1.5f;  // metres past the board from which his head shows over it
    constexpr float kAllShowsPast = 2.0f;   // and from which the whole of him does
    for (float ahead = 0.5f; ahead < behind; ahead += 0.05f) {
        const float boardTop = pictureY(top, ahead);
        const float covered = std::clamp(pictureY(bottom, ahead), 0.0f, 1.0f) - std::clamp(boardTop, 0.0f, 1.0f);
        EXPECT_LE(covered, 0.25f) << "of the picture's height covered by the board " << ahead
                                  << " m ahead of the duck view";
        const float past = behind - ahead;  // where he is, past the board
        if (past >= kHeadShowsPast) {
            EXPECT_LT(pictureY(kDuckedHead, behind), boardTop) << "his head hidden " << past << " m past the board";
        }
        if (past >= kAllShowsPast) {
            EXPECT_LT(pictureY(0, behind), boardTop) << "his feet hidden " << past << " m past the board";
        }
    }
    // Over the board he still sees the road a second ahead of him.
    EXPECT_GT(pictureY(0, behind + Number(*speeds, "_speedMax")), 0.1f) << "the road ahead is off the picture's top";
}

}  // namespace
