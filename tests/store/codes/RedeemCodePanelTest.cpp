/*
 * Drives the code entry panel against a scripted backend: a test types into a real text input,
 * submits, steps the world so that the queued reply can arrive, and reads the outcome from the
 * user's saved settings. Replies are queued with Answer before the submit that uses them, one for
 * each request. The cancel tests leave the wait between submit and reply, where the panel is
 * already inactive but the request is still out.
 */
#include "store/codes/RedeemCodePanel.h"

#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UIRoot.h"
#include "store/core/StoreManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace {

using game::RedeemCodePanel;
using game::StoreManager;

// The item list ends in a null entry, so each test that uses this reply also covers a missing
// item: item 900 and its 250 coins must still be granted.
const std::string kGrant = R"({"$classname": "TamNetClient.Store.RewardCode.RedeemRewardCodeResponse", "RewardItems": [
    {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 900, "Name": "Code_Coins", "Rewards": [
        {"$classname": "TamNetClient.Rumblerun2.StoreItems.CoinRewardPackage", "Coins": 250}]}, null]})";
const std::string kUnknown = R"({"$classname": "TamNetClient.Store.RewardCode.NoSuchRewardCode", "message": "no"})";

struct RedeemCodePanelTest : ::testing::Test {
    RedeemCodePanelTest() {
        b.monitor->SetEnabled(false);  // the link's polls stay out of the exchanges
        store = &b.world.Make<StoreManager>("Store");
        panel = &b.world.Make<RedeemCodePanel>("Codes");
        auto& object = panel->GetSceneObject();
        panel->p_Input = object.AddComponent<engine::TextInput>();
        panel->p_Label = engine::SceneObject::Create("Shown", engine::Ref<engine::SceneObject>(&object))
                             ->AddComponent<engine::Label>();
        // The fixture connects the input to the panel itself, so that each change of the text runs
        // OnInput, as typing does on the screen.
        panel->p_Input->onChange.emplace_back([this] { panel->OnInput(); });
        b.world.Step();
        user = game::User::Instance().Get();
    }

    // Inserts into whatever the field already holds, so calls add up: "ab1-cdef" and then "g"
    // leave eight characters. A test that needs a different code empties the field first.
    void Type(std::string_view text) {
        panel->p_Input->SetSelected(true);
        panel->p_Input->Insert(text);
    }
    int32_t Coins() {
        int32_t coins = 0;
        user->GetSetting(StoreManager::kCoinsKey, coins);
        return coins;
    }
    std::string Redeemed() {
        std::string codes;
        user->GetSetting(RedeemCodePanel::kRedeemedKey, codes);
        return codes;
    }

    test::BackendWorld b;
    StoreManager* store = nullptr;
    RedeemCodePanel* panel = nullptr;
    game::User* user = nullptr;
};

TEST_F(RedeemCodePanelTest, TypingTakesLettersAndDigitsUpperCasedAndShowsThemInGroups) {
    // Eight characters go in and seven stay: the hyphen is dropped and the letters are raised. The
    // hyphens in the label are display only and never part of the value.
    Type("ab1-cdef");
    EXPECT_EQ(panel->p_Input->GetValue(), "AB1CDEF");
    Type("g");
    EXPECT_EQ(panel->p_Label->GetText(), "AB1C-DEFG");
    // Eight characters are held already, so HJKL fills the twelve places and only the 9 is lost;
    // the insert is not refused as a whole.
    Type("HJKL9");  // the thirteenth is refused
    EXPECT_EQ(panel->p_Input->GetValue(), "AB1CDEFGHJKL");
    EXPECT_EQ(panel->p_Label->GetText(), "AB1C-DEFG-HJKL");
}

