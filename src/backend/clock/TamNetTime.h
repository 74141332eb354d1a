#pragma once
#include <cstdint>
#include <string_view>

#include "engine/time/DateTime.h"

namespace game {

/// The device clock corrected by the difference to the backend's clock, kept across runs, and conversions
/// between date-times and epoch milliseconds with or without that correction. Sums saturate and date-times stop
/// at the ends of the calendar, so that no difference and no stamp makes an operation throw or overflow; a stored
/// difference that would put the corrected clock where no backend's clock could be is dropped when loaded.
class TamNetTime {
public:
    static constexpr std::string_view CACHED_DELTA_KEY = "ServerTimeCachedDelta";

    /// Backend clock minus device clock, in milliseconds. The first read of a run loads the stored value.
    static int64_t ServerDeltaMillis();
    /// Holds a new difference; a changed one is stored and saved at once. Does not count as the first read.
    static void SetServerDeltaMillis(int64_t value);
    /// Makes the difference `serverTime` (the backend's epoch milliseconds) minus the device's.
    static void SynchroniseWithServerTime(int64_t serverTime);

    /// The device's UTC time corrected to the backend's clock, to the millisecond.
    static engine::DateTime UtcNow();
    /// The epoch plus `epoch` ms, plus the difference when `includeServerOffset`.
    static engine::DateTime EpochToDateTime(int64_t epoch, bool includeServerOffset);
    /// Milliseconds from the epoch to `time` (its kind ignored), minus the difference when not
    /// `includeServerOffset`. Not the inverse of EpochToDateTime for the same flag.
    static int64_t DateTimeToEpoch(const engine::DateTime& time, bool includeServerOffset);
    /// DateTimeToEpoch of that day at 00:00:00, without the offset flag.
    static int64_t GetStartOfDay(const engine::DateTime& time);
    /// DateTimeToEpoch of that day at 23:59:59 (one second before midnight), without the offset flag.
    static int64_t GetEndOfDay(const engine::DateTime& time);

    /// The device's epoch milliseconds, the fraction cut off.
    static int64_t _localUtcMillis();

    /// Whether a backend's clock could read `epochMillis`: a reply that says otherwise does not set the difference.
    static bool IsPlausibleServerTime(int64_t epochMillis);
};

}  // namespace game
