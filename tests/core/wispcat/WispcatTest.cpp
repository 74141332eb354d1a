/*
 * Checks the console's bookkeeping without drawing it: how log lines are accepted, filed and
 * capped, how slots are handed out, and how the state governs all of it. A line reaches the
 * console either straight from the static facade or through the engine log, which a registered
 * console listens to. The static calls act on the one registered console, so a test creates it
 * before using them. Storage is held in optionals, and an empty one shows that a feature was never
 * used or has been dropped.
 */
#include "core/wispcat/Wispcat.h"

#include <array>

#include "core/CoreTest.h"
#include "engine/platform/AllocationCounter.h"

namespace {

using game::Wispcat;
using Severity = engine::LogLevel;

class WispcatTest : public test::CoreTest {
protected:
    /// A console with the given state and pages, registered at creation.
    Wispcat& MakeConsole(Wispcat::eBehaviors state = Wispcat::eBehaviors::On,
                         std::vector<std::string> pages = {"TrackBuilder", "ResMan"}) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Console");
        // State and pages must be in place before activation, because registration reads the state
        // and ignores later changes to the fields. No frame is run here, so the console is
        // registered but not yet watching.
        object->SetActive(false);
        Wispcat& console = *object->AddComponent<Wispcat>();
        console.m_State = state;
        console.m_PageList = std::move(pages);
        object->SetActive(true);
        return console;
    }

    // Hands the line straight to the log callback and reads back the page bits of the newest
    // entry. It needs a console that keeps a log, as one that is Off has none.
    int32_t PageOf(Wispcat& console, std::string_view text) {
        console.EngineLogCallback(text, {}, Severity::Log);
        return console.m_ConsoleLog->back().m_Page;
    }
};

TEST_F(WispcatTest, TagsFileEntriesIntoPages) {
    Wispcat& console = MakeConsole();
    // Bit 0 is the Default page and name n of the list has bit n + 1, so TrackBuilder is 0b10,
    // ResMan 0b100 and both together 0b110. A tag has to match a name exactly, wherever it stands
    // in the text; a line without any match falls back to Default.
    const struct {
        const char* text;
        int32_t pages;
    } cases[] = {
        {"[TrackBuilder] built", 0b10},       {"[ResMan] and [TrackBuilder]", 0b110},
        {"[TrackBuilder][ResMan]", 0b110},    {"[Unknown] nothing", 0b1},
        {"[trackbuilder] case matters", 0b1}, {"no close [TrackBuilder", 0b1},
        {"[[TrackBuilder] doubled", 0b1},     {"[] empty", 0b1},
        {"mid text [ResMan] tag", 0b100},
    };
    for (const auto& c : cases) EXPECT_EQ(PageOf(console, c.text), c.pages) << c.text;
}

TEST_F(WispcatTest, PageBitsWrapPastThirtyOneNames) {
    std::vector<std::string> pages;
    for (int i = 0; i < 33; ++i) pages.push_back("P" + std::to_string(i));
    Wispcat& console = MakeConsole(Wispcat::eBehaviors::On, pages);
    // Name 30 takes bit 31, the sign bit of the page field, hence the unsigned cast. The shift for
    // name 31 would be 32 and wraps round to 0, the Default bit.
    EXPECT_EQ(static_cast<uint32_t>(PageOf(console, "[P30]")), 1u << 31);
    EXPECT_EQ(PageOf(console, "[P31]"), 1) << "the 32nd name shares the Default bit";
    EXPECT_EQ(PageOf(console, "[]"), 1);
}

TEST_F(WispcatTest, EntriesAreCappedOldestFirst) {
    Wispcat& console = MakeConsole();
    console.m_MaxLogs = 3;
    // Five lines against a cap of 3 push out "0" and "1", so "2" is now the oldest.
    for (int i = 0; i < 5; ++i) console.EngineLogCallback(std::to_string(i), {}, Severity::Log);
    ASSERT_EQ(console.m_ConsoleLog->size(), 3u);
    EXPECT_EQ(console.m_ConsoleLog->front().m_Text, "2");
}

TEST_F(WispcatTest, FacadeGoesToTheConsoleAloneUnlessForced) {
    Wispcat& console = MakeConsole();
    // Clears whatever creating the console may have logged, so the emptiness check below concerns
    // the facade alone.
    log.Clear();
    Wispcat::LogError("[ResMan] gone");
    ASSERT_EQ(console.m_ConsoleLog->size(), 1u);
    const Wispcat::ConsoleLog& direct = console.m_ConsoleLog->back();
    EXPECT_EQ(direct.m_Color, engine::Color::kRed);
    EXPECT_EQ(direct.m_Stack, "");
    EXPECT_EQ(direct.m_Type, Severity::Error);
    EXPECT_TRUE(log.Entries().empty()) << "nothing reaches the engine log";

    // When forced, the facade writes to the engine log and the entry comes back through the
    // console's listener. It is therefore stored once, not twice: one direct line, one engine line
    // and one forced line make 3.
    console.m_ForceToConsole = true;
    logger.Write(Severity::Warning, "ignored", "engine stack");  // lines of the engine log keep their stack
    Wispcat::LogWarning("[ResMan] forced");
    EXPECT_TRUE(log.Contains(Severity::Warning, "[ResMan] forced"));
    ASSERT_EQ(console.m_ConsoleLog->size(), 3u);
    EXPECT_EQ((*console.m_ConsoleLog)[1].m_Stack, "engine stack");
    EXPECT_EQ(console.m_ConsoleLog->back().m_Text, "[ResMan] forced");
    EXPECT_EQ(console.m_ConsoleLog->back().m_Color, engine::Color::kYellow);

    Wispcat::LogException(std::runtime_error("bad cast"));
    EXPECT_TRUE(log.Contains(Severity::Exception, "bad cast"));
    EXPECT_EQ(console.m_ConsoleLog->back().m_Color, engine::Color::kRed);
}

