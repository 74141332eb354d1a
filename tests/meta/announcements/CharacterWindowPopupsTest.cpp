// The popups that show the character in their window, drawn through the game scene's own cameras: the window and
// the menu beneath it lie under the character's stage, the texts and buttons over it, and the stage's backdrop,
// which is for the pages that fill the screen, stays away while a popup shows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/store/StoreDataCacheManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FixedWallClock.h"
#include "meta/announcements/MeetCharacterPopup.h"
#include "meta/events/DailyEventManager.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/player/VrokController.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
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

    /// The picture through the scene's cameras, or null without a graphics context.
    std::shared_ptr<engine::Texture> Picture() {
        test::OffscreenContext context(1280, 720);
        if (!context.Ok()) return nullptr;
        engine::RenderSystem& renderer = *world->GetSystem<engine::RenderSystem>();
        if (!renderer.AttachGraphics(1280, 720)) return nullptr;
        world.Step(2);
        std::shared_ptr<engine::Texture> picture = renderer.CaptureScreen();
        renderer.DetachGraphics();
        return picture;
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
    controller->GameIntro();
    controller->StartEndless();
    world.StepSeconds(2);
    game::VrokController::Instance()->Death();
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("SaveMeInternal"));
    ExpectTheCharacterOverThePopup(false);
    Shoot("save-me-stage");
}

}  // namespace
