// The authored cast in the baked game scene: each character is built from its model, dressed in its default
// outfit, with its face and board, every piece skinned to the rig. With RR_PICTURES set it also writes a picture of
// the three, as the game builds them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/save/User.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"

namespace {

using game::CharacterManager;

// One character's expected default look. The gear name is a prefix: "Vrok_Hoodie" joined to the
// slot "Torso" gives the item "Vrok_Hoodie_Torso". The board name is compared whole.
struct Look {
    const char* gear;
    const char* board;
};
// Indexed by character index, so the order must match CharacterManager::CharacterNames(). The
// loops below count to a literal 3, so another entry here needs them changed too.
constexpr std::array<Look, 3> kLooks = {Look{"Vrok_Hoodie", "SkateboardClassic"},
                                        Look{"Ferraz_Track", "SkateboardFlame"},
                                        Look{"Monkey_Scarf", "SkateboardGold"}};

class CastListTest : public ::testing::Test {
protected:
    CastListTest() : world(test::TestWorld::WithSystems()) {}

    void SetUp() override {
        // Without baked content there is no scene to check. Skipping in SetUp keeps gtest from
        // running the test body, so the null manager is not used.
        if (!world->GetResources().ReadFile("Scenes/Game.json")) GTEST_SKIP() << "no baked content";
        world.Make<game::User>("Store");
        world.Make<game::GameController>("Controller");
        world->LoadScene("Scenes/Game.json");
        world.Step();
        // The manager comes with the loaded scene, so it is looked up after the load and a first
        // step. A fatal failure on the next line also stops the test body from running.
        manager = CharacterManager::Instance().Get();
        ASSERT_NE(manager, nullptr);
    }

    /// The root of the built model: the parent of its rig.
    engine::Transform* Model() const {
        // Null stands both for a rig that was not built and for a first reference whose transform
        // is gone, so callers assert on the result before using it.
        if (manager->m_RigTransforms.empty() || !manager->m_RigTransforms.front()) return nullptr;
        return manager->m_RigTransforms.front()->GetParent();
    }

