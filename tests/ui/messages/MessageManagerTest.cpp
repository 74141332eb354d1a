/*
 * Exercises the queue that decides which popup may show and when. CreateMessage sets the popup up
 * and queues the request; stepping the world then lets the queue pick a message whose type allows
 * the current screen and whose rules are met, make it active and open its panel, at once or after
 * a delay. The active message blocks the others until its panel closes. Three things carry over
 * between picks: the time stamps and run count in the save store, the trigger count that
 * ResetTriggerEvent clears, and the rules in MessageTypes, which a server configuration can
 * replace.
 */
#include "ui/messages/MessageManager.h"

#include <any>
#include <string>
#include <vector>

#include "backend/clock/TamNetTime.h"
#include "backend/configuration/RR2GlobalConfig.h"
#include "core/save/SaveStore.h"
#include "engine/json/Json.h"
#include "engine/platform/AllocationCounter.h"
#include "ui/UIFixture.h"
#include "ui/messages/IMessage.h"

namespace {

using game::MessageManager;
using MessagePriority = MessageManager::MessageTypePriority;

/// A popup screen that records what the queue asks of it.
class TestPopup : public game::UIScreen, public game::IMessage {
    DESCRIBED(TestPopup);

public:
    std::string_view m_ScreenName() const override { return m_Name; }
    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override {
        // any_cast throws for a payload of another type, so these tests send an int or nothing.
        payloads.push_back(msg->messageData.has_value() ? std::any_cast<int>(msg->messageData) : -1);
    }
    bool ReadyToDisplayMessage() override { return ready; }
    void OnMessageManagerWillShow() override { ++willShow; }

    std::string m_Name;
    bool ready = true;
    int willShow = 0;
    std::vector<int> payloads;  // -1 for none
};
DESCRIBE(TestPopup, game::UIScreen) {}

/// The main menu and a shop screen, three popups (A, B and a delayed D) and the queue with their rules, the main
/// menu showing and one run counted.
class MessageManagerTest : public test::UIFixture {
protected:
    MessageManagerTest() {
        menu = &MakeScreen("MainMenu");
        shop = &MakeScreen("Shop");
        for (const char* name : {"PopupA", "PopupB", "PopupD"}) popups.push_back(&MakeScreen<TestPopup>(name, true));
        CreateManager();
        queue = &*engine::SceneObject::Create("Messages", scene)->AddComponent<MessageManager>();
        // The list order is the priority: B before A before D. The next line reaches D by its
        // index, so the two must change together.
        queue->MessageTypes = {MakeType("B", "PopupB"), MakeType("A", "PopupA"), MakeType("D", "PopupD")};
        queue->MessageTypes[2]->showDelay = 0.5f;
        queue->m_MaxTriggersPerScreen = 3;
        world.Step();
        menu->ShowMenu();
        // Without a counted run the queue holds back types that do not set allowOnFirstBoot, and
        // the popups here would not show.
        queue->OnNewRunStarted();
        world.Step();
    }

    static std::shared_ptr<MessagePriority> MakeType(std::string name, std::string panel) {
        auto type = std::make_shared<MessagePriority>();
        type->typeName = std::move(name);
        type->panelName = std::move(panel);
        type->activeScreens = {"MainMenu"};
        return type;
    }
    // The name must be in MessageTypes, since the lookup's result is dereferenced here.
    MessagePriority& TypeNamed(std::string_view name) { return *queue->LookupMessagePriority(name); }
    // The indexes follow the order of the names in the constructor; a letter other than A or B
    // gives D.
    TestPopup& Popup(char which) { return *popups[which == 'A' ? 0 : which == 'B' ? 1 : 2]; }
    std::string Active() const { return queue->GetActiveMessage() ? queue->GetActiveMessage()->messageTypeName : ""; }
    /// Stamps the type as shown `secondsAgo` before now.
    void Stamp(std::string_view type, int64_t secondsAgo = 0) {
        // Stamps are in milliseconds, so 1 second ago is now minus 1000. This overwrites the stamp
        // that the queue itself writes when it shows the type.
        game::SaveStore::Set("MM_" + std::string(type), game::TamNetTime::_localUtcMillis() - secondsAgo * 1000);
    }

