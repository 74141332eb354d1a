/*
 * Runs the application loop on a hidden window and checks how it ends, by a signal or by the
 * world's own request. `Quitter` triggers the end on a chosen frame and logs each hook into
 * `g_Calls`, which the tests compare as a whole.
 */
#include "engine/window/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/settings/Settings.h"
#include "engine/window/Window.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Global to the tests, so `SetUp` clears it before each one.
std::vector<std::string> g_Calls;

/// Quits the way it is told to, and notes the order of the end.
class Quitter : public Component {
    DESCRIBED(Quitter);

public:
    void OnFrame() override {
        g_Calls.push_back("Frame");
        ++m_Frames;
        // Frames count from 1 and 0 means never. `raise` returns only after the signal is handled,
        // so a handler must be installed by then or SIGTERM ends the test process.
        if (m_RaiseOnFrame && m_Frames == m_RaiseOnFrame) std::raise(SIGTERM);
        if (m_QuitOnFrame && m_Frames == m_QuitOnFrame) World::Get().Quit();
    }
    void OnApplicationQuit() override {
        g_Calls.push_back("Quit");
        World::Get().GetSettings().SetBool("QuitCleanly", true);  // the commit after this hook keeps it
    }

    int m_RaiseOnFrame = 0;
    int m_QuitOnFrame = 0;

private:
    int m_Frames = 0;
};
DESCRIBE(Quitter, Component) {}

class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.hidden = true;
        std::string error;
        m_Window = Window::Open(options, error);
        ASSERT_NE(m_Window, nullptr) << error;
    }

    std::unique_ptr<Window> m_Window;
    test::TestWorld m_World;
    // Must stay below `m_World`, which its initializer uses.
    Quitter& m_Quitter = m_World.Make<Quitter>();
};

TEST_F(ApplicationLoop, ASignalEndsTheFrameAndQuitsInOrder) {
    m_Quitter.m_RaiseOnFrame = 2;
    Application application(*m_World, *m_Window, nullptr);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Frame", "Frame", "Quit"}));
    // The quit hook has just changed a setting, so clean settings mean that they were committed
    // after it.
    EXPECT_FALSE(m_World->GetSettings().IsDirty());
}

TEST_F(ApplicationLoop, AWorldThatAsksToQuitEndsAfterThatFrame) {
    m_Quitter.m_QuitOnFrame = 3;
    Application application(*m_World, *m_Window, nullptr);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Frame", "Frame", "Frame", "Quit"}));
    EXPECT_EQ(m_World->FrameCount(), 3);
}

}  // namespace
