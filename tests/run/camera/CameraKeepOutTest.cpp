#include "run/camera/CameraKeepOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

constexpr int kObstacleLayer = 11;
constexpr float kFrame = test::TestWorld::kFrame;

/// The camera's keep-out against boxes shaped as the street's obstacles, fed the places that a follow camera
/// wants frame by frame.
class CameraKeepOutTest : public ::testing::Test {
protected:
    CameraKeepOutTest() : world(test::TestWorld::WithSystems()) {
        keepOut = &world.Make<game::CameraKeepOut>("Rig");
        keepOut->m_Radius = 0.45f;
        keepOut->m_LayerMask = 1u << kObstacleLayer;
        keepOut->m_EaseTime = 0.15f;
    }

    /// A box of `size` whose bottom face's middle stands at `base`.
    engine::Transform& AddBox(glm::vec3 base, glm::vec3 size, int layer = kObstacleLayer) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Obstacle");
        object->SetLayer(layer);
        object->GetTransform().SetPosition(base);
        engine::BoxCollider& box = *object->AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize(size);
        box.SetCenter({0, size.y / 2, 0});
        return object->GetTransform();
    }

    /// Whether `place` lies nearer than `margin` to the box at `base` of `size` (or inside it).
    static bool Inside(glm::vec3 place, glm::vec3 base, glm::vec3 size, float margin) {
        const glm::vec3 local = place - (base + glm::vec3(0, size.y / 2, 0));
        const glm::vec3 outside = glm::max(glm::abs(local) - size / 2.0f, glm::vec3(0));
        return glm::length(outside) < margin;
    }

    test::TestWorld world;
    game::CameraKeepOut* keepOut = nullptr;
};

// A block, a train's end and a duck gantry's board, met as a follow camera meets them.
struct Approach {
    const char* what;
    glm::vec3 size;                          // of the box, standing at the origin
    std::function<glm::vec3(int)> wanted;    // the camera's wanted place in each frame
    std::function<bool(glm::vec3)> heldWay;  // the side of the box that the camera keeps to while it is in the way
};

void PrintTo(const Approach& approach, std::ostream* out) {
    *out << approach.what;
}

class CameraKeepOutApproachTest : public CameraKeepOutTest, public ::testing::WithParamInterface<Approach> {};

TEST_P(CameraKeepOutApproachTest, NeverEntersTheBoxAndHoldsTheWayItCame) {
    const Approach& approach = GetParam();
    AddBox({0, 0, 0}, approach.size);
    bool held = false;
    for (int frame = 0; frame < 30; ++frame) {
        const glm::vec3 wanted = approach.wanted(frame);
        const glm::vec3 place = keepOut->Apply(wanted, kFrame);
        ASSERT_FALSE(Inside(place, {0, 0, 0}, approach.size, keepOut->m_Radius - 1e-3f))
            << approach.what << ": frame " << frame << " at " << place.x << ", " << place.y << ", " << place.z;
        if (Inside(wanted, {0, 0, 0}, approach.size, keepOut->m_Radius)) {
            held = true;
            EXPECT_TRUE(approach.heldWay(place))
                << approach.what << ": frame " << frame << " at " << place.x << ", " << place.y << ", " << place.z;
        }
    }
    EXPECT_TRUE(held) << "the wanted path crosses the box";
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, CameraKeepOutApproachTest,
    ::testing::Values(
        // The runner passed a block and changes lanes behind it: the camera swings toward its side.
        Approach{"a lane change behind a block",
                 {2.7f, 4.2f, 1.8f},
                 [](int frame) { return glm::vec3(std::max(0.0f, 2.4f - 0.3f * static_cast<float>(frame)), 2.9f, 0); },
                 [](glm::vec3 place) { return place.x > 1.35f && place.y == 2.9f; }},
        // The runner drops off the end of a train roof: the camera, still over the roof, drops with him.
        Approach{"a drop off a train's roof",
                 {2.6f, 3.9f, 12},
                 [](int frame) { return glm::vec3(0, std::max(2.9f, 6.8f - 0.4f * static_cast<float>(frame)), 0); },
                 [](glm::vec3 place) { return place.y > 3.9f && place.x == 0; }},
        // A camera low enough to meet a duck gantry's board runs into it: over the top is the short way out.
        Approach{"a gantry's board met head on",
                 {2.8f, 2.3f, 0.5f},
                 [](int frame) { return glm::vec3(0, 2.5f, -3 + 0.3f * static_cast<float>(frame)); },
                 [](glm::vec3 place) { return place.y > 2.3f && place.x == 0; }}),
    [](const ::testing::TestParamInfo<Approach>& info) { return std::to_string(info.index); });

TEST_F(CameraKeepOutTest, OnceTheBoxHasGoneByTheCameraGlidesBackOntoItsPlace) {
    // Held beside a block, then the block is gone: the camera eases in over a few frames, never a jump.
    engine::Transform& block = AddBox({0, 0, 0}, {2.7f, 4.2f, 1.8f});
    const glm::vec3 wanted(0, 2.9f, 0);
    keepOut->Apply({2.4f, 2.9f, 0}, kFrame);
    glm::vec3 place = keepOut->Apply(wanted, kFrame);
    ASSERT_NEAR(place.x, 1.8f, 1e-3f);
    block.SetPosition({0, 0, -20});
    float step = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const glm::vec3 next = keepOut->Apply(wanted, kFrame);
        step = std::max(step, glm::distance(next, place));
        place = next;
    }
    EXPECT_LT(step, 0.25f) << "the most it moved in a frame";
    EXPECT_NEAR(place.x, 0, 0.01f) << "back on its place within a second";
}

TEST_F(CameraKeepOutTest, OnlyTheObstaclesLayersHoldItAndACutStartsAfresh) {
    AddBox({0, 0, 0}, {2.7f, 4.2f, 1.8f}, /*layer=*/0);
    const glm::vec3 inside(0, 2.9f, 0);
    EXPECT_EQ(keepOut->Apply(inside, kFrame), inside) << "a box on another layer";

    AddBox({0, 0, 50}, {2.7f, 4.2f, 1.8f});
    keepOut->Apply({2.4f, 2.9f, 50}, kFrame);
    ASSERT_GT(keepOut->Apply({0, 2.9f, 50}, kFrame).x, 1.7f);
    // The camera cuts to a place far away (a respawn): no hold comes with it.
    const glm::vec3 elsewhere(0, 2.9f, 200);
    EXPECT_EQ(keepOut->Apply(elsewhere, kFrame), elsewhere);
}

}  // namespace