    test::TestWorld world;
    // Borrowed from the scene that the world holds, so it is usable only while that scene stays
    // loaded.
    CharacterManager* manager = nullptr;
};

TEST_F(CastListTest, EachCharacterIsBuiltDressedAndSkinnedWithItsFaceAndBoard) {
    for (int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const Look& look = kLooks[static_cast<size_t>(index)];
        // Each pass replaces the previous character's model, and the step gives the world a frame
        // to take up the change before anything is read.
        manager->InitCharacter(index, true);
        world.Step();
        ASSERT_NE(manager->CurrentCharacter(), nullptr);
        EXPECT_EQ(manager->CurrentCharacter()->m_Name, CharacterManager::CharacterNames()[static_cast<size_t>(index)]);
        engine::Transform* model = Model();
        ASSERT_NE(model, nullptr);

        for (const char* slot : {"Torso", "Legs", "Feet", "Headgear"}) {
            EXPECT_EQ(manager->WornItem(slot), fmt::format("{}_{}", look.gear, slot));
        }
        EXPECT_EQ(manager->WornItem("Skateboard"), look.board);

        // Every visible piece is a skinned mesh with triangles, bound to the whole rig and to live bones.
        std::vector<engine::SkinnedMeshRenderer*> renderers;
        // The false leaves inactive objects out, which is what turns the Head1 and Head2 checks
        // below into a test of which mouth shows.
        model->GetSceneObject().GetComponentsInChildren(renderers, false);
        std::vector<std::string> names;
        for (engine::SkinnedMeshRenderer* renderer : renderers) {
            const std::string name = renderer->GetSceneObject().GetName();
            names.push_back(name);
            ASSERT_NE(renderer->GetSharedMesh(), nullptr) << name;
            EXPECT_GT(renderer->GetSharedMesh()->GetTriangleCount(), 0u) << name;
            EXPECT_FALSE(renderer->GetBones().empty()) << name;
            // A bone list can have entries and still hold references to nothing, so each one is
            // tested as well as the list's size.
            for (const engine::Ref<engine::Transform>& bone : renderer->GetBones()) EXPECT_TRUE(bone) << name;
        }
        const auto has = [&names](const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        EXPECT_TRUE(has("Mesh"));
        EXPECT_TRUE(has("Eyes"));
        EXPECT_TRUE(has("Head1")) << "the resting mouth";
        EXPECT_FALSE(has("Head2")) << "only one mouth shows";
        for (const char* slot : {"Torso", "Legs", "Feet", "Headgear"}) {
            EXPECT_TRUE(has(fmt::format("{}_{}", look.gear, slot))) << slot;
        }
        // The deck's object may carry the item's folder in its name or not, so
        // "Skateboard/SkateboardClassic_Upgrade0" and "SkateboardClassic_Upgrade0" both pass.
        EXPECT_TRUE(has(fmt::format("Skateboard/{}_Upgrade0", look.board)) ||
                    has(fmt::format("{}_Upgrade0", look.board)))
            << "the deck";
        EXPECT_TRUE(has(fmt::format("{}_Wheels", look.board))) << "the wheels";
        // The clothes follow the rig: a piece's bones are the rig's, in order.
        for (engine::SkinnedMeshRenderer* renderer : renderers) {
            if (renderer->GetSceneObject().GetName() != fmt::format("{}_Torso", look.gear)) continue;
            // The count is asserted first because the next line reads the front of both lists.
            ASSERT_EQ(renderer->GetBones().size(), manager->m_RigTransforms.size());
            EXPECT_EQ(renderer->GetBones().front().Get(), manager->m_RigTransforms.front().Get());
        }
    }
}

TEST_F(CastListTest, PictureOfTheCast) {
    const char* folder = std::getenv("RR_PICTURES");
    if (!folder) GTEST_SKIP() << "RR_PICTURES names the folder for the pictures";
    constexpr int kSize = 320;
    test::OffscreenContext context(kSize, kSize);
    if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    engine::RenderSystem& system = *world->GetSystem<engine::RenderSystem>();
    // The same size as the context, since the copy loop below reads kSize by kSize pixels from the
    // captured picture.
    ASSERT_TRUE(system.AttachGraphics(kSize, kSize));
    engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Eye");
    engine::Camera& camera = *eye->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.25f, 0.62f, 0.85f, 1});
    // The capture takes the whole screen, so this camera has to draw after the scene's own; the
    // high depth puts it last.
    camera.SetDepth(100);
    engine::Texture sheet(kSize * 3, kSize);
    for (int32_t index = 0; index < 3; ++index) {
        manager->InitCharacter(index, true);
        world.Step();
        engine::Transform* model = Model();
        ASSERT_NE(model, nullptr);
        // The model's position is at its root, so the camera aims 0.9 units above it. The offset
        // below places the eye about 2.8 units away, to one side and a little higher.
        const glm::vec3 centre = model->GetPosition() + glm::vec3(0, 0.9f, 0);
        eye->GetTransform().SetPosition(centre + glm::vec3(1.3f, 0.5f, 2.4f));
        eye->GetTransform().LookAt(centre);
        // The camera was moved after the last step, so another frame has to be drawn before the
        // capture.
        world->Step(0.02f);
        std::shared_ptr<engine::Texture> picture = system.CaptureScreen();
        ASSERT_NE(picture, nullptr);
        for (int y = 0; y < kSize; ++y) {
            // The pictures stand side by side: pixel x = 10 of character 1 lands at 320 + 10 = 330
            // on the sheet.
            for (int x = 0; x < kSize; ++x) sheet.SetPixel(index * kSize + x, y, picture->GetPixel(x, y));
        }
    }
    // Detached while the offscreen context still exists; that is destroyed when the test returns.
    system.DetachGraphics();
    // The folder must exist already, as the stream does not create it.
    std::ofstream(std::string(folder) + "/cast-in-game.png", std::ios::binary) << sheet.EncodeToPng();
}

}  // namespace
