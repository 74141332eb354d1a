// The game scene's particle manager against the content that calls for its effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/player/VrokController.h"
#include "spline/effects/TrackParticleMgr.h"
#include "spline/resources/ResMan.h"
#include "support/GameScreens.h"
#include "trackobjects/breakable/BreakableObjectModel.h"

namespace {

using TrackParticleContent = test::GameScreens;

// Links content to scene: a breakable refers to its effect by a string, so a renamed or missing
// effect would otherwise show only when the object breaks in play.
TEST_F(TrackParticleContent, EveryBreakablesEffectRidesOnThePlayer) {
    game::TrackParticleMgr* particles = game::TrackParticleMgr::Instance().Get();
    ASSERT_NE(particles, nullptr) << "the game scene holds the particle manager";
    const game::VrokController* player = game::VrokController::Instance().Get();
    ASSERT_NE(player, nullptr);
    // As a child of the player's transform, the manager moves along with the player, and so do the
    // effects below it.
    EXPECT_EQ(particles->GetTransform().GetParent(), &player->GetTransform());

    // Each effect that a breakable model names, in every theme the game loads.
    game::ResourceMan::ResMan* resources = game::ResourceMan::ResMan::Instance();
    ASSERT_NE(resources, nullptr);
    std::vector<std::string> named;
    for (const std::string& theme : resources->GetListOfLoadedThemes()) {
        std::vector<std::string> files;
        ASSERT_TRUE(resources->TryGetLoadedThemeFiles(theme, files));
        for (const std::string& path : files) {
            // Only model templates are loaded; the theme's other files are skipped by their
            // ending.
            if (!path.ends_with(".model.template")) continue;
            const auto model = resources->LoadObjectWithTheme<engine::SceneObject>(theme, path);
            ASSERT_TRUE(model) << path;
            std::vector<game::BreakableObjectModel*> breakables;
            model->GetComponentsInChildren(breakables, true);
            for (const game::BreakableObjectModel* breakable : breakables) {
                // An empty name means that the breakable asks for no effect, so it is not looked
                // up.
                if (!breakable->particlesName.empty()) named.push_back(breakable->particlesName);
            }
        }
    }
    // Without this check the loop below would pass with nothing to test, for example if the file
    // ending changed and no template matched.
    ASSERT_FALSE(named.empty()) << "no breakable in the content names an effect";
    for (const std::string& name : named) {
        engine::ParticleSystem* system = particles->GetParticles(name);
        ASSERT_NE(system, nullptr) << name;
        // Names are collected without removing duplicates, so an effect shared by several
        // breakables is started again while it may still be playing, and that call must succeed
        // too.
        EXPECT_TRUE(particles->PlayParticlesOnVrok(name)) << name;
        EXPECT_TRUE(system->IsPlaying()) << name;
    }
}

}  // namespace
