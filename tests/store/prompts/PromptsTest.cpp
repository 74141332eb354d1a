// The app prompts' rules: the rating counter, the update texts from the backend, the social sign-in state, the
// publisher's audio override and the web-view guard.
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "core/save/User.h"
#include "engine/settings/Settings.h"
#include "engine/widgets/Label.h"
#include "store/adverts/WebViewCrashDetector.h"
#include "store/prompts/FacebookLoginManager.h"
#include "store/prompts/FacebookUpsellPopup.h"
#include "store/prompts/OrvantaSDKHelper.h"
#include "store/prompts/PrivacyMessage.h"
#include "store/prompts/RateThisApp.h"
#include "store/prompts/UpdateAvailablePopup.h"

namespace {

using game::RateThisApp;

// From 0, five visits raise the counter to 5 without a prompt; the sixth runs the callback and
// puts the counter back to 0, so the cycle is six visits long.
TEST(RateThisAppTest, EverySixthMenuVisitAsksUntilThePlayerAnswers) {
    test::TestWorld world;
    engine::Settings& settings = world->GetSettings();
    int prompts = 0;
    // The callback stands where the prompt would open, so counting its calls counts the prompts.
    const auto visit = [&] { RateThisApp::OpenOrResume([&] { ++prompts; }); };

    settings.SetInt(RateThisApp::COUNTER_NAME, -3);
    // The visit itself is still counted: -3 is taken as 0 and becomes 1, not -2.
    visit();
    EXPECT_EQ(settings.GetInt(RateThisApp::COUNTER_NAME), 1) << "a negative count counts as none";

    settings.SetInt(RateThisApp::COUNTER_NAME, 0);
    for (int i = 0; i < 5; ++i) visit();
    EXPECT_EQ(prompts, 0);
    visit();
    EXPECT_EQ(prompts, 1) << "the sixth visit asks";
    EXPECT_EQ(settings.GetInt(RateThisApp::COUNTER_NAME), 0);
    for (int i = 0; i < 6; ++i) visit();
    EXPECT_EQ(prompts, 2);

    RateThisApp::UserHasRated();
    EXPECT_FALSE(settings.IsDirty()) << "saved at once";
    // Twelve visits are two full cycles and would have raised the prompts to 4 had the answer not
    // stopped them.
    for (int i = 0; i < 12; ++i) visit();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(settings.GetInt(RateThisApp::COUNTER_NAME), 0) << "no longer counted";
}

// Names and values pair up by position. They are not in display order and UpdateAvailable_3 is
// absent, so a label gets the right text only if it is looked up by name, and one label gets none.
const std::string kTexts = R"({"$classname": "TamNetClient.Localisation.Core.GetLocalisedStringsResponse",
    "StringNames": ["UpdateAvailable_4", "UpdateAvailable_Title", "UpdateAvailable_1", "UpdateAvailable_2"],
    "Values": ["Tap to update", "New tracks!", "The canyon is open", "Two new boards"]})";
// The class name marks this reply as an error; its message is the text expected in the log.
const std::string kError = R"({"$classname": "TamNetClient.TamNetError", "message": "texts are resting"})";

struct UpdateAvailablePopupTest : ::testing::Test {
    UpdateAvailablePopupTest() {
        b.monitor->SetEnabled(false);
        popup = &b.world.Make<game::UpdateAvailablePopup>("Update");
        // Pointers to the popup's own references, so that the loop can fill them in. The "old"
        // text makes it visible when a label is emptied.
        for (engine::Ref<engine::Label>* label :
             {&popup->title, &popup->content1, &popup->content2, &popup->content3, &popup->content4}) {
            *label = engine::SceneObject::Create("Line", engine::Ref<engine::SceneObject>(&popup->GetSceneObject()))
                         ->AddComponent<engine::Label>();
            (*label)->SetText("old");
        }
        b.world.Step();
    }
    test::BackendWorld b;
    game::UpdateAvailablePopup* popup = nullptr;
};

