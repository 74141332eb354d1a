#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "engine/time/Task.h"

namespace game {

/// Measures how long the player stayed away between sessions and reports it, in buckets, to analytics. It
/// waits for the save store and the analytics facade, and keeps the start of the last counted session.
class LastPlayedHelper final : public SingletonComponent<LastPlayedHelper> {
    DESCRIBED(LastPlayedHelper);

public:
    static constexpr std::string_view PREFS_KEY = "LastPlayHelperTick";

    void OnStarted() override;
    void OnApplicationPause(bool paused) override;

    /// "Within 12 Hours", "Within n Days" for n = 1 to 7, or "Greater than 1 Week".
    static std::string _GetBucketForInterval(int32_t minutes);
    static void DebugLog(std::string_view message);

    /// The shortest absence that counts as a new session.
    int32_t m_MinimumIntervalMinutes = 5;
    /// A check is running.
    bool m_LogActive = false;

private:
    void StartCheck();
    engine::Task _RunCheck();
    void Measure();
};

}  // namespace game
