// The compact shop over the end-of-run results, in each language that the game offers. No screen of this version
// opens it, so the test opens it as the results would: with RR_SHOT_DIR set it writes its pictures at 4:3, 16:9
// and 21:9, to look at.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "store/core/StoreManager.h"
#include "store/shop/MiniShopPopup.h"
#include "store/shop/StoreItemTile.h"
#include "support/GameScreens.h"

namespace {

using game::StoreManager;

class MiniShopTest : public test::GameScreens, public ::testing::WithParamInterface<const char*> {
protected:
    void BeforeScene() override { world->GetSettings().SetText("GameLanguage", GetParam()); }
    void SetUp() override { LoadGame(Start::ToMainMenuTutorialDone); }
};

TEST_P(MiniShopTest, OpensOnThePacksInTheGamesLanguageAndCloses) {
    if (!Ready()) return;
    game::MiniShopPopup* mini = game::MiniShopPopup::Instance().Get();
    ASSERT_NE(mini, nullptr);
    mini->ShowMenu();
    world.Step(3);
    ASSERT_TRUE(Shows("MiniShop"));
    EXPECT_EQ(StoreManager::Instance()->ActiveStoreLocation, StoreManager::StoreLocation::Results_Store);

    std::vector<game::StoreItemTile*> tiles;
    Find("MiniShop")->GetComponentsInChildren(tiles, false);
    EXPECT_GE(tiles.size(), 5u) << "the Shop tab's coin and gem packs";
    std::vector<engine::Label*> labels;
    Find("MiniShop")->GetComponentsInChildren(labels, false);
    for (const engine::Label* label : labels) {
        EXPECT_EQ(label->GetText().find("MISSING TEXT"), std::string::npos) << label->GetText();
    }
    Shoot(fmt::format("mini-shop-{}", GetParam()), {{800, 600}, {1280, 720}, {2560, 1080}});

    TapOn("MiniShop", "Close");
    world.Step(2);
    EXPECT_FALSE(Shows("MiniShop"));
    EXPECT_EQ(StoreManager::Instance()->ActiveStoreLocation, StoreManager::StoreLocation::Unknown);
}

INSTANTIATE_TEST_SUITE_P(Languages, MiniShopTest,
                         ::testing::Values("en", "us", "fr", "it", "de", "es", "no", "sv", "fi", "da", "nl", "pt",
                                           "pt_br", "ru", "tr", "ko", "ja", "zh_cn", "zh_tw", "th"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
