// The popups that show the character in their window, drawn through the game scene's own cameras: the window and
// the menu beneath it lie under the character's stage, the texts and buttons over it, and the stage's backdrop,
// which is for the pages that fill the screen, stays away while a popup shows.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/store/StoreDataCacheManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/time/FixedWallClock.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Sprite.h"
#include "meta/announcements/MeetCharacterPopup.h"
#include "meta/dailyword/DailyChallengeEndScreen.h"
#include "meta/events/DailyEventManager.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/letters/LetterPickupManager.h"
#include "run/player/VrokController.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "store/saveme/SaveMeTile.h"
#include "support/GameScreens.h"
#include "support/OffscreenContext.h"

namespace {

/// The window's paper colour (Templates/UI/Window.yaml).
constexpr glm::vec3 kWindowColour(0.98f, 0.86f, 0.62f);

/// The game scene in the main menu, with the shipped catalogue and a hunt two days old.
class CharacterWindowPopupsTest : public test::GameScreens {
protected:
    CharacterWindowPopupsTest() { backdrop = false; }

    void BeforeScene() override {
        user->Purchase(490);
        user->SetSetting(game::DailyEventManager::kAccountVersionKey, 1);
    }

    void SetUp() override {
        GameScreens::SetUp();
        if (!Ready()) return;
        game::WeeklyHuntManager* hunt = game::WeeklyHuntManager::Instance().Get();
        ASSERT_NE(hunt, nullptr);
        world->SetWallClock(std::make_unique<engine::FixedWallClock>(
            hunt->HuntStartDateWorld.Time().AddDays(2.5).Ticks(), world.Clock()));
        game::StoreDataCacheManager::InitialisedShippedVersionOfCache();
        const auto catalogue = game::StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse();
        ASSERT_TRUE(catalogue && catalogue->StoreFronts);
        game::StoreManager::Instance()->InitStore(catalogue->StoreFronts);
        EnterMenu();
    }

    /// Starts a run from the intro and crashes two seconds in; the offer to go on has come up a second later.
    void CrashInARun() {
        controller->GameIntro();
        controller->StartEndless();
        world.StepSeconds(2);
        game::VrokController::Instance()->Death();
        world.StepSeconds(1);
    }

    /// The player model's drawn parts.
    static std::vector<engine::Renderer*> Model() {
        std::vector<engine::Renderer*> parts;
        const engine::Transform* model = game::VrokController::Instance()->m_VrokTransform.Get();
        if (model) model->GetSceneObject().GetComponentsInChildren(parts);
        return parts;
    }

    /// The part of the cutscene camera's view (0 to 1 across) that the model's parts fill.
    static void ModelOnScreen(glm::vec2& low, glm::vec2& high) {
        const engine::Camera& view = *game::CutsceneManager::Instance()->CutsceneCamera();
        low = glm::vec2(1);
        high = glm::vec2(0);
        for (const engine::Renderer* part : Model()) {
            glm::vec3 middle(0), extents(0);
            if (!part->IsEnabled() || !part->GetWorldBounds(middle, extents)) continue;
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
                const glm::vec3 seen = view.WorldToViewportPoint(middle + sign * extents);
                low = glm::min(low, glm::vec2(seen));
                high = glm::max(high, glm::vec2(seen));
            }
        }
    }

    static engine::SceneObject* Backdrop() {
        return game::CutsceneManager::Instance()->CutsceneCamera()->GetSceneObject().FindChild("Backdrop");
    }