    test::NamedScreen* menu = nullptr;
    test::NamedScreen* shop = nullptr;
    std::vector<TestPopup*> popups;
    MessageManager* queue = nullptr;
};

TEST_F(MessageManagerTest, ARepeatedRequestKeepsTheFirstPayloadButSetsThePopupUpTwice) {
    queue->CreateMessage("A", 1);
    queue->CreateMessage("A", 2);
    ASSERT_EQ(queue->Queue().size(), 1u);
    EXPECT_EQ(std::any_cast<int>(queue->Queue()[0]->messageData), 1);
    // The second request reaches the popup although it is not queued, so the popup was last set up
    // with 2 while the queued message still carries 1.
    EXPECT_EQ(Popup('A').payloads, (std::vector<int>{1, 2}));

    queue->CreateMessage("Nobody");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[MessageManager] Unknown messageType: Nobody"));
    EXPECT_EQ(queue->Queue().size(), 1u);
}

TEST_F(MessageManagerTest, TheTypeHigherInTheListWinsAndTheNextWaitsForItsPanelToClose) {
    queue->CreateMessage("A");
    queue->CreateMessage("B");
    // A was asked for first, but B stands earlier in the list.
    world.Step();
    EXPECT_EQ(Active(), "B");
    EXPECT_TRUE(Shows("PopupB"));
    EXPECT_EQ(Popup('B').willShow, 1);
    EXPECT_EQ(queue->GetActiveMessage()->panelName, "PopupB");
    // Showing a type stores the time, which the interval rule measures from later, even in another
    // process.
    int64_t stamp = 0;
    EXPECT_TRUE(game::SaveStore::Get("MM_B", stamp));

    world.Step(3);
    EXPECT_FALSE(Shows("PopupA")) << "one popup at a time";

    Popup('B').HideMenu();
    world.Step();
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(Shows("PopupA"));
    EXPECT_EQ(queue->CurrentTriggerCount(), 2);
}

TEST_F(MessageManagerTest, ThePerVisitLimitHoldsPopupsBackUntilTheMenuIsVisitedAgain) {
    queue->m_MaxTriggersPerScreen = 1;
    queue->CreateMessage("B");
    world.Step();
    Popup('B').HideMenu();
    queue->CreateMessage("A");
    // No panel is open now, but B has used up the limit of 1. A stays in the queue rather than
    // being dropped, so the reset alone is enough to show it.
    world.Step(3);
    EXPECT_EQ(Active(), "");

    queue->ResetTriggerEvent();
    world.Step();
    EXPECT_EQ(Active(), "A");

    queue->m_MaxTriggersPerScreen = 0;
    Popup('A').HideMenu();
    queue->ResetTriggerEvent();
    queue->CreateMessage("B");
    world.Step(3);
    EXPECT_EQ(Active(), "") << "a limit of 0 shows nothing";
}

TEST_F(MessageManagerTest, APopupRequestedWhileShowingComesBackOnlyAfterItsInterval) {
    TypeNamed("B").displayBlackout = 1;
    queue->CreateMessage("B");
    world.Step();
    // The active B has left the queue, so this request is queued as a new one instead of being
    // merged as a repeat.
    queue->CreateMessage("B");
    EXPECT_EQ(queue->Queue().size(), 1u) << "the active one does not count";
    Popup('B').HideMenu();
    world.Step(3);
    EXPECT_EQ(Active(), "") << "shown less than an hour ago";

    TypeNamed("B").displayBlackout = 0;
    // With an interval of 0 hours, a stamp one second back makes sure that some time has passed
    // since the last showing.
    Stamp("B", 1);
    world.Step();
    EXPECT_EQ(Active(), "B");
}

TEST_F(MessageManagerTest, ANotReadyMessageIsDroppedOnlyWhereItIsExamined) {
    MessagePriority& a = TypeNamed("A");
    a.removeIfNotReady = true;
    a.displayBlackout = 5;
    // Stamped now with an interval of 5 hours, A is not ready, and removeIfNotReady would drop it
    // at the first examination. The shop is not among its activeScreens, so that examination waits
    // for the menu.
    Stamp("A");

    shop->ShowMenu();
    queue->CreateMessage("A");
    world.Step(2);
    EXPECT_EQ(queue->Queue().size(), 1u) << "not examined on a screen where it may not show";

    menu->ShowMenu();
    world.Step();
    EXPECT_TRUE(queue->Queue().empty());

    // A popup's own refusal leaves others free to show.
    TypeNamed("B").removeIfNotReady = false;
    Popup('B').ready = false;
    a.removeIfNotReady = false;
    a.displayBlackout = 0;
    Stamp("A", 1);
    queue->CreateMessage("B");
    queue->CreateMessage("A");
    world.Step();
    EXPECT_EQ(Active(), "A");
    // The one left is B: it comes first in the list and refused, but without removeIfNotReady it
    // keeps its place while A shows.
    EXPECT_EQ(queue->Queue().size(), 1u);
}

TEST_F(MessageManagerTest, AMessageWaitingForItsScreenCostsAFrameNoAllocation) {
    // A run's screen allows no popup: the queue is scanned, and waits, every frame of the run.
    shop->ShowMenu();
    queue->CreateMessage("A");
    world.Step(2);
    ASSERT_EQ(queue->Queue().size(), 1u);
    const int64_t before = engine::AllocationCounter::ThisThreadCount();
    // Calls the queue directly instead of stepping the world, so that allocations made elsewhere
    // in a frame are not counted.
    for (int frame = 0; frame < 100; ++frame) queue->OnFrame();
    EXPECT_EQ(engine::AllocationCounter::ThisThreadCount() - before, 0);

    menu->ShowMenu();
    world.Step();
    EXPECT_EQ(Active(), "A") << "and shows once its screen is back";
}

TEST_F(MessageManagerTest, ADelayedPopupWhoseScreenChangedIsQueuedAgainWithoutItsPayload) {
    queue->CreateMessage("D", 7);
    world.Step();
    EXPECT_EQ(Active(), "D");
    EXPECT_FALSE(Shows("PopupD")) << "waiting for its delay";
    // D is already active but its panel is still closed. When the 0.5 s run out on the shop, where
    // D may not show, the queue gives it up and requests it afresh, which sets the popup up a
    // second time with no payload.
    shop->ShowMenu();
    world.StepSeconds(0.6f);
    EXPECT_EQ(Active(), "");
    ASSERT_EQ(queue->Queue().size(), 1u);
    EXPECT_FALSE(queue->Queue()[0]->messageData.has_value());
    EXPECT_EQ(Popup('D').payloads, (std::vector<int>{7, -1}));

    shop->HideMenu();  // back to the menu
    world.Step();
    EXPECT_EQ(Active(), "D");
    world.StepSeconds(0.6f);
    EXPECT_TRUE(Shows("PopupD"));
    // The attempt that was given up does not use up a trigger; the one that opened the panel does.
    EXPECT_EQ(queue->CurrentTriggerCount(), 1);
}

TEST_F(MessageManagerTest, BeforeTheFirstCountedRunOnlyBootTypesShow) {
    // A queue of a new process: no run counted yet, whatever is stored.
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&queue->GetSceneObject()));
    queue = &*engine::SceneObject::Create("Messages", scene)->AddComponent<MessageManager>();
    queue->MessageTypes = {MakeType("A", "PopupA")};
    queue->m_MaxTriggersPerScreen = 1;
    world.Step();
    queue->CreateMessage("A");
    world.Step(2);
    EXPECT_EQ(Active(), "");

    TypeNamed("A").allowOnFirstBoot = true;
    world.Step();
    EXPECT_EQ(Active(), "A");

    queue->OnNewRunStarted();
    int32_t runs = 0;
    game::SaveStore::Get("NumberOfRuns", runs);
    // One run was counted by the fixture's queue and one by this queue.
    EXPECT_EQ(runs, 2) << "stored across processes";
}

