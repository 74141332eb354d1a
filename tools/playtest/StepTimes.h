#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace playtest {

/// The times of timed frames, counted in bins of a microsecond up to kBinnedMilliseconds and kept exactly beyond:
/// a play of 100 km measures itself in the same memory as one of 100 m, so its own figures do not make the game's
/// memory seem to grow.
class StepTimes {
public:
    static constexpr double kBinnedMilliseconds = 20;

    StepTimes();

    void Add(double milliseconds);
    int64_t Count() const { return m_Count; }
    /// The time at fraction `rank` of the frames (nearest rank), to the microsecond; none when there are none.
    std::optional<double> Percentile(double rank) const;

private:
    std::vector<uint32_t> m_Bins;  // frames by whole microseconds
    std::vector<double> m_Slow;    // the frames past the bins, sorted when read
    int64_t m_Count = 0;
    double m_Longest = 0;
};

}  // namespace playtest
