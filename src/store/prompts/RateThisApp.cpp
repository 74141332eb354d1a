/*
 * Keeps a visit counter and an answered flag in the stored settings. Once the flag is 1,
 * OpenOrResume returns before it touches the counter.
 */
#include "store/prompts/RateThisApp.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

namespace game {

void RateThisApp::OpenOrResume(const std::function<void()>& prompt) {
    engine::Settings& settings = engine::World::Get().GetSettings();
    if (settings.GetInt(RATED_FLAG_NAME).value_or(0) == 1) return;
    int32_t count = std::max(0, settings.GetInt(COUNTER_NAME).value_or(0));
    engine::Log::Info("Run counter = {}  vs threshold = {}", count, runsBeforePrompt);
    // Visits that find 0 to 4 store 1 to 5; the next finds 5, prompts and stores 0. The count
    // restarts even when prompt is empty.
    if (count < runsBeforePrompt) {
        ++count;
    } else {
        if (prompt) prompt();
        count = 0;
    }
    settings.SetInt(COUNTER_NAME, count);
    settings.Commit();
}

void RateThisApp::UserHasRated() {
    engine::Settings& settings = engine::World::Get().GetSettings();
    settings.SetInt(RATED_FLAG_NAME, 1);
    settings.Commit();
}

}  // namespace game