TEST_F(MessageManagerTest, AMissingPanelDoesNotHoldTheQueue) {
    // At the front of the list, Lost is picked before A. Its failed showing takes up the first
    // step, and A gets the second.
    queue->MessageTypes.insert(queue->MessageTypes.begin(), MakeType("Lost", "NoSuchPanel"));
    queue->CreateMessage("Lost");
    queue->CreateMessage("A");
    world.Step();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "Unable to locate panel of name: NoSuchPanel"));
    world.Step();
    EXPECT_EQ(Active(), "A");
}

TEST_F(MessageManagerTest, TheServerReordersAndRetunesTypesOnce) {
    // The limit 2.9 is cut to 2. Type names match without regard to case, the string "TRUE" counts
    // as true and a null delay as 0. The unknown type is skipped, and "many" spoils the whole
    // entry for B, so its MinHours of 1 is not taken either, though B keeps its place in the list.
    const auto configuration = engine::Json::Parse(R"({
        "MaxPopupsPerScreen": 2.9,
        "MessageData": [
            {"MessageType": "a", "MinHours": 0, "MinRuns": 0, "DisplayDelaySeconds": null, "FrequencyHours": 12,
             "AllowedOnBoot": "TRUE", "AllowBeforeTutorial": true},
            {"MessageType": "Unknown", "MinHours": 0, "MinRuns": 0, "DisplayDelaySeconds": 0, "FrequencyHours": 0,
             "AllowedOnBoot": false},
            {"MessageType": "B", "MinHours": 1, "MinRuns": "many", "DisplayDelaySeconds": 0, "FrequencyHours": 0,
             "AllowedOnBoot": false}
        ]})");
    ASSERT_TRUE(configuration);
    const std::shared_ptr<MessagePriority> a = queue->LookupMessagePriority("A");
    queue->ApplyMessageManagement(*configuration);
    EXPECT_EQ(queue->m_MaxTriggersPerScreen, 2);
    ASSERT_EQ(queue->MessageTypes.size(), 2u);
    EXPECT_EQ(queue->MessageTypes[0], a) << "the same record, changed in place";
    EXPECT_FLOAT_EQ(a->displayBlackout, 12);
    EXPECT_FLOAT_EQ(a->showDelay, 0);
    EXPECT_TRUE(a->allowOnFirstBoot);
    EXPECT_TRUE(a->allowBeforeTutorial);
    EXPECT_FLOAT_EQ(TypeNamed("B").firstShownHours, 0) << "a malformed entry keeps the authored rules";

    queue->CreateMessage("D");
    EXPECT_TRUE(queue->Queue().empty()) << "types the server leaves out are no longer known";

    // An empty list is still a list, so it removes the known types; a value that is no list leaves
    // them alone, as the next test shows.
    queue->ApplyMessageManagement(*engine::Json::Parse(R"({"MessageData": []})"));
    EXPECT_TRUE(queue->MessageTypes.empty());
}

