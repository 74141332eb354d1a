#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace game {

/// Counts visits of the main menu and asks for a rating every sixth one, until the player answers yes or no.
/// The counter and the answer concern the installation, so they live in the plain stored settings.
class RateThisApp {
public:
    static constexpr std::string_view COUNTER_NAME = "APP_RUN_COUNT";
    static constexpr std::string_view RATED_FLAG_NAME = "HAS_RATED_APP";
    static constexpr std::string_view LAST_PROMPT_TICK = "LAST_RATE_PROMPT";
    static constexpr int32_t runsBeforePrompt = 5;

    /// One more visit of the main menu; at the threshold `prompt` runs and the count starts again.
    static void OpenOrResume(const std::function<void()>& prompt);
    /// Never asks again.
    static void UserHasRated();
};

}  // namespace game
