#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/containers/OrderedMap.h"

namespace game {

class ITrackObjectData;

/// Limits how many track-object views of each kind may be switched on or off in one frame, and keeps the
/// largest per-frame counts seen over a short history.
class TrackOptimiser : public SingletonComponent<TrackOptimiser> {
    DESCRIBED(TrackOptimiser);

public:
    /// The kinds of track object that are limited separately.
    enum class eObjectType : int32_t {
        TrackObject = 0,
        Breakable = 1,
        JumpPath = 2,
        LaneWalker = 3,
        PickupPath = 4,
        RespawnTrigger = 5,
        SidePopper = 6,
        Train = 7,
        TriggerObject = 8,
        PlaceholderPickup = 9,
        GrindObject = 10,
    };
    static constexpr int32_t kObjectTypeCount = 11;
    /// The exact data type of each kind, by kind.
    static constexpr std::array<std::string_view, kObjectTypeCount> kObjectDataTypes = {
        "TrackObjectData",   "BreakableObjectData",   "JumpPathData",   "LaneWalkerDataV2",
        "PickupPathData",    "RespawnTriggerData",    "SidePopperData", "TrainDataV2",
        "TriggerObjectData", "PlaceholderPickupData", "GrindObjectData"};
    /// Data types streamed without a kind of their own: never capped, never counted.
    static constexpr std::array<std::string_view, 2> kUncappedDataTypes = {"ScatterSplineData", "DeformableObjData"};
    /// The kind of the data's exact type, -1 for one outside the table (logged unless it is uncapped).
    int32_t KindOf(const ITrackObjectData& data) const;

    /// Data type name to kind, from `kObjectDataTypes`.
    engine::OrderedMap<std::string, int32_t> objectTypeMap;

    bool CanEnableThisFrame(const ITrackObjectData& data) const;
    bool CanDisableThisFrame(const ITrackObjectData& data) const;
    void OnTrackObjectEnabled(const ITrackObjectData& data);
    void OnTrackObjectDisabled(const ITrackObjectData& data);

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
    std::vector<int32_t> enableLimits = std::vector<int32_t>(kObjectTypeCount, 0);
    std::vector<int32_t> disableLimits = std::vector<int32_t>(kObjectTypeCount, 0);
    FrameInfo frameHistoryMax;

    const FrameInfo& PeekFrameInfo() const { return Current(); }
    /// Folds the current record into the maximum and starts the next one, which it returns.
    FrameInfo& DequeueFrameInfo();
    /// The maximum and every record cleared.
    void Reset();

    bool CanEnableThisFrame(int32_t kind) const;
    bool CanDisableThisFrame(int32_t kind) const;
    void CountEnabled(int32_t kind);
    void CountDisabled(int32_t kind);
    const FrameInfo& currentFrame() const { return Current(); }

    void OnCreated() override;
    /// Folds this frame into the maximum and moves on to a fresh record.
    void OnFrameEnd() override;

private:
    FrameInfo& Current();
    const FrameInfo& Current() const;
    void EnsureHistory() const;
    static bool Allows(bool useLimits, const std::vector<int32_t>& limits, const std::vector<int32_t>& counts,
                       int32_t kind);

    mutable std::vector<FrameInfo> frameHistory;
    size_t frameHistoryPos = 0;
};

}  // namespace game