TEST_F(RedeemCodePanelTest, ACodeGrantsOnceAndIsRefusedAfterwardsWithoutAsking) {
    Type("ABCD1234EFGH");
    b.Answer({kGrant});
    panel->OnSubmit();
    b.world.Step(10);
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Redeemed(), "ABCD1234EFGH");
    EXPECT_TRUE(user->CheckPurchase(900));

    // Counted after the first redemption, so an equal count later proves that the second submit
    // sent no request. No reply is queued for it either.
    const size_t posts = b.Posts().size();
    Type("ABCD1234EFGH");
    panel->OnSubmit();
    b.world.Step(10);
    EXPECT_EQ(b.Posts().size(), posts);
    EXPECT_EQ(Coins(), 250);
}

TEST_F(RedeemCodePanelTest, AnUnknownCodeGrantsNothingAndACancelledWaitStillGrants) {
    Type("ZZZZ0000ZZZZ");
    b.Answer({kUnknown});
    panel->OnSubmit();
    b.world.Step(10);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Redeemed(), "");

    // ZZZZ0000ZZZZ fills all twelve places; left in the field, it would leave no room for the next
    // code.
    panel->p_Input->SetValue("");
    Type("ABCD1234EFGH");
    b.Answer({kGrant});
    panel->OnSubmit();
    // Pressed before the world steps, so the wait ends ahead of the reply. The panel turns
    // inactive at once, yet the reply handled in the later steps must still grant and record the
    // code.
    panel->p_WaitBackPressed();
    EXPECT_FALSE(panel->p_Active);
    b.world.Step(10);
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Redeemed(), "ABCD1234EFGH");
}

// Cancelled and sent again, a code is in flight twice; a server that answers both grants the rewards only once.
TEST_F(RedeemCodePanelTest, ACodeSentAgainAfterACancelledWaitGrantsOnce) {
    auto& message = b.world.Make<game::Message>("Message");
    message.m_MessageLabel =
        engine::SceneObject::Create("Text", engine::Ref<engine::SceneObject>(&message.GetSceneObject()))
            ->AddComponent<engine::Label>();
    Type("ABCD1234EFGH");
    // Two replies, because the code is not yet recorded as redeemed when it is sent again, so both
    // submits reach the server.
    b.Answer({kGrant});
    b.Answer({kGrant});
    panel->OnSubmit();
    panel->p_WaitBackPressed();
    panel->OnSubmit();
    b.world.Step(10);
    EXPECT_EQ(b.Posts().size(), 2u);
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Redeemed(), "ABCD1234EFGH");
    // Read after both replies, so the second one, which grants nothing, must not leave a different
    // text in the label.
    EXPECT_NE(message.m_MessageLabel->GetText().find("RedeemCode_Accepted"), std::string::npos)
        << "the player is told the code worked, not that it was used already: " << message.m_MessageLabel->GetText();
}

// Cancelling the wait hides the wait panel at once: with no reply it would otherwise stay for good.
TEST_F(RedeemCodePanelTest, CancellingTheWaitHidesTheWaitPanelThoughNoReplyComes) {
    const auto root = engine::SceneObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    for (std::string_view name : {"Fade", "Wait"}) {
        engine::SceneObject::Create(name, root)->AddComponent<engine::Panel>();
    }
    game::UI& ui = *engine::SceneObject::Create("UI", root)->AddComponent<game::UI>();
    const auto waitShows = [&] { return ui.GetPanel("Wait")->GetSceneObject().IsActiveInHierarchy(); };

    Type("ABCD1234EFGH");
    panel->OnSubmit();  // nothing answers
    b.world.Step();
    // Without this check the later expectation would also pass if the wait panel had never been
    // shown.
    ASSERT_TRUE(waitShows());
    // Goes through the UI's own cancel button instead of calling the panel, so a cleared p_Active
    // shows that the cancel reached it. No step follows, which makes the hiding immediate.
    ui.WaitCancelButtonCallback();
    EXPECT_FALSE(waitShows());
    EXPECT_FALSE(panel->p_Active);
}

}  // namespace
