/*
 * Drives the UI manager's screen cover, version check and counters from outside and reads back
 * what they did. A fade goes from FadeScreen through the states Delay and FadeIn to None while the
 * tests step the world, and its callback runs once the cover has played to its end. Consecutive
 * fades share one cover, so a later request takes it over from an earlier one. The counter test
 * builds its panels before the manager and writes the stored balance itself.
 */
#include <gtest/gtest.h>

#include "core/save/SaveStore.h"
#include "engine/widgets/Label.h"
#include "ui/UIFixture.h"

namespace {

class UIFadeTest : public test::UIFixture {
protected:
    UIFadeTest() { CreateManager(); }

    float CoverAlpha() const { return manager->GetSprite("ManagedSprite Fade")->GetAlpha(); }
};

TEST_F(UIFadeTest, CoveringWaitsAFrameThenPlaysToOpaqueAndKeepsTheCover) {
    int called = 0;
    manager->FadeScreen(true, engine::Color::kBlack, [&called] { ++called; }, 0);
    EXPECT_EQ(manager->GetFadeState(), game::UI::eFadeState::Delay);
    world.Step();
    EXPECT_EQ(manager->GetFadeState(), game::UI::eFadeState::FadeIn);
    world.Step();
    // None means that the cover's animation has been started, not that it has ended: the callback
    // and the full alpha are checked a second later.
    EXPECT_EQ(manager->GetFadeState(), game::UI::eFadeState::None);
    world.StepSeconds(1);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1);
    EXPECT_TRUE(Shows("Fade"));
}

TEST_F(UIFadeTest, UncoveringWaitsItsDelayInUnscaledTimeThenHidesTheCover) {
    world->SetTimeScale(0);
    manager->FadeScreen(false, engine::Color::kWhite, {}, 0.25f);
    const glm::vec4 white = manager->GetSprite("ManagedSprite Fade")->GetColour();
    EXPECT_EQ(white, glm::vec4(1));
    // At 0.2 s the delay of 0.25 s is still running although game time stands still; the next wait
    // ends at 1.2 s, past the delay and the clearing.
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1) << "still opaque while the delay runs";
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("Fade"));
}

TEST_F(UIFadeTest, TheCoverBlocksTapsUntilTheScreenShowsThrough) {
    engine::Sprite& cover = *manager->GetSprite("ManagedSprite Fade");
    cover.GetSceneObject().AddComponent<engine::BoxCollider2D>()->FitTo(cover);
    int taps = 0;
    MakeButton("Play", MakePanel("Menu", 0), {0, 0}, [&taps] { ++taps; });

    manager->FadeScreen(false, engine::Color::kWhite, {}, 0.25f);
    Tap({0, 0});
    EXPECT_EQ(taps, 0) << "an opaque cover hides the button";
    // Stops on the frame where clearing starts; the limit of 100 frames keeps a fade that hangs
    // from hanging the test.
    for (int frame = 0; frame < 100 && manager->GetFadeState() != game::UI::eFadeState::None; ++frame) world.Step();
    Tap({0, 0});
    EXPECT_EQ(taps, 0) << "a cover that has only begun to clear still hides the button";
    world.StepSeconds(0.1f);
    ASSERT_TRUE(Shows("Fade")) << "still clearing";
    Tap({0, 0});
    EXPECT_EQ(taps, 1) << "a cover that the button shows through lets the tap through";

    manager->FadeScreen(true, engine::Color::kBlack, {}, 0);
    Tap({0, 0});
    world.StepSeconds(1);
    Tap({0, 0});
    EXPECT_EQ(taps, 1) << "a cover coming up, and one that is up, keep taps away";
}

TEST_F(UIFadeTest, ASecondFadeDropsTheFirstCallbackAndACallbackMayStartTheNextFade) {
    int first = 0;
    int second = 0;
    manager->FadeScreen(true, engine::Color::kBlack, [&first] { ++first; }, 0);
    // Three steps take the first fade past Delay and FadeIn but not to the end of its animation,
    // so its callback is still pending when the second request replaces it.
    world.Step(3);
    manager->FadeScreen(
        true, engine::Color::kBlack,
        [&] {
            ++second;
            // This request arrives while the second fade is still finishing, which must not
            // overwrite it.
            manager->FadeScreen(false, engine::Color::kBlack, {}, 0);
        },
        0);
    world.StepSeconds(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Shows("Fade")) << "the uncover that the callback started ran to its end";
}

TEST_F(UIFadeTest, ACallbackThatThrowsLeavesNoCoverUp) {
    manager->FadeScreen(true, engine::Color::kBlack, [] { throw std::runtime_error("the next screen failed"); }, 0);
    world.StepSeconds(2);
    EXPECT_FALSE(Shows("Fade")) << "a cover left up keeps every button from a tap";
    EXPECT_GE(world.Log().Count(engine::LogLevel::Exception), 1) << "the failure is still logged";

    manager->FadeScreen(
        true, engine::Color::kBlack,
        [&] {
            // Here the cover belongs to the fade begun on this line, so hiding it because of the
            // throw would be wrong.
            manager->FadeScreen(true, engine::Color::kBlack, {}, 0);
            throw std::runtime_error("after starting the next fade");
        },
        0);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(Shows("Fade")) << "a fade that the callback started runs on";
}

TEST(UIVersionTest, TheBuildMayRunUnlessTheRequiredVersionIsNewer) {
    struct Case {
        const char* required;
        bool runs;
    };
    for (const Case& c : {Case{"1.2.0.300", false}, Case{"1.2.0.286", true}, Case{"1.2", true}, Case{"1.1.9.999", true},
                          Case{"0", true}, Case{"1.3", false}, Case{"1.2.x", true}, Case{"1.2.0.286.5", true},
                          Case{"", true}, Case{"1x", true}, Case{"2..0", false}, Case{"1.3\n", false},
                          Case{" 1.2.0.300\r\n", false}, Case{"\t1.2.0.286 ", true}, Case{" \n", true}}) {
        EXPECT_EQ(game::UI::CheckVersion(c.required), c.runs) << c.required;
    }
}

class UIValuesTest : public test::UIFixture {};

TEST_F(UIValuesTest, CountersAddDoubleAndClampAndCurrencyLabelsReadTheStore) {
    engine::Ref<engine::SceneObject> shop = MakePanel("Shop");
    auto coins = engine::SceneObject::Create("Coins", engine::SceneObject::Create("Wallet", shop));
    auto& label = *engine::SceneObject::Create("Label Coins", coins)->AddComponent<engine::Label>();
    CreateManager();
    game::SaveStore::Set("Currency_Coins", int32_t{1234});

    manager->m_DoubleCoinIAP = true;
    manager->AddCoins(3);
    EXPECT_EQ(manager->m_Coins, 6);
    EXPECT_EQ(manager->m_Score, 3) << "the doubler does not raise the score";
    manager->RemoveCoins(10);
    EXPECT_EQ(manager->m_Coins, 0);
    // 3 + 2147483647 is 2147483650; less 2^32 that is -2147483646.
    manager->AddScore(INT32_MAX);
    EXPECT_EQ(manager->m_Score, INT32_MIN + 2) << "scores wrap at 32 bits";
    manager->ResetValues();
    EXPECT_EQ(manager->m_Score, 0);

    // The label shows the 1234 written to the store, not m_Coins, which is 0 by now.
    manager->RefreshCurrency("Shop", "Wallet");
    EXPECT_EQ(label.GetText(), "1,234") << "a balance reads as the player's language groups it";
    EXPECT_FALSE(manager->UseSkateboard()) << "no boards stored";
}

}  // namespace