    /// The picture of this moment through the scene's cameras, or null without a graphics context. Without the
    /// interface, only the world and the stages show.
    std::shared_ptr<engine::Texture> Picture(glm::ivec2 size = {1280, 720}, bool withInterface = true) {
        test::OffscreenContext context(size.x, size.y);
        if (!context.Ok()) return nullptr;
        engine::RenderSystem& renderer = *world->GetSystem<engine::RenderSystem>();
        if (!renderer.AttachGraphics(size.x, size.y)) return nullptr;
        std::vector<engine::Panel*> panels;
        std::vector<float> alphas;
        if (!withInterface) root->GetSceneObject().GetComponentsInChildren(panels);
        for (engine::Panel* panel : panels) {
            alphas.push_back(panel->GetAlpha());
            panel->SetAlpha(0);
        }
        // Frames that take no time: the character holds its pose from one picture to the next.
        for (int frame = 0; frame < 2; ++frame) world->Step(0);
        std::shared_ptr<engine::Texture> picture = renderer.CaptureScreen();
        for (size_t i = 0; i < panels.size(); ++i) panels[i]->SetAlpha(alphas[i]);
        renderer.DetachGraphics();
        return picture;
    }

    /// The pixels where hiding the model changes the picture by more than `by`.
    std::vector<bool> ModelPixels(glm::ivec2 size, bool withInterface, float by) {
        const std::shared_ptr<engine::Texture> withModel = Picture(size, withInterface);
        if (!withModel) return {};
        for (engine::Renderer* part : Model()) part->SetEnabled(false);
        const std::shared_ptr<engine::Texture> withoutModel = Picture(size, withInterface);
        for (engine::Renderer* part : Model()) part->SetEnabled(true);
        if (!withoutModel) return {};
        std::vector<bool> changed(static_cast<size_t>(size.x) * size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                changed[static_cast<size_t>(y) * size.x + x] =
                    glm::distance(Colour(*withModel, x, y), Colour(*withoutModel, x, y)) > by;
            }
        }
        return changed;
    }

    static glm::vec3 Colour(const engine::Texture& picture, int x, int y) {
        return glm::vec3(picture.GetPixel(x, y)) / 255.0f;
    }

    /// The character is drawn over the popup: hiding the model changes the picture where it stands. Inside a
    /// popup's window, with no backdrop over the menu around it, hiding it shows the window's paper at its middle.
    void ExpectTheCharacterOverThePopup(bool insideTheWindow = true) {
        ASSERT_TRUE(game::CutsceneManager::Instance()->CutsceneCameraObject()) << "the stage's camera is on";
        ASSERT_NE(Backdrop(), nullptr);
        EXPECT_NE(Backdrop()->IsActiveSelf(), insideTheWindow) << "the backdrop is for the pages that fill the screen";
        glm::vec2 low(0), high(0);
        ModelOnScreen(low, high);
        ASSERT_TRUE(low.x > 0.05f && high.x < 0.95f && low.y > 0.05f && high.y < 0.95f)
            << low.x << ", " << low.y << " to " << high.x << ", " << high.y;
        const std::shared_ptr<engine::Texture> withModel = Picture();
        if (!withModel) return;
        for (engine::Renderer* part : Model()) part->SetEnabled(false);
        const std::shared_ptr<engine::Texture> withoutModel = Picture();
        for (engine::Renderer* part : Model()) part->SetEnabled(true);
        ASSERT_NE(withoutModel, nullptr);
        const glm::ivec2 from(low * glm::vec2(1280, 720)), to(high * glm::vec2(1280, 720));
        int changed = 0;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                if (glm::distance(Colour(*withModel, x, y), Colour(*withoutModel, x, y)) > 0.2f) ++changed;
            }
        }
        const int area = (to.x - from.x) * (to.y - from.y);
        EXPECT_GT(changed, area / 10) << "the character is seen, not covered by the window, over " << area;
        if (!insideTheWindow) return;
        const glm::ivec2 middle = (from + to) / 2;
        EXPECT_LT(glm::distance(Colour(*withoutModel, middle.x, middle.y), kWindowColour), 0.08f)
            << "the character stands inside the window";
    }

    /// What the stage draws of the character, the interface leaves in sight.
    void ExpectTheCharacterInSight(glm::ivec2 shape) {
        const std::vector<bool> drawn = ModelPixels(shape, false, 0.2f);
        if (drawn.empty()) return;
        // The dim over the stage darkens the character a little, so a smaller change still counts as seen.
        const std::vector<bool> seen = ModelPixels(shape, true, 0.05f);
        ASSERT_EQ(seen.size(), drawn.size());
        constexpr int kMargin = 8;
        int model = 0, covered = 0, atTheEdge = 0;
        for (size_t pixel = 0; pixel < drawn.size(); ++pixel) {
            if (!drawn[pixel]) continue;
            ++model;
            if (!seen[pixel]) ++covered;
            const int x = static_cast<int>(pixel % shape.x), y = static_cast<int>(pixel / shape.x);
            if (x < kMargin || y < kMargin || x >= shape.x - kMargin || y >= shape.y - kMargin) ++atTheEdge;
        }
        EXPECT_GT(model, shape.y * shape.y / 100) << "the stage draws the character";
        EXPECT_EQ(atTheEdge, 0) << "the character runs off the screen";
        EXPECT_LT(covered, model / 50) << covered << " of the character's " << model << " pixels are covered";
    }

    /// Nothing of the page lies over the character: where the stage draws it, the picture is the stage's own.
    void ExpectTheCharacterInItsOwnColours(glm::ivec2 shape) {
        const std::vector<bool> drawn = ModelPixels(shape, false, 0.2f);
        const std::shared_ptr<engine::Texture> page = Picture(shape, true);
        const std::shared_ptr<engine::Texture> stage = Picture(shape, false);
        if (drawn.empty() || !page || !stage) return;
        int model = 0, dulled = 0;
        for (int y = 0; y < shape.y; ++y) {
            for (int x = 0; x < shape.x; ++x) {
                if (!drawn[static_cast<size_t>(y) * shape.x + x]) continue;
                ++model;
                if (glm::distance(Colour(*page, x, y), Colour(*stage, x, y)) > 0.1f) ++dulled;
            }
        }
        EXPECT_LT(dulled, model / 50) << dulled << " of the character's " << model << " pixels lie under the page";
    }
};

