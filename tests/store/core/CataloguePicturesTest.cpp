// Every item of the shipped catalogue that a screen shows by picture has its picture in the baked content, at the
// path that the screen builds, and the wardrobe's wheels show one on every tile. With RR_SHOT_DIR set it writes a
// picture of each wheel there, to look at.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextureWidget.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "support/GameScreens.h"

namespace {

using game::CharacterManager;

class CataloguePicturesTest : public test::GameScreens {
protected:
    // Both tests begin at the main menu with the tutorial marked complete. The controller is
    // touched only once Ready() holds, and the extra second lets the menu settle before anything
    // is tapped.
    void SetUp() override {
        backdrop = false;
        LoadGame(Start::ToMainMenu);
        if (!Ready()) return;
        controller->tutorialComplete(true);
        world.StepSeconds(1);
    }

    // The paths that the screens build carry no extension, so it is added here. A null result
    // counts as a missing picture.
    bool Loads(const std::string& path) { return world->GetResources().Load<engine::Image>(path + ".png") != nullptr; }
};

TEST_F(CataloguePicturesTest, EveryItemThatAScreenShowsByPictureHasOne) {
    const game::StoreManager* store = game::StoreManager::Instance().Get();
    ASSERT_NE(store, nullptr);
    const auto& names = CharacterManager::CharacterNames();
    // The clothing fronts show a picture per character that wears the item; boards and characters one each.
    const std::vector<std::string_view> kClothing = {"Gear", "Headgear", "Feet", "Legs", "Torso"};
    const std::vector<std::string_view> kNamed = {"Skateboard", "Character"};
    size_t checked = 0;
    // Returns the list by value, so the copy lives for the whole of the loop that walks it. A
    // missing or empty front is noted as a failure and yields an empty list, which lets the
    // remaining fronts still be checked.
    auto items = [&](std::string_view frontName) {
        const auto front = store->FindStoreFront(frontName);
        EXPECT_TRUE(front && front->Items && !front->Items->empty()) << frontName;
        return front && front->Items ? *front->Items : std::remove_cvref_t<decltype(*front->Items)>{};
    };
    for (std::string_view front : kClothing) {
        for (const auto& item : items(front)) {
            // The index picks the character's name and is also the character number that the path
            // is built from, so the two must stay in step. An item that two characters can wear is
            // checked twice, once for each path.
            for (size_t i = 0; i < names.size(); ++i) {
                if (!game::StoreItemExtensions::CheckCharacter(*item, names[i])) continue;
                const std::string path =
                    game::StoreItemExtensions::GetClothingItemTexturePath(*item, static_cast<int32_t>(i));
                EXPECT_TRUE(Loads(path)) << front << ": " << path;
                ++checked;
            }
        }
    }
    for (std::string_view front : kNamed) {
        for (const auto& item : items(front)) {
            // Boards and characters have one picture under their own name, whoever is selected. An
            // item without a name gives just the folder and fails to load.
            const std::string path = "Thumbnails/" + item->Name.value_or("");
            EXPECT_TRUE(Loads(path)) << front << ": " << path;
            ++checked;
        }
    }
    // A character's own day shows the character bareheaded.
    for (size_t i = 0; i < names.size(); ++i) {
        // The two name lists are read in parallel: entry i of both must mean the same character.
        // These pictures are not added to the count below.
        const std::string path = fmt::format("Characters/{}/Thumbnails/{}Character_No_Headgear", names[i],
                                             CharacterManager::CharacterAssetNames()[i]);
        EXPECT_TRUE(Loads(path)) << path;
    }
    // Guards against passing on too little: if no clothing item matched a character, the loops
    // above would load nothing and report nothing.
    EXPECT_GT(checked, 60u) << "the whole catalogue was looked at";
}

TEST_F(CataloguePicturesTest, EveryTileOfTheWardrobesWheelsShowsItsPicture) {
    Tap("WardrobeButton");
    world.StepSeconds(0.5f);
    game::Character* wardrobe = game::Character::Instance().Get();
    ASSERT_NE(wardrobe, nullptr);
    // Each wheel is paired with the button that is tapped before its picture is taken.
    const std::vector<std::pair<game::Character::eCustomisationPanels, const char*>> kWheels = {
        {game::Character::eCustomisationPanels::Skateboard, "NavButton Left"},
        {game::Character::eCustomisationPanels::Gear, "NavButton Right"},
        {game::Character::eCustomisationPanels::Headgear, "NavButton Top"},
    };
    for (const auto& [wheel, button] : kWheels) {
        // The enum value is the index into the grids, so the order of the one must match the order
        // of the other.
        engine::Transform* grid = wardrobe->m_ItemGrids[static_cast<size_t>(wheel)].Get();
        ASSERT_NE(grid, nullptr) << button;
        // An empty grid would otherwise pass, since the loop over its tiles would not run.
        ASSERT_GT(grid->GetChildCount(), 0u) << button;
        for (size_t i = 0; i < grid->GetChildCount(); ++i) {
            engine::SceneObject& tile = grid->GetChild(i).GetSceneObject();
            auto* picture = tile.FindComponentInChildren<engine::TextureWidget>(true);
            ASSERT_NE(picture, nullptr) << tile.GetName();
            EXPECT_NE(picture->GetImage(), nullptr) << tile.GetName();
            // Looks at the widget's own flag and not at its parents', so a tile is judged even
            // while its wheel is out of view.
            EXPECT_TRUE(picture->GetSceneObject().IsActiveSelf()) << tile.GetName();
            const engine::SceneObject* icon = tile.FindChild("Icon");
            EXPECT_TRUE(icon && !icon->IsActiveSelf())
                << tile.GetName() << ": the wheel's icon gives way to the picture";
        }
        // The checks above do not depend on the tap; it only changes what the picture shows, and
        // is left out when the button cannot be found.
        if (Find(button)) {
            Tap(button);
            world.StepSeconds(0.5f);
        }
        Shoot(fmt::format("wardrobe-pictures-{}", static_cast<int>(wheel)));
    }
}

}  // namespace
