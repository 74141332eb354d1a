#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Limits how many track-object views of each kind may be switched on or off in one frame, and keeps the
/// largest per-frame counts seen over a short history.
class TrackOptimiser : public engine::Component {
    DESCRIBED(TrackOptimiser);

public:
    /// One frame's counts of views switched on and off, in total and per kind.
    class FrameInfo {
    public:
        explicit FrameInfo(size_t kindCount = 0) : enabled(kindCount, 0), disabled(kindCount, 0) {}
        void Reset();
        /// Raises every total and slot to `other`'s where that is larger, over this record's slots.
        void Max(const FrameInfo& other);

        int32_t totalEnabled = 0;
        int32_t totalDisabled = 0;
        std::vector<int32_t> enabled;
        std::vector<int32_t> disabled;
    };

    /// Per-kind counts; kept for completeness, nothing reads them.
    class TypeCounts {
    public:
        explicit TypeCounts(size_t kindCount = 0) : typeCounts(kindCount, 0) {}
        void Reset();
        void Max(const TypeCounts& other);

        std::vector<int32_t> typeCounts;
    };

    static constexpr int32_t kNoLimit = -1;

    int32_t frameHistorySize = 20;
    bool useLimits = true;
    /// One limit per kind; `kNoLimit` lets every change through.
    std::vector<int32_t> enableLimits;
    std::vector<int32_t> disableLimits;
    FrameInfo frameHistoryMax;

    bool CanEnableThisFrame(int32_t kind) const;
    bool CanDisableThisFrame(int32_t kind) const;
    void CountEnabled(int32_t kind);
    void CountDisabled(int32_t kind);
    const FrameInfo& currentFrame() const { return Current(); }

    /// Folds this frame into the maximum and moves on to a fresh record.
    void OnFrameEnd() override;

private:
    FrameInfo& Current();
    const FrameInfo& Current() const;
    void EnsureHistory() const;
    static bool Allows(bool useLimits, const std::vector<int32_t>& limits, const std::vector<int32_t>& counts,
                       int32_t kind);

    mutable std::vector<FrameInfo> m_History;
    size_t m_Position = 0;
};

}  // namespace game
