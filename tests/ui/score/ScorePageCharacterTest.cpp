// The score page of the game scene shows the runner in its window, and gives the model back when it closes.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "run/characters/CharacterManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "support/GameScreens.h"
#include "ui/manager/UI.h"

namespace {

// Drives one score page from opening to close and checks the same two signs at both ends: the
// character window's flag and the cutscene camera object. Since both are first seen set, finding
// them cleared after Home shows that closing the page released them.
class ScorePageCharacterTest : public test::GameScreens {};

TEST_F(ScorePageCharacterTest, TheCharacterStandsInTheWindowWhileThePageShowsAndGoesBackWhenItCloses) {
    EnterMenu();
    game::CharacterManager& characters = *game::CharacterManager::Instance();
    game::CutsceneManager& cutscenes = *game::CutsceneManager::Instance();
    ui->SetupEndGameFlow();
    world.Step(2);
    // Taps through whatever pages come before the score page; the limit of 8 makes a page that
    // never comes fail the assertion below rather than loop forever.
    for (int page = 0; page < 8 && !Shows("ScoreEndFlowInner"); ++page) {
        Tap("Skip");
        world.StepSeconds(0.5f);
    }
    ASSERT_TRUE(Shows("ScoreEndFlowInner"));
    EXPECT_TRUE(characters.IsCamraWindowActive());
    EXPECT_TRUE(cutscenes.CutsceneCameraObject()) << "the cutscene camera draws the character over the page";
    Shoot("score-page-character");

    // Six seconds let the page's own sequence play out before Home is tapped.
    world.StepSeconds(6);
    Tap("Home");
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("ScoreEndFlowInner"));
    EXPECT_FALSE(characters.IsCamraWindowActive());
    EXPECT_FALSE(cutscenes.CutsceneCameraObject());
}

}  // namespace
