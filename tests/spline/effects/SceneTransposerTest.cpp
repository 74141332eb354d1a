/*
 * Checks two scene effects that act during a world step. The transposer waits until its focus
 * object is far from the origin, then shifts the direct children of the scene root back by the
 * focus position, together with particles simulated in world space. The bend controller copies its
 * fog fields into global shader values at its start and later only when asked.
 */
#include "spline/effects/SceneTransposer.h"

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "spline/effects/VrokWorldBendController.h"
#include "support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;

TEST(SceneTransposerTest, MovesTheRootsChildrenOnlyOnceTheFocusIsFarEnough) {
    test::TestWorld world;
    Ref<SceneObject> root = SceneObject::Create("Game");
    Ref<SceneObject> player = SceneObject::Create("Player", root);
    Ref<SceneObject> track = SceneObject::Create("Track", root);
    Ref<SceneObject> piece = SceneObject::Create("Piece", track);
    track->GetTransform().SetLocalPosition({0, 0, 30});
    piece->GetTransform().SetLocalPosition({1, 0, 0});
    auto& dust = *piece->AddComponent<engine::ParticleSystem>();
    dust.SetSimulationSpace(engine::ParticleSimulationSpace::World);
    // Starting from an empty system makes the emitted particle the only one, which the count and
    // the logged number below rely on.
    dust.Clear();
    dust.Emit({1, 0, 60}, {}, 1, 10, glm::u8vec4(255));
    auto& transposer = world.Make<game::SceneTransposer>("Origin");
    transposer.focusObject = Ref<engine::Transform>(&player->GetTransform());
    transposer.gameSceneRoot = Ref<engine::Transform>(&root->GetTransform());

    // Just under the distance of 50 that sets off a move; the next step, at exactly 50, shows that
    // the limit itself counts as far enough.
    player->GetTransform().SetLocalPosition({0, 0, 49.9f});
    world.Step();
    EXPECT_EQ(track->GetTransform().GetLocalPosition(), glm::vec3(0, 0, 30));

    player->GetTransform().SetLocalPosition({0, 0, 50});
    world.Step();
    EXPECT_EQ(player->GetTransform().GetLocalPosition(), glm::vec3(0)) << "a direct child ends at the origin";
    // The player's position of 50 is subtracted, so the track goes from 30 to 30 - 50 = -20. The
    // piece must keep its local position, or it would be moved twice.
    EXPECT_EQ(track->GetTransform().GetLocalPosition(), glm::vec3(0, 0, -20));
    EXPECT_EQ(piece->GetTransform().GetLocalPosition(), glm::vec3(1, 0, 0)) << "subtrees follow their root child";
    ASSERT_EQ(dust.GetParticleCount(), 1);
    // World-space particles do not follow their transform, so they need the same shift applied
    // separately: 60 - 50 = 10.
    EXPECT_NEAR(dust.Particles()[0].position.z, 10, 1e-4f) << "world-space particles move too";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "Particle relocation count: 1"));

    transposer.gameSceneRoot.Reset();
    // The focus is again beyond the limit, so the missing root is the only thing that can prevent
    // a move.
    player->GetTransform().SetLocalPosition({0, 0, 80});
    world.Step();
    EXPECT_EQ(track->GetTransform().GetLocalPosition(), glm::vec3(0, 0, -20)) << "nothing without a root";
}

TEST(VrokWorldBendControllerTest, PushesTheSecondFogWhenStartedAndOnRequest) {
    test::TestWorld world(test::TestWorld::Options{.withSystems = true});
    auto& bend = world.Make<game::VrokWorldBendController>("Bend");
    bend._Fog_2_Color_GLOBAL = {0.2f, 0.4f, 0.6f, 1};
    bend._Fog_2_Density_GLOBAL = 0.5f;
    bend._Fog_2_Start_GLOBAL = 40;
    bend._Fog_2_End_GLOBAL = 400;
    world.Step();
    EXPECT_EQ(engine::Shader::GetGlobalColor(game::VrokWorldBendController::kFog2Color),
              glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(engine::Shader::GetGlobalFloat("VCW_FOG2_DENSITY"), 0.5f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("VCW_FOG2_START"), 40);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("VCW_FOG2_END"), 400);

    bend._Fog_2_End_GLOBAL = 250;
    // The controller has already started, so this step must not copy the changed field; UpdateVars
    // is what brings the 250 to the shader.
    world.Step();
    EXPECT_EQ(engine::Shader::GetGlobalFloat("VCW_FOG2_END"), 400) << "kept until the next push";
    bend.UpdateVars();
    EXPECT_EQ(engine::Shader::GetGlobalFloat("VCW_FOG2_END"), 250);
}

}  // namespace
