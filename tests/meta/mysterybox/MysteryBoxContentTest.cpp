// The game scene's prize tables as authored: every prize names the model that the box reveals, so opening a box
// on screen swaps the closed box for what came out of it.
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"

namespace {

using game::MysteryBoxManager;
using game::MysteryBoxRewardsPage;
using BoxType = MysteryBoxManager::EMysteryBoxType;

class MysteryBoxContentTest : public test::GameScreens {
protected:
    MysteryBoxContentTest() { backdrop = false; }
};

TEST_F(MysteryBoxContentTest, EveryPrizeOfEveryTableRevealsItsOwnModel) {
    // When the scene cannot be prepared, each test here returns before its first assertion and so
    // passes without checking anything.
    if (!Ready()) return;
    MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get();
    ASSERT_NE(boxes, nullptr);
    int prizes = 0;
    for (BoxType type : {BoxType::Standard, BoxType::Mini, BoxType::Super, BoxType::Gift}) {
        const game::MysteryBoxPrizeDistribution* table = boxes->GetPrizesFromEnum(type);
        ASSERT_NE(table, nullptr);
        for (const auto& category : table->m_rarities) {
            for (const auto& prize : category->prizes) {
                // The trace adds the prize id to a failure raised below, which the loop over
                // tables, categories and prizes would otherwise leave unnamed.
                SCOPED_TRACE(prize->m_Id);
                engine::Ref<engine::SceneObject> model = MysteryBoxManager::ModelFromID(prize->m_Id);
                // The lookup must be checked first: two empty references would compare equal
                // below, and a prize with neither a known id nor a model would pass.
                ASSERT_TRUE(model) << "a prize the game knows";
                EXPECT_EQ(prize->m_rewardModel.Get(), model.Get()) << "the prize's own model";
                ++prizes;
            }
        }
    }
    // Tables without categories or prizes would skip the loops entirely, so the count proves that
    // something was compared.
    EXPECT_GT(prizes, 0);
}

TEST_F(MysteryBoxContentTest, OpeningABoxFromTheSceneTableSwapsTheBoxForThePrize) {
    if (!Ready()) return;
    EnterMenu();
    MysteryBoxRewardsPage* page = MysteryBoxRewardsPage::Instance().Get();
    engine::SceneObject* stage = game::VrokController::Instance()->m_CutsceneMysteryBox.Get();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(stage, nullptr);
    MysteryBoxRewardsPage::OpenMenu(false, BoxType::Standard);
    page->ShowMenu();
    world.Step(2);
    // Reads the stage afresh on each call, so the same lambda serves before and after opening.
    // "OpenEffect" is left out because it is neither the box nor the prize and would upset the
    // count of one.
    const auto showing = [stage] {
        std::vector<std::string> names;
        for (engine::SceneObject* child : stage->GetChildren()) {
            if (child->IsActiveSelf() && child->GetName() != "OpenEffect") names.push_back(child->GetName());
        }
        return names;
    };
    const std::vector<std::string> closed = showing();
    ASSERT_EQ(closed.size(), 1u) << "the closed box alone";
    Shoot("mystery-box-closed-in-scene");

    TapOn("MysteryBox", "Open");
    // The opening plays in simulated time, so the stage is read again only after a second and a
    // half has been stepped.
    world.StepSeconds(1.5f);
    ASSERT_NE(page->Reward(), nullptr);
    const std::vector<std::string> open = showing();
    ASSERT_EQ(open.size(), 1u) << "the prize alone";
    EXPECT_NE(open.front(), closed.front()) << "the box gave way to " << page->Reward()->m_Id;
    Shoot("mystery-box-open-in-scene", {{1280, 720}, {1024, 768}});
}

// The reveal is seen along the cutscene camera's view: a board seen end on reads as a block, so the board prize
// must show its length across the view.
TEST_F(MysteryBoxContentTest, TheBoardPrizeShowsItsLengthAcrossTheView) {
    if (!Ready()) return;
    engine::SceneObject* stage = game::VrokController::Instance()->m_CutsceneMysteryBox.Get();
    ASSERT_TRUE(stage && stage->GetParent());
    const engine::Transform& camera = stage->GetParent()->GetTransform();
    engine::Ref<engine::SceneObject> board = MysteryBoxManager::ModelFromID("MysteryBox_Board");
    ASSERT_TRUE(board);
    engine::Ref<engine::SceneObject> reveal = board->Clone(engine::Ref<engine::SceneObject>(stage));
    auto* mesh = reveal->FindComponentInChildren<engine::MeshFilter>(true);
    ASSERT_TRUE(mesh && mesh->GetMesh());
    const engine::Transform& model = mesh->GetTransform();
    // The bounds start inverted so that the first vertex sets both. lowest() is needed for the
    // upper one, because min() for a float is the smallest positive value and would hide negative
    // coordinates.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& vertex : mesh->GetMesh()->GetVertices()) {
        // Each vertex goes from model space to world space and then into the camera's own space,
        // where x runs across the view, y up it and z along it. Transforming finished bounds
        // instead would overstate a rotated board.
        const glm::vec3 seen = camera.InverseTransformPoint(model.TransformPoint(vertex));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    const glm::vec3 extent = high - low;
    // A board 1 unit high in the view must be more than 1.5 units wide. A mesh without vertices
    // leaves the extents at minus infinity, and both comparisons fail.
    EXPECT_GT(extent.x, 1.5f * extent.y) << "wide across the view, as a board is long";
    EXPECT_GT(extent.x, extent.z) << "its length across the view, not along it";
}

}  // namespace
