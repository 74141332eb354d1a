/*
 * Checks the parsing of a window size, the change from window points to pixels, and the opening of
 * a hidden window on the offscreen driver.
 */
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/window/Application.h"

using namespace engine;

namespace {

TEST(WindowOptions, ParseSizeReadsWidthByHeightWithinBounds) {
    EXPECT_EQ(WindowOptions::ParseSize("1280x720"), glm::ivec2(1280, 720));
    // Both bounds are inclusive: 64 and 16384 pass, while 63 and 16385 are refused below.
    EXPECT_EQ(WindowOptions::ParseSize("64x16384"), glm::ivec2(64, 16384));
    for (const char* bad : {"", "1280", "1280x", "x720", "1280x720x3", "-1280x720", "+1280x720", "1280 x720",
                            "1280X720", "63x720", "1280x16385", "99999999999x720", "12.5x720"}) {
        EXPECT_EQ(WindowOptions::ParseSize(bad), std::nullopt) << bad;
    }
}

TEST(Application, WindowPointsBecomePixelsFromTheBottomLeft) {
    const glm::ivec2 points(640, 360);
    // Points count down from the top and pixels up from the bottom, so y 0 becomes 360.
    EXPECT_EQ(Application::PointToPixel({0, 0}, points, points), glm::vec2(0, 360));
    EXPECT_EQ(Application::PointToPixel({640, 360}, points, points), glm::vec2(640, 0));
    // The scale is 2, so x is 100 * 2 = 200 and y is (360 - 60) * 2 = 600.
    EXPECT_EQ(Application::PointToPixel({100, 60}, points, points * 2), glm::vec2(200, 600))
        << "a high-density display has more pixels than points";
}

TEST(Window, OpensAGlEsContextWithoutADisplay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.hidden = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(window->PointSize(), glm::ivec2(WindowOptions::kDefaultWidth, WindowOptions::kDefaultHeight));
    // Zero is allowed, since a driver may offer no multisampling.
    EXPECT_GE(window->Samples(), 0);
    window->SwapBuffers();
}

}  // namespace