TEST_F(MessageManagerTest, MessageDataThatIsNoListKeepsTheKnownTypes) {
    const size_t known = queue->MessageTypes.size();
    for (const char* reply : {R"({"MessageData": {"MessageType": "A"}})", R"({"MessageData": "A"})",
                              R"({"MessageData": 3})", R"({"MessageData": null})"}) {
        queue->ApplyMessageManagement(*engine::Json::Parse(reply));
        EXPECT_EQ(queue->MessageTypes.size(), known) << reply;
    }
    queue->CreateMessage("A");
    EXPECT_EQ(queue->Queue().size(), 1u) << "the authored types are still known";
}

// The rules come from the server's configuration at a reset once it has arrived; until then each reset looks again.
TEST_F(MessageManagerTest, TheServersRulesAreTakenFromTheConfigurationAtAReset) {
    auto& config = *engine::SceneObject::Create("Config", scene)->AddComponent<game::RR2GlobalConfig>();
    queue->ResetTriggerEvent();
    // The configuration object exists but holds no values yet, so the fixture's limit of 3 stands.
    EXPECT_EQ(queue->m_MaxTriggersPerScreen, 3) << "no configuration yet: the authored rules stay";

    engine::Json::Object elements;
    elements.emplace_back("MessageManagement", *engine::Json::Parse(R"({"MaxPopupsPerScreen": 1})"));
    config.ConfigKeyValues(std::move(elements));
    queue->ResetTriggerEvent();
    EXPECT_EQ(queue->m_MaxTriggersPerScreen, 1);
}

}  // namespace
