// Draws the store's panels from the baked content, filled as the game fills them, and checks that each one's
// screen component found its parts. With RR_SHOT_DIR set it writes the pictures there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UIRoot.h"
#include "store/codes/RedeemCodePanel.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/needmore/NeedMorePopup.h"
#include "store/saveme/SaveMeGemsPopup.h"
#include "store/saveme/SaveMeScreen.h"
#include "store/saveme/SaveMeTile.h"
#include "store/shop/StoreItemTile.h"
#include "support/OffscreenContext.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The content file to load, and the object inside it to switch on. The second name also becomes
// the picture's file name.
struct Panel {
    const char* file;
    const char* panel;
};

TEST(StorePanelsDrawTest, EachPanelLoadsWithItsPartsAndDraws) {
    test::TestWorld world(test::TestWorld::WithSystems());
    // The content is baked separately, so a run without it is skipped, not failed.
    if (!world->GetResources().Exists("Screens/SaveMe.json")) GTEST_SKIP() << "no baked content";
    Camera& camera = *SceneObject::Create("Camera")->AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.35f, 0.75f, 0.80f, 1});
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    root->AddComponent<UIRoot>();

    for (const Panel& shown :
         {Panel{"Screens/SaveMe.json", "SaveMeInternal"}, Panel{"Screens/SaveMeGems.json", "SaveMeGemsInternal"},
          Panel{"Screens/NeedMorePopup.json", "NeedMorePopup"}, Panel{"Screens/RedeemCode.json", "RedeemCodeEntry"}}) {
        SCOPED_TRACE(shown.file);
        Ref<SceneObject> source = world->GetResources().LoadTemplate(shown.file);
        ASSERT_TRUE(source);
        // The screen is cloned under the UI root, and the texts set below go into the clone, not
        // into the loaded template.
        Ref<SceneObject> screen = source->Clone(root);
        // Switched on by hand, so the panel is drawn whatever active state it was baked with.
        screen->Find(shown.panel)->SetActive(true);
        // The lookup gives null on a screen without this component, so the blocks below can follow
        // one another and each pass runs just those that fit its screen.
        if (auto* saveMe = screen->FindComponent<game::SaveMeScreen>()) {
            EXPECT_TRUE(saveMe->m_GemsButton && saveMe->m_TopTile && saveMe->m_BottomTile && saveMe->m_BottomGrid);
            EXPECT_EQ(saveMe->m_ProgressBars.size(), 1u);
            saveMe->m_TopTile->InitWithSprite("1,240 points away", "from your high score", "GPG_achievements");
            saveMe->m_TopTile->GetSceneObject().SetActive(true);
        }
        if (auto* gems = screen->FindComponent<game::SaveMeGemsPopup>()) {
            EXPECT_TRUE(gems->description && gems->quantity && gems->priceLabel && gems->buyButton);
            gems->description->SetText("Score 8,210, best 12,400");
            gems->quantity->SetText("x12");
            gems->priceLabel->SetText("3500");
        }
        if (auto* needMore = screen->FindComponent<game::NeedMorePopup>()) {
            EXPECT_TRUE(needMore->m_title && needMore->m_msg && needMore->m_ItemTile);
            needMore->m_title->SetText("Get more Coins");
        }
        if (auto* codes = screen->FindComponent<game::RedeemCodePanel>()) {
            EXPECT_TRUE(codes->p_Input && codes->p_Label && codes->p_Button);
            codes->p_Label->SetText("AB1C-DEFG-HJKL");
        }

        RenderSystem& renderer = *world->GetSystem<RenderSystem>();
        // The context has to exist before the renderer attaches to it. It lives for one pass of
        // the loop, so each panel gets a new one.
        test::OffscreenContext context(1280, 720);
        // Skipping leaves the whole test, not just this pass: without a context, only the first
        // screen has had its parts checked.
        if (!context.Ok()) GTEST_SKIP() << "no GL ES context";
        ASSERT_TRUE(renderer.AttachGraphics(1280, 720));
        world.Step(2);
        std::shared_ptr<Texture> picture = renderer.CaptureScreen();
        // Detached before the picture is checked, because a failed assertion returns at once and
        // would destroy the context while the renderer was still attached to it.
        renderer.DetachGraphics();
        ASSERT_NE(picture, nullptr);
        // The stream creates the file but not its folder, so the folder has to exist. The first
        // picture is named SaveMeInternal.png.
        if (const char* folder = std::getenv("RR_SHOT_DIR")) {
            std::ofstream(fmt::format("{}/{}.png", folder, shown.panel), std::ios::binary) << picture->EncodeToPng();
        }
        SceneObject::Destroy(screen);
        // Gives the removal a frame to take effect before the next screen is cloned under the same
        // root.
        world.Step();
    }
}

}  // namespace
