/*
 * Caps how many track objects of each kind are switched on or off per frame by comparing the
 * current frame's counts with per-kind limits. Callers ask first and report afterwards: asking
 * adds nothing to a count, so an unreported change does not use up the limit. The records form a
 * ring; at frame end the current one is folded into a running maximum and the next slot is cleared
 * for reuse.
 */
#include "track/node/TrackOptimiser.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "trackobjects/ITrackObjectData.h"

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

// Sizes the ring on first use, from the const readers too, which is why frameHistory is mutable. A
// change to frameHistorySize or to the length of the longer limit list rebuilds it and loses the
// counts so far, this frame's included.
void TrackOptimiser::EnsureHistory() const {
    const size_t kinds = std::max(enableLimits.size(), disableLimits.size());
    // A configured size of zero or less becomes one record, so index 0 below and the modulo in
    // Current stay valid.
    const auto size = static_cast<size_t>(std::max(frameHistorySize, 1));
    if (frameHistory.size() == size && frameHistory[0].enabled.size() == kinds) return;
    frameHistory.assign(size, FrameInfo(kinds));
}

TrackOptimiser::FrameInfo& TrackOptimiser::Current() {
    EnsureHistory();
    return frameHistory[frameHistoryPos % frameHistory.size()];
}

const TrackOptimiser::FrameInfo& TrackOptimiser::Current() const {
    EnsureHistory();
    return frameHistory[frameHistoryPos % frameHistory.size()];
}

// A limit of 3 lets a change through at counts 0, 1 and 2 and refuses it at 3; a limit of 0
// refuses every change. A negative kind, or one past the end of the limits list, is not capped.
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
    DequeueFrameInfo();
}

TrackOptimiser::FrameInfo& TrackOptimiser::DequeueFrameInfo() {
    FrameInfo& frame = Current();
    // Max covers only the slots both records have, so a maximum with a different number of kinds
    // is replaced first, which also drops its old totals.
    if (frameHistoryMax.enabled.size() != frame.enabled.size()) frameHistoryMax = FrameInfo(frame.enabled.size());
    frameHistoryMax.Max(frame);
    frameHistoryPos = (frameHistoryPos + 1) % frameHistory.size();
    FrameInfo& next = Current();
    // After a full turn the slot still holds an older frame's counts: in a ring of 20, position 19
    // is followed by 0 again.
    next.Reset();
    return next;
}

void TrackOptimiser::Reset() {
    EnsureHistory();
    frameHistoryMax.Reset();
    for (FrameInfo& frame : frameHistory) frame.Reset();
}

void TrackOptimiser::OnCreated() {
    SingletonComponent<TrackOptimiser>::OnCreated();
    if (!objectTypeMap.empty()) return;
    // The array index becomes the kind, so the order of kObjectDataTypes must match eObjectType.
    for (size_t kind = 0; kind < kObjectDataTypes.size(); ++kind) {
        objectTypeMap.Add(std::string(kObjectDataTypes[kind]), static_cast<int32_t>(kind));
    }
}

int32_t TrackOptimiser::KindOf(const ITrackObjectData& data) const {
    const auto* component = dynamic_cast<const engine::Component*>(&data);
    // The name is that of the object's own type, so a class derived from a listed one is not found
    // under its base's kind.
    const std::string_view type = component != nullptr ? component->GetType().Name() : std::string_view();
    if (const int32_t* kind = objectTypeMap.Find(type)) return *kind;
    if (std::find(kUncappedDataTypes.begin(), kUncappedDataTypes.end(), type) == kUncappedDataTypes.end()) {
        engine::Log::Error("[Track] TrackOptimiser Unknown type: {} For object:{}", type,
                           data.GetDataObject().GetName());
    }
    // Allows lets -1 through and the counting methods skip it, so these objects are switched
    // without a cap.
    return -1;
}

bool TrackOptimiser::CanEnableThisFrame(const ITrackObjectData& data) const {
    return CanEnableThisFrame(KindOf(data));
}

bool TrackOptimiser::CanDisableThisFrame(const ITrackObjectData& data) const {
    return CanDisableThisFrame(KindOf(data));
}

void TrackOptimiser::OnTrackObjectEnabled(const ITrackObjectData& data) {
    const int32_t kind = KindOf(data);
    // A kind without a slot, such as -1, is dropped here because the checked lookup in
    // CountEnabled would throw on it.
    if (kind >= 0 && static_cast<size_t>(kind) < Current().enabled.size()) CountEnabled(kind);
}

void TrackOptimiser::OnTrackObjectDisabled(const ITrackObjectData& data) {
    const int32_t kind = KindOf(data);
    if (kind >= 0 && static_cast<size_t>(kind) < Current().disabled.size()) CountDisabled(kind);
}

}  // namespace game