TEST_F(WispcatTest, WithoutAConsoleTheFacadeWritesTheEngineLog) {
    // No console has been made in this test, so the line goes to the engine log.
    Wispcat::Log("plain");
    EXPECT_TRUE(log.Contains(Severity::Log, "plain"));
}

TEST_F(WispcatTest, AConsoleOffAtRegistrationDropsEverything) {
    Wispcat& console = MakeConsole(Wispcat::eBehaviors::Off);
    log.Clear();
    // The count is taken right before the call, so the line must be rejected before any entry or
    // string is built for it.
    const int64_t before = engine::AllocationCounter::ThisThreadCount();
    Wispcat::Log("dropped");
    EXPECT_EQ(engine::AllocationCounter::ThisThreadCount(), before) << "a dropped line costs nothing";
    logger.Write(Severity::Error, "engine line");
    Wispcat::ApplicationData(0, "Build Number: 1");  // the console has no pages: ignored, no failure
    EXPECT_FALSE(console.m_ConsoleLog.has_value());
    EXPECT_FALSE(console.m_ApplicationList.has_value());
    // The one entry is the line written to the logger directly: the dropped line did not fall
    // through to the engine log.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(WispcatTest, OnlyTheFirstConsoleRegisters) {
    Wispcat& first = MakeConsole();
    // The second console activates as well but finds the place taken, so it never gets a log of
    // its own.
    Wispcat& second = MakeConsole();
    EXPECT_EQ(Wispcat::Instance(), &first);
    Wispcat::Log("one");
    EXPECT_EQ(first.m_ConsoleLog->size(), 1u);
    EXPECT_FALSE(second.m_ConsoleLog.has_value());
}

TEST_F(WispcatTest, FunctionSlotsFillFromTheTop) {
    MakeConsole();
    int calls = 0;
    auto callback = [&calls] { ++calls; };
    // An index of -1 asks for the highest free slot: 31, then 30, then 31 again once it has been
    // released.
    EXPECT_EQ(Wispcat::AddFunction(-1, "a", callback), 31);
    EXPECT_EQ(Wispcat::AddFunction(-1, "b", callback), 30);
    Wispcat::RemoveFunction(31);
    EXPECT_EQ(Wispcat::AddFunction(-1, "c", callback), 31);
    EXPECT_EQ(Wispcat::AddFunction(4, "Camera Filter Test: ON", callback), 4);
    // Naming a slot in use replaces its entry, which is how a label can switch between ON and OFF.
    EXPECT_EQ(Wispcat::AddFunction(4, "Camera Filter Test: OFF", callback), 4);
    EXPECT_EQ((*Wispcat::Instance()->m_CustomFunctions)[4].m_DisplayName, "Camera Filter Test: OFF");
    // An index beyond the 32 slots is handed back as it came.
    EXPECT_EQ(Wispcat::AddFunction(40, "far", callback), 40);
    // Fills all 32 slots by index, so the next request for a free one has to answer -1.
    for (int i = 0; i < 32; ++i) Wispcat::AddFunction(i, "full", callback);
    EXPECT_EQ(Wispcat::AddFunction(-1, "none left", callback), -1);
}

TEST_F(WispcatTest, TogglesVariablesTextAndTimers) {
    Wispcat& console = MakeConsole();
    // Variables have 16 slots, also filled from the top, so the first free one is 15 and index 16
    // is already out of range.
    EXPECT_EQ(Wispcat::CustomVariable(-1, "speed", 2, 0, 5), 15) << "no check box is needed first";
    EXPECT_EQ(Wispcat::CustomVariable(16, "far", 2, 0, 5), 16);
    EXPECT_EQ(Wispcat::AddToggle(17, "Debug Local Notifications", true, [](bool) {}), 17);
    Wispcat::RemoveToggle(17);
    EXPECT_TRUE((*console.m_CustomToggles)[17].m_State) << "removing keeps the state";
    EXPECT_FALSE((*console.m_CustomToggles)[17].m_Callback);

    EXPECT_EQ(Wispcat::CustomText(2, "two"), 2);
    // An index out of range is answered with 0, but slot 0 is not written: its text is still
    // empty.
    EXPECT_EQ(Wispcat::CustomText(6, "six"), 0);
    EXPECT_EQ((*console.m_CustomText)[0], "");

    Wispcat::EndTimer(0);  // before any start: nothing
    EXPECT_FALSE(console.m_CodeTimer.has_value());
    Wispcat::StartTimer(1);
    Wispcat::EndTimer(1);
    EXPECT_FALSE((*console.m_CodeTimer)[1].m_TimerStarted);
    EXPECT_NE((*console.m_CodeTimer)[1].m_DisplayString.find('.'), std::string::npos);
}

