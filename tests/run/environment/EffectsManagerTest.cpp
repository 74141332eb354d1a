/*
 * Moves a player along a track and checks how zone looks are applied to the global render
 * settings, camera, world bend, bloom and music. A test names a zone with DoEffect, then reports a
 * distance and steps the world, and the manager blends from the look in force to the new one over
 * the metres run. Without transition data the change is complete after one step. The fixture
 * supplies two opposite looks, so every blended value can be worked out by hand.
 */
#include "run/environment/EffectsManager.h"

#include <gtest/gtest.h>

#include "core/device/PerformanceDetector.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Bloom.h"
#include "engine/scene/SceneObject.h"
#include "run/audio/MusicBehaviour.h"
#include "run/camera/CameraController.h"
#include "spline/effects/VrokWorldBendController.h"
#include "spline/resources/ResourceManContext.h"
#include "support/TestWorld.h"

namespace {

using game::EffectsManager;
using game::TransitionList;

// Levels 0 and 1 give opposite ends for each blended value, so halfway reads 0.5, or 50 for the
// fog start. The sun's green channel runs the other way, from 1 down to 0. Each look gets its own
// sky material, so materials can be told apart by pointer.
TransitionList Look(std::string name, float level) {
    TransitionList look;
    look.zoneName = std::move(name);
    look.renderChange = true;
    look.fogColor = {level, level, level, 1};
    look.fogStart = 100 * level;
    look.fog2Density = level;
    look.ambientLightColor = {level, 0, 0, 1};
    look.sunColor = {1, 1 - level, 0, 1};
    look.skyLightColor = {0, 0, level, 1};
    look.cameraClearColor = {0, level, 0, 1};
    look.skyQuadMaterial = std::make_shared<engine::Material>();
    return look;
}

// Holds a camera rig with bloom, a sky quad and a bend controller next to the manager under test.
// The pointers observe components owned by the world.
class EffectsManagerTest : public ::testing::Test {
protected:
    EffectsManagerTest() {
        detector = &world.Make<game::PerformanceDetector>("Performance");
        cameras = &world.Make<game::CameraController>("Rig");
        bend = cameras->GetSceneObject().AddComponent<game::VrokWorldBendController>().Get();
        engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>().Get();
        bloom = cameraObject->AddComponent<engine::Bloom>().Get();
        cameras->mainCamera = engine::Ref<engine::Camera>(camera);
        engine::Ref<engine::SceneObject> sky = engine::SceneObject::Create("Sky", cameraObject);
        cameras->mainCameraSkyQuad = sky->AddComponent<engine::MeshRenderer>();
        effects = &world.Make<EffectsManager>("Effects");
        // Tests rely on this order: index 1 is Night.
        effects->m_Settings = {Look("Day", 0), Look("Night", 1)};
        world.Step();
    }

    // Reports the distance before stepping, so the frame that follows already blends for the new
    // position.
    void RunTo(float metres) {
        game::CameraPlayerView player;
        player.distanceUnscaled = metres;
        effects->PlayerView(player);
        world.Step();
    }