TEST_F(UpdateAvailablePopupTest, TheTextsComeFromTheBackendAndAMissingOneStaysEmpty) {
    // The reply has to be in place before MessageSetup sends its request.
    b.Answer({kTexts});
    popup->MessageSetup(nullptr);
    // Checked before the world steps: the labels are emptied within the call itself, while the
    // texts arrive only during later steps.
    EXPECT_EQ(popup->title->GetText(), "") << "emptied while asking";
    EXPECT_FALSE(popup->ReadyToDisplayMessage());
    b.world.Step(10);
    // One request asks for all the lines together.
    ASSERT_EQ(b.Posts().size(), 1u);
    EXPECT_NE(b.Posts()[0].body.find("UpdateAvailable_Title"), std::string::npos);
    EXPECT_TRUE(popup->ReadyToDisplayMessage());
    EXPECT_EQ(popup->title->GetText(), "New tracks!");
    EXPECT_EQ(popup->content1->GetText(), "The canyon is open");
    EXPECT_EQ(popup->content2->GetText(), "Two new boards");
    // This label also began as "old", so a line the backend doesn't send is blank rather than left
    // over. It does not keep the popup from being ready.
    EXPECT_EQ(popup->content3->GetText(), "");
    EXPECT_EQ(popup->content4->GetText(), "Tap to update");
}

TEST_F(UpdateAvailablePopupTest, AnErrorLeavesThePopupNotReady) {
    b.Answer({kError});
    popup->MessageSetup(nullptr);
    b.world.Step(10);
    // An error reply counts as no texts at all, so the popup is not offered with its emptied
    // labels; the backend's message goes to the log as a warning.
    EXPECT_FALSE(popup->ReadyToDisplayMessage());
    EXPECT_TRUE(b.world.Log().Contains(engine::LogLevel::Warning, "texts are resting"));
}

TEST(FacebookLoginManagerTest, SignedOutAtStartAndAnAccountOnlyWithARealStoredId) {
    test::TestWorld world;
    auto& login = world.Make<game::FacebookLoginManager>("Login");
    auto& other = world.Make<game::FacebookLoginManager>("Second");
    EXPECT_EQ(game::FacebookLoginManager::Singleton().Get(), &login) << "a second one does not replace the first";
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_FALSE(other.IsLoggedIn());

    auto& upsell = world.Make<game::FacebookUpsellPopup>("Upsell");
    // The order matters: the null row writes nothing and tests an absent key, which works only
    // before the later rows have stored a value. Absent, empty and "none" all mean no account.
    const std::pair<const char*, bool> ids[] = {{nullptr, false}, {"", false}, {"none", false}, {"1234", true}};
    for (const auto& [id, account] : ids) {
        if (id) world->GetSettings().SetText(game::FacebookLoginManager::kUserIdKey, id);
        EXPECT_EQ(game::FacebookLoginManager::HasFacebookAccount(), account) << (id ? id : "absent");
        // The upsell is for players without an account, so its readiness is the opposite of the
        // check above in each row.
        EXPECT_EQ(upsell.ReadyToDisplayMessage(), !account);
    }
    // Being signed in is read from this token on the object, so setting it stands in for a
    // sign-in.
    login.facebookConnectedAuthToken = "token";
    EXPECT_TRUE(login.IsLoggedIn());
}

TEST(OrvantaSDKHelperTest, AnUnsetAudioOverrideLeavesTheGamesSettings) {
    test::TestWorld world;
    auto& helper = world.Make<game::OrvantaSDKHelper>("Publisher");
    EXPECT_EQ(helper.AudioSetting(), game::OrvantaSDKHelper::eAudioSetting::GameSettings);
    // With an argument AudioSetting stores the override, and without one it reads it back.
    helper.AudioSetting(game::OrvantaSDKHelper::eAudioSetting::Off);
    EXPECT_EQ(helper.AudioSetting(), game::OrvantaSDKHelper::eAudioSetting::Off);
    EXPECT_EQ(helper.GetOperator(), "None");
}

