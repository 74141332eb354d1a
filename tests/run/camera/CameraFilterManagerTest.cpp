/*
 * Checks two camera components in a small test world built in code. The filter test fills a
 * manager with entries, then changes the device level, attaches by name, steps a frame and
 * inspects both the active filter and the camera object. The cull test calls the controller's
 * hooks by hand and reads the camera's field of view and projection after each one.
 */
#include "run/camera/CameraFilterManager.h"

#include <gtest/gtest.h>

#include "core/device/PerformanceDetector.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorTintFilter.h"
#include "engine/render/effects/SepiaFilter.h"
#include "engine/scene/SceneObject.h"
#include "run/camera/CameraController.h"
#include "run/camera/CameraCullController.h"
#include "support/TestWorld.h"

namespace {

using game::CameraFilterManager;
using Level = game::PerformanceDetector::PerformanceLevel;

CameraFilterManager::FilterType Entry(const char* name, int kind, Level tier,
                                      engine::Color color = engine::Color::kWhite) {
    CameraFilterManager::FilterType entry;
    entry.FilterName = name;
    entry.filterType = kind;
    entry.performance = static_cast<int32_t>(tier);
    entry.filterColor = color;
    return entry;
}

TEST(CameraFilterManager, PicksTheStrongestEntryThatTheDeviceReachesAndReplacesTheLast) {
    test::TestWorld world({.withSystems = true});
    auto& detector = world.Make<game::PerformanceDetector>("Performance");
    auto& cameras = world.Make<game::CameraController>("Rig");
    engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Main Camera");
    cameras.mainCamera = cameraObject->AddComponent<engine::Camera>();
    auto& filters = world.Make<CameraFilterManager>("Filters");
    // "Rose" appears twice, so the device level decides between kind 1 at LOW and kind 2 at HIGH.
    // "Fancy" has no entry below HIGH, and "Plain" uses kind 0, which attaches no component.
    filters.AllFilters = {Entry("Rose", 1, Level::LOW, {1, 0.5f, 0.5f, 1}), Entry("Rose", 2, Level::HIGH),
                          Entry("Fancy", 2, Level::HIGH), Entry("Plain", 0, Level::LOW)};
    world.Step();
    EXPECT_EQ(filters.AvailableFilterList[0].FilterComponent, "No Filter");

    struct Case {
        Level device;
        const char* name;
        const char* attached;  // type name, or none
    };
    // The rows share one manager and camera, so their order matters. Row one attaches sepia; at
    // MEDIUM the HIGH "Rose" is out of reach, so the tint must take its place. The last four rows
    // expect no active filter: level too low, kind 0, unknown name, empty name.
    for (const Case& row : {Case{Level::HIGH, "Rose", "SepiaFilter"}, Case{Level::MEDIUM, "Rose", "ColorTintFilter"},
                            Case{Level::LOW, "Fancy", nullptr}, Case{Level::HIGH, "Plain", nullptr},
                            Case{Level::HIGH, "Nowhere", nullptr}, Case{Level::HIGH, "", nullptr}}) {
        detector.performanceLevel(row.device);
        filters.AttachFilter(row.name);
        world.Step();  // removals land at the end of the frame
        const engine::Component* active = filters.ActiveFilter();
        if (row.attached) {
            ASSERT_NE(active, nullptr) << row.name;
            EXPECT_EQ(active->GetType().Name(), row.attached);
        } else {
            EXPECT_EQ(active, nullptr) << row.name;
        }
        // The replaced filter is gone from the camera.
        const bool sepia = row.attached && std::string_view(row.attached) == "SepiaFilter";
        EXPECT_EQ(cameraObject->FindComponent<engine::SepiaFilter>() != nullptr, sepia) << row.name;
    }

    // The last row left nothing active, so this tint is newly attached. It is read without a step
    // in between: attaching takes effect at once, and its colour must be the one in the LOW entry.
    detector.performanceLevel(Level::LOW);
    filters.AttachFilter("Rose");
    const auto* tint = dynamic_cast<const engine::ColorTintFilter*>(filters.ActiveFilter());
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->GetColor(), glm::vec4(1, 0.5f, 0.5f, 1));
}

TEST(CameraCullController, CullsWideOnlyWhileOverdrawIsOnAndDrawsWithTheRealView) {
    test::TestWorld world;
    auto& cull = world.Make<game::CameraCullController>("Main Camera");
    auto& camera = *cull.GetSceneObject().AddComponent<engine::Camera>();
    camera.SetFieldOfView(60);
    world.Step();

    cull.OnPreCull();
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 60);
    cull.EnableOverdraw(true);
    cull.OnPreCull();
    // A perspective view needs an angle below 180 degrees, so 179 is close to the widest possible.
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 179);
    // Stands in for a custom projection left on the camera; RestoreView must clear it as well as
    // bring back 60.
    camera.SetProjectionMatrix(glm::mat4(2));
    cull.RestoreView();
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 60);
    EXPECT_FALSE(camera.HasCustomProjection());
}

}  // namespace
