/*
 * Counts frame times in one-microsecond bins and reads percentiles back from the running total.
 * Add puts each time either in its bin or, past the last bin, in m_Slow, so the two together
 * always hold m_Count frames. Percentile relies on that: it walks the bins first and turns to
 * m_Slow only when they run out.
 */
#include "playtest/StepTimes.h"

#include <algorithm>
#include <cmath>

namespace playtest {

namespace {
constexpr double kMicrosecondsPerMillisecond = 1000;
}  // namespace

StepTimes::StepTimes() : m_Bins(static_cast<size_t>(kBinnedMilliseconds * kMicrosecondsPerMillisecond)) {}

void StepTimes::Add(double milliseconds) {
    milliseconds = std::max(milliseconds, 0.0);
    ++m_Count;
    m_Longest = std::max(m_Longest, milliseconds);
    // Truncation picks the bin: 3.4567 ms goes to bin 3456, while exactly 20 ms gives 20000, one
    // past the last bin, and is kept as it is.
    const auto bin = static_cast<size_t>(milliseconds * kMicrosecondsPerMillisecond);
    if (bin < m_Bins.size()) {
        ++m_Bins[bin];
    } else {
        m_Slow.push_back(milliseconds);
    }
}

std::optional<double> StepTimes::Percentile(double rank) const {
    if (m_Count == 0) return std::nullopt;
    const auto count = static_cast<double>(m_Count);
    // The 1-based place of the frame asked for, in order of time.
    const auto place = static_cast<int64_t>(std::clamp(std::ceil(rank * count), 1.0, count));
    int64_t seen = 0;
    for (size_t bin = 0; bin < m_Bins.size(); ++bin) {
        seen += m_Bins[bin];
        if (seen >= place) {
            // The middle of its microsecond, never past the longest frame.
            return std::min((static_cast<double>(bin) + 0.5) / kMicrosecondsPerMillisecond, m_Longest);
        }
    }
    std::vector<double> slow = m_Slow;
    // With 8 binned frames out of 10, place 10 gives index 1, the second shortest slow frame.
    const auto index = static_cast<size_t>(place - seen - 1);
    std::nth_element(slow.begin(), slow.begin() + static_cast<std::ptrdiff_t>(index), slow.end());
    return slow[index];
}

}  // namespace playtest
