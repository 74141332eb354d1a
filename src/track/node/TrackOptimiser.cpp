#include "track/node/TrackOptimiser.h"

#include <algorithm>

namespace game {

DESCRIBE(TrackOptimiser, engine::Component) {
    FIELD(frameHistorySize);
    FIELD(useLimits);
    FIELD(enableLimits);
    FIELD(disableLimits);
}

void TrackOptimiser::FrameInfo::Reset() {
    totalEnabled = 0;
    totalDisabled = 0;
    std::fill(enabled.begin(), enabled.end(), 0);
    std::fill(disabled.begin(), disabled.end(), 0);
}

void TrackOptimiser::FrameInfo::Max(const FrameInfo& other) {
    totalEnabled = std::max(totalEnabled, other.totalEnabled);
    totalDisabled = std::max(totalDisabled, other.totalDisabled);
    for (size_t i = 0; i < enabled.size() && i < other.enabled.size(); ++i) {
        enabled[i] = std::max(enabled[i], other.enabled[i]);
    }
    for (size_t i = 0; i < disabled.size() && i < other.disabled.size(); ++i) {
        disabled[i] = std::max(disabled[i], other.disabled[i]);
    }
}

void TrackOptimiser::TypeCounts::Reset() {
    std::fill(typeCounts.begin(), typeCounts.end(), 0);
}

void TrackOptimiser::TypeCounts::Max(const TypeCounts& other) {
    for (size_t i = 0; i < typeCounts.size() && i < other.typeCounts.size(); ++i) {
        typeCounts[i] = std::max(typeCounts[i], other.typeCounts[i]);
    }
}

void TrackOptimiser::EnsureHistory() const {
    const size_t kinds = std::max(enableLimits.size(), disableLimits.size());
    const auto size = static_cast<size_t>(std::max(frameHistorySize, 1));
    if (m_History.size() == size && m_History[0].enabled.size() == kinds) return;
    m_History.assign(size, FrameInfo(kinds));
}

TrackOptimiser::FrameInfo& TrackOptimiser::Current() {
    EnsureHistory();
    return m_History[m_Position % m_History.size()];
}

const TrackOptimiser::FrameInfo& TrackOptimiser::Current() const {
    EnsureHistory();
    return m_History[m_Position % m_History.size()];
}

bool TrackOptimiser::Allows(bool limited, const std::vector<int32_t>& limits, const std::vector<int32_t>& counts,
                            int32_t kind) {
    if (!limited || kind < 0 || static_cast<size_t>(kind) >= limits.size()) return true;
    const int32_t limit = limits[static_cast<size_t>(kind)];
    return limit == kNoLimit || counts.at(static_cast<size_t>(kind)) < limit;
}

bool TrackOptimiser::CanEnableThisFrame(int32_t kind) const {
    return Allows(useLimits, enableLimits, Current().enabled, kind);
}

bool TrackOptimiser::CanDisableThisFrame(int32_t kind) const {
    return Allows(useLimits, disableLimits, Current().disabled, kind);
}

void TrackOptimiser::CountEnabled(int32_t kind) {
    FrameInfo& frame = Current();
    ++frame.totalEnabled;
    ++frame.enabled.at(static_cast<size_t>(kind));
}

void TrackOptimiser::CountDisabled(int32_t kind) {
    FrameInfo& frame = Current();
    ++frame.totalDisabled;
    ++frame.disabled.at(static_cast<size_t>(kind));
}

void TrackOptimiser::OnFrameEnd() {
    FrameInfo& frame = Current();
    if (frameHistoryMax.enabled.size() != frame.enabled.size()) frameHistoryMax = FrameInfo(frame.enabled.size());
    frameHistoryMax.Max(frame);
    m_Position = (m_Position + 1) % m_History.size();
    Current().Reset();
}

}  // namespace game