TEST_F(CharacterWindowPopupsTest, TheMeetCharacterPopupShowsTheCharacterInItsWindowOverTheMenu) {
    // The game queues no meeting of its own, so the popup is opened as the queue would.
    game::MeetCharacterPopup::Instance()->ShowMenu();
    world.StepSeconds(1);  // the character is dressed half a second after the popup shows
    ASSERT_TRUE(Shows("MeetCharacter"));
    ExpectTheCharacterOverThePopup();
    Shoot("meet-character-stage");
    TapOn("MeetCharacter", "Close");
    world.Step();
    EXPECT_FALSE(Shows("MeetCharacter"));
    EXPECT_TRUE(Backdrop()->IsActiveSelf()) << "the pages that fill the screen keep their backdrop";
}

TEST_F(CharacterWindowPopupsTest, TheHuntsPrizeOfferShowsTheOutfitWornInItsWindow) {
    Tap("CelebrityScoop");
    world.StepSeconds(2);  // the goals menu turns its tabs to the hunt
    ASSERT_TRUE(Shows("WeeklyHunt"));
    Tap("Prizes");
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("ScoopUpsellInner"));
    ExpectTheCharacterOverThePopup();
    Shoot("scoop-upsell-stage");
    TapOn("ScoopUpsellInner", "Close");
    world.Step();
    EXPECT_FALSE(Shows("ScoopUpsellInner"));
    EXPECT_TRUE(Shows("WeeklyHunt")) << "back on the hunt page";
}

// After a crash the world's camera is put away and the offer to go on stands on the stage, the character beside
// its window rather than behind it.
TEST_F(CharacterWindowPopupsTest, TheSaveMeOfferShowsTheCharacterBesideItsWindowOnTheStage) {
    CrashInARun();
    ASSERT_TRUE(Shows("SaveMeInternal"));
    ExpectTheCharacterOverThePopup(false);
    Shoot("save-me-stage");
}