TEST(PrivacyMessageTest, TheNoticeAcceptsItselfAtStartAndUncoversWhatWaitsBehindIt) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> behind = engine::SceneObject::Create("Menus");
    // Hidden first, so that finding it active later shows the notice uncovered it.
    behind->SetActive(false);
    auto& notice = world.Make<game::PrivacyMessage>("Privacy");
    notice.enableOnContinue = behind;
    // Taken before the world steps because the notice removes its own object: this reference then
    // tests false, while the plain C++ reference above must no longer be used.
    const engine::Ref<engine::SceneObject> object(&notice.GetSceneObject());
    world.Step(2);
    EXPECT_EQ(world->GetSettings().GetInt(game::PrivacyMessage::PRIVACY_KEY), 1);
    EXPECT_FALSE(world->GetSettings().IsDirty()) << "saved at once";
    EXPECT_TRUE(behind->IsActiveSelf());
    EXPECT_FALSE(object) << "the notice is gone";
}

using game::Brackwell::Adverts::WebViewCrashDetector;

struct WebViewCrashDetectorTest : ::testing::Test {
    // Called after a test has stored its flag and index, so the detector starts with them as if an
    // earlier session had left them behind.
    WebViewCrashDetector& Start() {
        WebViewCrashDetector& detector = world.Make<WebViewCrashDetector>("Guard");
        world.Step();
        return detector;
    }
    bool Flag() {
        bool flag = false;
        user.GetSetting(WebViewCrashDetector::CHECK_FLAG_KEY, flag);
        return flag;
    }
    test::TestWorld world;
    // Declared after the world because it is made in it: members are initialised in this order.
    game::User& user = world.Make<game::User>("User");
};

// The stored flag stands for a check that never got to clear it. While the server's index equals
// the stored one, only whitelisted names pass; a new index lifts the block and allows a new check.
TEST_F(WebViewCrashDetectorTest, ACheckThatDiedLetsOnlyTheWhitelistPassUntilTheServerMovesOn) {
    user.SetSetting(WebViewCrashDetector::CHECK_FLAG_KEY, true);
    user.SetSetting(WebViewCrashDetector::LOCAL_TRIGGER_INDEX_KEY, 3);
    WebViewCrashDetector& detector = Start();
    detector.setWhitelist("CRASH_TEST_WHITELIST|Mediation|other");
    // Equal to the stored 3, so the server has not moved on and the block holds.
    detector.setServerTriggerIndex(3);
    // Letter case is ignored: the list spells this name "Mediation".
    EXPECT_TRUE(detector.isWhitelisted("MEDIATION"));
    EXPECT_TRUE(detector.isWhitelisted("other"));
    EXPECT_FALSE(detector.isWhitelisted("CRASH_TEST_WHITELIST")) << "the first piece names the flag";
    EXPECT_FALSE(detector.isWhitelisted("stranger"));

    // 4 differs from the stored 3, so the old flag is cleared and names outside the list pass
    // again.
    detector.setServerTriggerIndex(4);
    EXPECT_TRUE(detector.isWhitelisted("stranger"));
    EXPECT_FALSE(Flag());

    // The new check: flagged while it runs, cleared 5 s later.
    detector.beginCheck();
    // Raising the flag also stores the server's index, 4, so a check that died now would block
    // until the index changed again.
    detector.setCheckFlag();
    EXPECT_TRUE(Flag());
    EXPECT_EQ(detector.LocalTriggerIndex(), 4);
    // Just past the 5 s after which the flag is taken down.
    world.StepSeconds(5.1f);
    EXPECT_FALSE(Flag());
}

TEST_F(WebViewCrashDetectorTest, IndexZeroSwitchesTheGuardOff) {
    user.SetSetting(WebViewCrashDetector::CHECK_FLAG_KEY, true);
    WebViewCrashDetector& detector = Start();
    detector.setWhitelist("W|only");
    // No server index has been set yet, and the stored flag alone is enough to keep a stranger
    // out.
    EXPECT_FALSE(detector.isWhitelisted("stranger"));
    detector.setServerTriggerIndex(0);
    EXPECT_TRUE(detector.isWhitelisted("stranger"));
    // With index 0 the same two calls as in a real check leave no trace: no flag is raised and the
    // stored index stays 0.
    detector.beginCheck();
    detector.setCheckFlag();
    EXPECT_FALSE(Flag());
    EXPECT_EQ(detector.LocalTriggerIndex(), 0);
}

}  // namespace