    test::TestWorld world{{.withSystems = true}};
    game::PerformanceDetector* detector = nullptr;
    game::CameraController* cameras = nullptr;
    game::VrokWorldBendController* bend = nullptr;
    engine::Camera* camera = nullptr;
    engine::Bloom* bloom = nullptr;
    EffectsManager* effects = nullptr;
};

TEST_F(EffectsManagerTest, AMarkedTransitionBlendsByTheDistanceRunAndEndsOnTheExactLook) {
    effects->DoEffect("Day", nullptr, false);
    world.Step();
    EXPECT_FALSE(effects->Transitioning());

    RunTo(100);
    game::TransitionData data;
    data.lengthMeters = 40;
    // A straight curve makes the blend equal to the share of the length covered.
    data.transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    effects->DoEffect("Night", &data, true);
    // The transition was asked for at 100 m and is 40 m long, so at 120 m it is (120 - 100) / 40 =
    // 0.5 of the way.
    RunTo(120);
    // A reference to the live settings, so the checks after the next run read the new values.
    const engine::RenderSettings& render = engine::RenderSettings::Get();
    EXPECT_NEAR(render.m_FogColor.x, 0.5f, 1e-5f);
    EXPECT_NEAR(render.m_AmbientLight.x, 0.5f, 1e-5f);
    EXPECT_NEAR(render.m_SunColor.y, 0.5f, 1e-5f) << "the night's sun dims as the player goes";
    EXPECT_NEAR(render.m_SkyLightColor.z, 0.5f, 1e-5f);
    EXPECT_NEAR(camera->GetBackgroundColor().y, 0.5f, 1e-5f);
    EXPECT_NEAR(bend->_Fog_2_Density_GLOBAL, 0.5f, 1e-5f);
    EXPECT_TRUE(effects->Transitioning());

    // At 140 m the share reaches 1, and the values must now equal the Night look itself.
    RunTo(140);
    EXPECT_FALSE(effects->Transitioning());
    EXPECT_FLOAT_EQ(render.m_FogStartDistance, 100);
    EXPECT_FLOAT_EQ(render.m_AmbientLight.x, 1);
    EXPECT_FLOAT_EQ(render.m_SunColor.y, 0);
    EXPECT_FLOAT_EQ(render.m_SkyLightColor.z, 1);
    // Compares pointers: the quad must carry the very material of the Night look.
    EXPECT_EQ(cameras->mainCameraSkyQuad->GetSharedMaterial(), effects->m_Settings[1].skyQuadMaterial);
}

TEST_F(EffectsManagerTest, AZoneOfOnlySoundChangesTheMusicAndAnUnknownZoneOnlyLogs) {
    // The music component stays reachable through this local while the manager changes what it
    // plays.
    engine::Ref<engine::SceneObject> musicObject = engine::SceneObject::Create("Music");
    musicObject->AddComponent<engine::AudioSource>();
    auto& music = *musicObject->AddComponent<game::MusicBehaviour>();
    TransitionList bridge;
    bridge.zoneName = "Bridge";
    bridge.audioChange = true;
    bridge.m_Music = game::MusicBehaviour::Music::Game;
    bridge.m_Ambient = game::MusicBehaviour::eAmbient::Bridge;
    effects->m_Settings.push_back(bridge);

    // With the last argument false the zone's music is left alone; with true it changes by the
    // next step. A zone without a render change never starts a blend either way.
    effects->DoEffect("Bridge", nullptr, false);
    EXPECT_EQ(music.playing(), game::MusicBehaviour::Music::None);
    effects->DoEffect("Bridge", nullptr, true);
    EXPECT_FALSE(effects->Transitioning());
    world.Step();
    EXPECT_EQ(music.playing(), game::MusicBehaviour::Music::Game);

    effects->DoEffect("Moon", nullptr, true);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[EffectsManager] Unknown transition: Moon"));
}

TEST_F(EffectsManagerTest, BloomFlashesOnlyOnTheHighestTier) {
    TransitionList& night = effects->m_Settings[1];
    night.bloomTime = 0;
    night.bloomThresholdMax = 0.9f;
    // A curve constant at 1 keeps the flash at full strength, so the threshold can be compared
    // with the configured maximum of 0.9.
    night.BloomCurve = engine::AnimationCurve::Constant(0, 1, 1);
    detector->performanceLevel(game::PerformanceDetector::PerformanceLevel::MEDIUM);
    effects->DoEffect("Night", nullptr, false);
    world.Step();
    EXPECT_FALSE(bloom->IsEnabled());

    // The same zone is asked for again, so the tier is the only thing that differs from the check
    // above.
    detector->performanceLevel(game::PerformanceDetector::PerformanceLevel::HIGH);
    effects->DoEffect("Night", nullptr, false);
    world.Step();
    EXPECT_TRUE(bloom->IsEnabled());
    EXPECT_FLOAT_EQ(bloom->GetThreshold(), 0.9f);
    EXPECT_FALSE(effects->Transitioning());  // a bloom time of 0 flashes for 0.001 s
}

TEST_F(EffectsManagerTest, FindsTheStrongestThemeThatNamesAZone) {
    game::ResourceMan::Context context;
    // Later entries win. Unnamed has no look of that name and is passed over, so Night is found
    // ahead of Day; Core alone matches nothing and gives an empty name, as does a null context.
    context.themeOrder = {"Core", "Day", "Night", "Unnamed"};
    EXPECT_EQ(effects->FindZoneName(&context), "Night");
    context.themeOrder = {"Core"};
    EXPECT_EQ(effects->FindZoneName(&context), "");
    EXPECT_EQ(effects->FindZoneName(nullptr), "");
}

}  // namespace