TEST_F(WispcatTest, StateChangesOnlyFromPassive) {
    Wispcat& on = MakeConsole(Wispcat::eBehaviors::On);
    Wispcat::AddFunction(1, "f", [] {});
    Wispcat::State(Wispcat::eBehaviors::Off);
    EXPECT_EQ(on.m_State, Wispcat::eBehaviors::On);
    EXPECT_TRUE(on.m_CustomFunctions.has_value());
    // Only one console can be registered, so the first has to go before the passive one can take
    // its place. The reference to it must not be used afterwards.
    engine::SceneObject::DestroyImmediate(&on.GetSceneObject());

    Wispcat& passive = MakeConsole(Wispcat::eBehaviors::Passive);
    Wispcat::AddFunction(1, "f", [] {});
    Wispcat::CustomVariable(0, "v", 1, 0, 2);
    Wispcat::Log("kept until off");
    // Turning a passive console off releases its log and functions but leaves the variables in
    // place.
    Wispcat::State(Wispcat::eBehaviors::Off);
    EXPECT_EQ(passive.m_State, Wispcat::eBehaviors::Off);
    EXPECT_FALSE(passive.m_ConsoleLog.has_value());
    EXPECT_FALSE(passive.m_CustomFunctions.has_value());
    EXPECT_TRUE(passive.m_CustomVariables.has_value());
    Wispcat::State(Wispcat::eBehaviors::On);
    EXPECT_EQ(passive.m_State, Wispcat::eBehaviors::Off) << "Off is final";
}

TEST_F(WispcatTest, ApplicationPagesTakeLinesUpToPageTwo) {
    Wispcat& console = MakeConsole();
    Wispcat::ApplicationData(1, "Config: ");
    Wispcat::ApplicationData(3, "ignored");
    // Each page gets its list with its first line, so page 0 still has none, and page 3 is past
    // the last one.
    EXPECT_EQ((*console.m_ApplicationList)[1]->front(), "Config: ");
    EXPECT_FALSE((*console.m_ApplicationList)[0].has_value());
}

TEST_F(WispcatTest, ShowOpensTheMenuAndAnOnConsoleWatchesFromTheStart) {
    Wispcat& console = MakeConsole(Wispcat::eBehaviors::On);
    // Watching begins with the first frame, not with registration.
    world.Step();
    EXPECT_TRUE(console.IsWatching());
    Wispcat::Show();
    EXPECT_TRUE(console.IsOpen());
    // An open console stops looking for the gesture that would open it.
    EXPECT_FALSE(console.IsWatching());
}

TEST(WispcatGesture, ThreeTouchesMustClaimThreeEdges) {
    const glm::vec2 screen(1280, 720);
    const float t = 72;
    const std::array<glm::vec2, 3> leftRightTop{{{10, 300}, {1270, 300}, {600, 700}}};
    const std::array<glm::vec2, 3> twoLeftOneRight{{{10, 300}, {10, 400}, {1270, 300}}};
    const std::array<glm::vec2, 3> secondLeftNearBottom{{{10, 300}, {10, 20}, {1270, 300}}};
    const std::array<glm::vec2, 2> two{{{10, 300}, {1270, 300}}};
    // Each touch must claim an edge of its own, within 72 of the border. Left, right and top are
    // three different edges.
    EXPECT_TRUE(Wispcat::IsOpeningGesture(leftRightTop, screen, t));
    // The second touch is near the left edge only, which the first has already claimed, so just
    // two edges count.
    EXPECT_FALSE(Wispcat::IsOpeningGesture(twoLeftOneRight, screen, t));
    // The point (10, 20) is near both left and bottom. With left already taken it claims the
    // bottom, which makes three.
    EXPECT_TRUE(Wispcat::IsOpeningGesture(secondLeftNearBottom, screen, t));
    EXPECT_FALSE(Wispcat::IsOpeningGesture(two, screen, t));
}

TEST(WispcatEntry, LinesCarryTimeOrFrame) {
    test::TestWorld world;
    Wispcat::ConsoleLog entry("hello", "stack", engine::LogLevel::Log, 1);
    EXPECT_EQ(entry.m_Stack, "") << "Log entries keep no stack";
    EXPECT_EQ(entry.FormatLine(Wispcat::eLogPassage::None), "hello");
    // Time and frame are set by hand so that the expected text does not depend on the clock.
    entry.m_Time = 1.234f;
    entry.m_Frame = 7;
    EXPECT_EQ(entry.FormatLine(Wispcat::eLogPassage::Time), "1.23 ~ hello");
    // Frames go through the same two-decimal format as times, so frame 7 prints as "7.00".
    EXPECT_EQ(entry.FormatLine(Wispcat::eLogPassage::Frame), "7.00 ~ hello");
}

}  // namespace