/// The save-me offer on a screen of each shape, from the crash on, with tiles (the run ends short of the best
/// score) or without.
class SaveMeOfferShapes : public CharacterWindowPopupsTest,
                          public ::testing::WithParamInterface<std::tuple<glm::ivec2, bool>> {
protected:
    /// The rectangle of the showing object's sprite on the offer, in screen units from the screen's middle.
    glm::vec4 Room(std::string_view name) const {
        const engine::SceneObject* object = FindOn("SaveMeInternal", name);
        const engine::Sprite* sprite = object ? object->GetComponent<engine::Sprite>().Get() : nullptr;
        if (!sprite) {
            ADD_FAILURE() << name << " does not show";
            return glm::vec4(0);
        }
        glm::vec4 room(1e9f, 1e9f, -1e9f, -1e9f);
        for (const glm::vec3& corner : sprite->GetWorldCorners()) {
            const glm::vec3 units = root->GetTransform().InverseTransformPoint(corner);
            room = glm::vec4(glm::min(glm::vec2(room), glm::vec2(units)),
                             glm::max(glm::vec2(room.z, room.w), glm::vec2(units)));
        }
        return room;
    }

    /// Each of these lies on the screen, clear of the others.
    void ExpectEachInItsOwnRoom(glm::ivec2 shape, std::initializer_list<std::string_view> names) const {
        const glm::vec2 half(360.0f * shape.x / shape.y, 360);
        std::vector<std::pair<std::string_view, glm::vec4>> rooms;
        for (std::string_view name : names) {
            const glm::vec4 room = Room(name);
            EXPECT_TRUE(room.x >= -half.x && room.y >= -half.y && room.z <= half.x && room.w <= half.y)
                << name << " runs off the screen: " << room.x << ", " << room.y << " to " << room.z << ", " << room.w;
            for (const auto& [other, taken] : rooms) {
                EXPECT_TRUE(room.x >= taken.z || room.z <= taken.x || room.y >= taken.w || room.w <= taken.y)
                    << name << " lies over " << other;
            }
            rooms.emplace_back(name, room);
        }
    }
};

TEST_P(SaveMeOfferShapes, GivesTheWindowTheTilesAndTheCharacterEachTheirOwnRoom) {
    const auto [shape, tiles] = GetParam();
    world->GetSystem<engine::RenderSystem>()->SetScreenSize(shape.x, shape.y);
    if (tiles) user->SetSetting("BestScore", 100000);
    CrashInARun();
    ASSERT_TRUE(Shows("SaveMeInternal"));
    const std::string name = fmt::format("save-me-{}-{}x{}", tiles ? "tile" : "no-tiles", shape.x, shape.y);
    if (!tiles) {
        EXPECT_FALSE(Showing("Top Tile"));
        ExpectEachInItsOwnRoom(shape, {"Window"});
        ExpectTheCharacterInSight(shape);
        Shoot(name, {shape});
        return;
    }
    ASSERT_TRUE(Showing("Top Tile")) << "the points to the best score";
    EXPECT_FALSE(Showing("Bottom Tile"));
    ExpectEachInItsOwnRoom(shape, {"Window", "Top Tile"});
    ExpectTheCharacterInSight(shape);
    Shoot(name, {shape});

    // A second role (a friend to beat, the next rank) fills the bottom tile as well.
    game::SaveMeTile* bottom = Find("Bottom Tile")->GetComponent<game::SaveMeTile>().Get();
    ASSERT_NE(bottom, nullptr);
    bottom->InitWithSprite("1200 points away", "from the next rank", "GPG_leaderboards");
    bottom->GetSceneObject().SetActive(true);
    Find("Tiles")->GetComponent<engine::Grid>()->Reposition();
    ExpectEachInItsOwnRoom(shape, {"Window", "Top Tile", "Bottom Tile"});
    ExpectTheCharacterInSight(shape);
    Shoot(fmt::format("save-me-two-tiles-{}x{}", shape.x, shape.y), {shape});
}

INSTANTIATE_TEST_SUITE_P(CharacterWindowPopups, SaveMeOfferShapes,
                         ::testing::Combine(::testing::Values(glm::ivec2(1280, 720), glm::ivec2(960, 720),
                                                              glm::ivec2(1680, 720)),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<glm::ivec2, bool>>& info) {
                             const glm::ivec2 shape = std::get<0>(info.param);
                             return fmt::format("At{}x{}{}", shape.x, shape.y,
                                                std::get<1>(info.param) ? "WithTiles" : "WithoutTiles");
                         });

/// The score page after a crash, on a screen of each shape.
class ScorePageShapes : public CharacterWindowPopupsTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(ScorePageShapes, ShowsTheCharacterClearOfTheScoreAndTheNewBestBanner) {
    const glm::ivec2 shape = GetParam();
    world->GetSystem<engine::RenderSystem>()->SetScreenSize(shape.x, shape.y);
    CrashInARun();
    ASSERT_TRUE(Shows("SaveMeInternal"));
    TapOn("SaveMeInternal", "Skip");
    world.StepSeconds(8);  // the count, the new best's banner and the character's move to its place
    ASSERT_TRUE(Shows("ScoreEndFlowInner"));
    ASSERT_TRUE(Showing("High Score Banner")) << "the first run sets the best score";
    ExpectTheCharacterInSight(shape);
    ExpectTheCharacterInItsOwnColours(shape);
    Shoot(fmt::format("score-page-{}x{}", shape.x, shape.y), {shape});
}

INSTANTIATE_TEST_SUITE_P(CharacterWindowPopups, ScorePageShapes,
                         ::testing::Values(glm::ivec2(960, 720), glm::ivec2(1280, 720), glm::ivec2(1706, 720)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return fmt::format("At{}x{}", info.param.x, info.param.y);
                         });

/// The daily word's page after a run that completes the word, on a screen of each shape and in English and German,
/// whose title is among the longest: its prize collected, the bonus character, won earlier, comes out to say so.
class DailyWordPageShapes : public CharacterWindowPopupsTest,
                            public ::testing::WithParamInterface<std::tuple<glm::ivec2, std::string_view>> {
protected:
    void BeforeScene() override {
        CharacterWindowPopupsTest::BeforeScene();
        world->GetSettings().SetText("GameLanguage", std::string(std::get<1>(GetParam())));
    }
};

TEST_P(DailyWordPageShapes, ShowsTheWonCharacterClearOfItsTitleAndText) {
    const glm::ivec2 shape = std::get<0>(GetParam());
    world->GetSystem<engine::RenderSystem>()->SetScreenSize(shape.x, shape.y);
    game::LetterPickupManager* letters = game::LetterPickupManager::Instance().Get();
    ASSERT_NE(letters, nullptr);
    ASSERT_FALSE(letters->CurrentWord().empty());
    controller->GameIntro();
    controller->StartEndless();
    world.StepSeconds(2);
    for (size_t letter = 0; letter < letters->CurrentWord().size(); ++letter) letters->LetterCollected();
    game::VrokController::Instance()->Death();
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("SaveMeInternal"));
    TapOn("SaveMeInternal", "Skip");
    world.StepSeconds(6);  // the letters replay, then the prize comes up
    ASSERT_TRUE(Shows("DailyEndInner"));
    TapOn("DailyEndInner", "Collect");
    world.StepSeconds(1);
    ASSERT_EQ(game::DailyChallengeEndScreen::Instance()->CurrentState(), game::DailyChallengeEndScreen::State::Vrok);
    ExpectTheCharacterInSight(shape);
    ExpectTheCharacterInItsOwnColours(shape);
    Shoot(fmt::format("daily-word-page-{}-{}x{}", std::get<1>(GetParam()), shape.x, shape.y), {shape});
}

INSTANTIATE_TEST_SUITE_P(CharacterWindowPopups, DailyWordPageShapes,
                         ::testing::Combine(::testing::Values(glm::ivec2(960, 720), glm::ivec2(1280, 720),
                                                              glm::ivec2(1706, 720)),
                                            ::testing::Values(std::string_view("en"), std::string_view("de"))),
                         [](const ::testing::TestParamInfo<std::tuple<glm::ivec2, std::string_view>>& info) {
                             const glm::ivec2 shape = std::get<0>(info.param);
                             return fmt::format("At{}x{}In{}", shape.x, shape.y, std::get<1>(info.param));
                         });

}  // namespace
