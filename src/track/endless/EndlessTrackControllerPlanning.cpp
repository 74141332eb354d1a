/*
 * Plans the track ahead by filling trackQueue with zones, spacers, set pieces and theme
 * transitions. RefillQueue takes the next zone size, compares the planned end of the track with
 * the distance of the next theme transition, and queues either a whole zone or one split around
 * the transition. The enqueue helpers hand queries to queueConstructor and return the length they
 * added. queueThemeContext is shared state: a transition can change it, and zones queued later use
 * the new theme, so the order of calls matters. The Dequeue methods move the zone and transition
 * indices on, while the Peek methods just read.
 */
#include <algorithm>

#include "engine/log/Log.h"
#include "spline/theme/ThemeData.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/endless/TrackSectionListData.h"

namespace game {

namespace {

/// Lane items that only tutorials and hand-placed runs use.
constexpr LayerCategory kNeverInZones = LayerCategory::ManuallyAdded | LayerCategory::Tutorial;
/// The queue's "could not fill" reports that a zone keeps when repeats are to be ignored.
constexpr ErrorReport kZoneShortfallOnly = ErrorReport::NoLaneItemsAvailable | ErrorReport::NoTracksAvailable;
/// Every report but repeated lane items: spacers repeat by design.
constexpr ErrorReport kAllButRepeats = static_cast<ErrorReport>(65531);

}  // namespace

// Without a builder or theme context it logs, returns 0 and leaves the queue and tracksAdded as
// they were, so callers can add the result without a check.
float EndlessTrackController::Enqueue(int32_t& tracksAdded, const ResourceMan::Context* context,
                                      const QueueConstructor::Query& query) {
    if (builder.Get() == nullptr || context == nullptr) {
        engine::Log::Error("[Endless] Cannot queue tracks without a builder and a theme context");
        return 0;
    }
    return queueConstructor.EnqueueTracks(trackQueue, tracksAdded, rand(), *builder, *context, query);
}

void EndlessTrackController::RefillQueue(int32_t& tracksAdded) {
    const ZoneDimensions* dim = DequeueZoneDimension();
    if (dim == nullptr) {
        engine::Log::Error("[Endless] No zone dimensions to plan the track with");
        return;
    }
    // The planned end is where new pieces will begin: with 1000 already run, 300 of active track
    // ahead and 200 waiting in the queue, it is 1500.
    const float plannedEnd = runner.m_Distance + FindLengthFromVrokToEndOfActiveTracks() + FindLengthInQueue();
    const float zoneLength = dim->approxZoneLength;
    if (nextThemeTransitionDistance >= plannedEnd + zoneLength) {
        EnqueueZoneTracks(tracksAdded, *dim, -1, true, LayerCategory::None);
        return;
    }

    const EndlessTransitionCriteria* criteria = PeekTransitionCriteria();
    const TransitionDimensions* transition = PeekTransitionDimensions();
    if (criteria == nullptr || transition == nullptr) {
        engine::Log::Error("[Endless] No theme transitions to plan the track with");
        EnqueueZoneTracks(tracksAdded, *dim, -1, true, LayerCategory::None);
        return;
    }
    // pre is the part of the zone before the transition. Short stubs on either side are avoided:
    // supposing kZoneMinimumPercent were 0.2 and the zone 400, a pre of 60 becomes 0, one of 350
    // becomes 400, and 150 stays. An overdue transition gives a negative pre, which also becomes
    // 0.
    float pre = nextThemeTransitionDistance - plannedEnd;
    if (pre < kZoneMinimumPercent * zoneLength) pre = 0;
    if (pre > (1 - kZoneMinimumPercent) * zoneLength) pre = zoneLength;
    // The exit length caps the rest of the zone; when pre is the full zone length, post is 0 and
    // nothing follows the transition in this call.
    const float post = std::min(zoneLength - pre, transition->exitZoneLength);

    const float before = pre > 0 ? EnqueueZoneTracks(tracksAdded, *dim, pre, true, LayerCategory::None) : 0;
    const float during = EnqueueTransition(tracksAdded, *criteria, transition->transitionLength, -1);
    if (post > 0) EnqueueZoneTracks(tracksAdded, *dim, post, true, LayerCategory::None);
    // The next transition is due one exit length after this one, whatever length the rest of the zone got.
    DequeueTransition(plannedEnd + before + during + transition->exitZoneLength);
}

// The criteria index wraps round while the dimension index stops at its last entry. Starting from
// 0 with three criteria and two dimensions, successive calls give criteria 1, 2, 0 and dimensions
// 1, 1, 1. Empty transitionDimensions put the index at -1, which PeekTransitionDimensions answers
// with null.
void EndlessTrackController::DequeueTransition(float nextDistance) {
    nextThemeTransitionDistance = nextDistance;
    ++m_TransitionCriteriaIdx;
    ++m_TransitionCount;
    if (m_TransitionCriteriaIdx >= static_cast<int32_t>(transitionOrder.size())) m_TransitionCriteriaIdx = 0;
    m_TransitionDimIdx = std::min(m_TransitionDimIdx + 1, static_cast<int32_t>(transitionDimensions.size()) - 1);
}

// Returns the current entry and then moves on; once the last entry is reached it is returned again
// on each call. An empty list gives null and changes neither index. The pointer refers into
// zoneDimensions, so it is valid until that vector is changed.
const ZoneDimensions* EndlessTrackController::DequeueZoneDimension() {
    const int32_t count = static_cast<int32_t>(zoneDimensions.size());
    if (zoneDimIdx < 0 || zoneDimIdx >= count) return nullptr;
    const ZoneDimensions* dim = &zoneDimensions[static_cast<size_t>(zoneDimIdx)];
    zoneDimIdxPrev = zoneDimIdx;
    zoneDimIdx = std::min(zoneDimIdx + 1, count - 1);
    return dim;
}

const ZoneDimensions* EndlessTrackController::PeekZoneDimension() const {
    if (zoneDimIdx < 0 || zoneDimIdx >= static_cast<int32_t>(zoneDimensions.size())) return nullptr;
    return &zoneDimensions[static_cast<size_t>(zoneDimIdx)];
}

const ZoneDimensions* EndlessTrackController::PeekPreviousZoneDimension() const {
    if (zoneDimIdxPrev < 0 || zoneDimIdxPrev >= static_cast<int32_t>(zoneDimensions.size())) return nullptr;
    return &zoneDimensions[static_cast<size_t>(zoneDimIdxPrev)];
}

const TransitionDimensions* EndlessTrackController::PeekTransitionDimensions() const {
    if (m_TransitionDimIdx < 0 || m_TransitionDimIdx >= static_cast<int32_t>(transitionDimensions.size())) {
        return nullptr;
    }
    return &transitionDimensions[static_cast<size_t>(m_TransitionDimIdx)];
}

const EndlessTransitionCriteria* EndlessTrackController::PeekTransitionCriteria() const {
    if (m_TransitionCriteriaIdx < 0 || m_TransitionCriteriaIdx >= static_cast<int32_t>(transitionOrder.size())) {
        return nullptr;
    }
    return transitionOrder[static_cast<size_t>(m_TransitionCriteriaIdx)].Get();
}

float EndlessTrackController::EnqueueZoneTracks(int32_t& tracksAdded) {
    const ZoneDimensions* dim = PeekZoneDimension();
    float length = 0;
    if (dim != nullptr) {
        length = EnqueueZoneTracks(tracksAdded, *dim, -1, true, LayerCategory::None);
    } else {
        engine::Log::Error("[Endless] No zone dimensions to plan the track with");
    }
    DequeueZoneDimension();
    return length;
}

// Queues one zone in a fixed order: a set piece, the ordinary pieces, the spacers, and last the
// set piece's move to the middle. tracksAdded rises by the net growth of the queue, because
// EnqueueSpacers may remove pieces again.
float EndlessTrackController::EnqueueZoneTracks(int32_t& tracksAdded, const ZoneDimensions& dim,
                                                float targetLengthOverride, bool addSetpiece,
                                                LayerCategory laneItemExclude) {
    const int32_t firstItem = trackQueue.count();
    float target = targetLengthOverride != -1 ? targetLengthOverride : dim.approxZoneLength;
    float length = 0;
    int32_t added = 0;

    int32_t setPieceIndex = -1;
    if (addSetpiece) {
        QueueConstructor::Query setPiece;
        setPiece.targetCount = 1;
        setPiece.trackCatsRequire = TrackCategory::Random;
        setPiece.laneItemsRequire = LayerCategory::SetPiece;
        setPiece.laneItemsExclude = laneItemExclude | dim.laneItemsExclude | kNeverInZones;
        // A zone without a set piece is acceptable, so no error is reported and the queue size
        // shows whether one was found.
        setPiece.errorReporting = ErrorReport::None;
        const float setPieceLength = Enqueue(added, queueThemeContext, setPiece);
        if (trackQueue.count() == firstItem) {
            engine::Log::Info("[TrackBuilder] No SetPieces found at current ZoneDimension");
        } else {
            setPieceIndex = trackQueue.count() - 1;
        }
        // The set piece counts towards the zone: a target of 300 less a set piece of 80 leaves 220
        // for ordinary pieces.
        target -= setPieceLength;
        length += setPieceLength;
    }

    QueueConstructor::Query zone;
    zone.targetLength = target > 0 ? target : 1;  // at least one piece
    zone.trackCatsRequire = TrackCategory::Random;
    zone.trackCatsExclude = TrackCategory::ManuallyAdded;
    zone.laneItemsRequire = dim.laneItemsRequire;
    zone.laneItemsExclude =
        laneItemExclude | dim.laneItemsExclude | LayerCategory::SetPiece | LayerCategory::TrackSpacer | kNeverInZones;
    zone.errorReporting = ignoreRepeatingZoneLayers ? kZoneShortfallOnly : ErrorReport::Any;
    length += Enqueue(added, queueThemeContext, zone);

    // Trimming to the override happens inside EnqueueSpacers, so with spacers disabled the zone is
    // not trimmed.
    if (!disableSpacers) {
        length += EnqueueSpacers(added, dim, firstItem, targetLengthOverride, laneItemExclude, setPieceIndex);
    }

    if (setPieceIndex != -1) {
        const int32_t zoneCount = trackQueue.count() - firstItem;
        // With firstItem 10 and seven pieces the count is 17, so the set piece goes to index 17 -
        // 1 - 3 = 13, the fourth of the seven. The move waits for the interleaving and trimming,
        // because both change the zone's size.
        trackQueue.Move(setPieceIndex, trackQueue.count() - 1 - zoneCount / 2);
    }
    tracksAdded += trackQueue.count() - firstItem;
    return length;
}

// Asks for as many spacers as the zone has pieces, interleaves them, then cuts the zone to a
// positive override. The result is the spacer length minus whatever was cut, so it can be
// negative. setPieceIndex becomes -1 when the set piece itself is cut, which tells the caller not
// to move it.
float EndlessTrackController::EnqueueSpacers(int32_t& tracksAdded, const ZoneDimensions& dim, int32_t firstItem,
                                             float targetLengthOverride, LayerCategory laneItemExclude,
                                             int32_t& setPieceIndex) {
    const int32_t pieces = trackQueue.count() - firstItem;
    QueueConstructor::Query spacers;
    spacers.targetCount = pieces;
    spacers.trackCatsExclude = TrackCategory::ManuallyAdded;
    spacers.laneItemsRequire = LayerCategory::TrackSpacer;
    spacers.laneItemsExclude = laneItemExclude | dim.laneItemsExclude | LayerCategory::SetPiece | kNeverInZones;
    spacers.errorReporting = kAllButRepeats;
    float length = pieces > 0 ? Enqueue(tracksAdded, queueThemeContext, spacers) : 0;

    // Each zone piece is followed by one spacer, as far as there are spacers.
    const int32_t spacerCount = trackQueue.count() - firstItem - pieces;
    // The spacers start out at the end, and each pass moves the last one forward: A B C s t u
    // becomes A u B C s t, then A u B t C s. With fewer spacers than pieces, the later pieces go
    // without.
    for (int32_t i = 0; i < std::min(pieces, spacerCount); ++i) {
        trackQueue.Move(trackQueue.count() - 1, firstItem + 1 + 2 * i);
    }
    // A set piece at the zone's start stays there through the interleaving.

    if (targetLengthOverride > 0) {
        float sum = 0;
        // The first piece that takes the running sum past the override is removed with everything
        // after it. For an override of 100 and lengths 40, 50 and 30 the sums are 40, 90 and 120,
        // so the third goes and 90 remains.
        for (int32_t i = firstItem; i < trackQueue.count(); ++i) {
            sum += trackQueue[i].approxLength;
            if (sum <= targetLengthOverride) continue;
            while (trackQueue.count() > i) length -= trackQueue.PopBack().approxLength;
            if (setPieceIndex >= i) setPieceIndex = -1;
            break;
        }
    }
    return length;
}

// Entries with theme None keep whatever theme came before, and a change outlasts this call through
// queueThemeContext. The exit theme is set last, so it affects just the track queued afterwards.
float EndlessTrackController::EnqueueTransition(int32_t& tracksAdded, const EndlessTransitionCriteria& data,
                                                float zoneTargetLength, int32_t zoneTargetCount) {
    float length = 0;
    const auto queueEntry = [&](const EndlessTransitionCriteria::TrackData& entry, float targetLength,
                                int32_t targetCount) {
        if (entry.theme != ThemeEnum::None) queueThemeContext = GetThemeByEnum(entry.theme);
        length += EnqueueTrack(tracksAdded, queueThemeContext, entry.trackCriteria, targetLength, targetCount);
    };
    for (const auto& entry : data.intro) queueEntry(entry, -1, 1);
    if (data.useZoneTracks) queueEntry(data.zone, zoneTargetLength, zoneTargetCount);
    for (const auto& entry : data.outro) queueEntry(entry, -1, 1);
    if (data.exitTheme != ThemeEnum::None) queueThemeContext = GetThemeByEnum(data.exitTheme);
    return length;
}

float EndlessTrackController::EnqueueTrack(int32_t& tracksAdded, const ResourceMan::Context* themeContext,
                                           const EndlessTrackCriteriaData& criteriaData, float queueTargetLength,
                                           int32_t queueTargetCount) {
    if (builder.Get() == nullptr || themeContext == nullptr) {
        engine::Log::Error("[Endless] Cannot queue tracks without a builder and a theme context");
        return 0;
    }
    return queueConstructor.EnqueueTracks(trackQueue, tracksAdded, rand(), *builder, *themeContext, criteriaData,
                                          queueTargetLength, queueTargetCount);
}

float EndlessTrackController::EnqueueTrack(int32_t& tracksAdded, const ResourceMan::Context* themeContext,
                                           float queueTargetLength, int32_t queueTargetCount,
                                           TrackCategory trackCatsRequire, TrackCategory trackCatsExclude,
                                           LayerType layersRequired, LayerCategory laneItemsRequire,
                                           LayerCategory laneItemsExclude, LayerCategory baseMeshesRequire,
                                           LayerCategory baseMeshesExclude, LayerCategory decorationsRequire,
                                           LayerCategory decorationsExclude, const std::string& laneItemPathContains) {
    QueueConstructor::Query query;
    query.targetLength = queueTargetLength;
    query.targetCount = queueTargetCount;
    query.trackCatsRequire = trackCatsRequire;
    query.trackCatsExclude = trackCatsExclude;
    query.layersRequired = layersRequired;
    query.laneItemsRequire = laneItemsRequire;
    query.laneItemsExclude = laneItemsExclude;
    query.baseMeshesRequire = baseMeshesRequire;
    query.baseMeshesExclude = baseMeshesExclude;
    query.decorationsRequire = decorationsRequire;
    query.decorationsExclude = decorationsExclude;
    query.laneItemPathContains = laneItemPathContains;
    query.errorReporting = ErrorReport::Any;
    return Enqueue(tracksAdded, themeContext, query);
}

// Skips ahead to a chosen transition by dequeuing the earlier ones, which also advances
// m_TransitionCount and the dimension index. The distance is then set once more because with an
// index of 0 the loop does not run.
float EndlessTrackController::EnqueueStartTrack(int32_t& tracksAdded, float firstThemeTransitionDistance,
                                                int32_t firstTransitionIndex) {
    for (int32_t i = 0; i < firstTransitionIndex; ++i) DequeueTransition(firstThemeTransitionDistance);
    nextThemeTransitionDistance = firstThemeTransitionDistance;
    QueueConstructor::Query start;
    start.targetCount = 1;
    start.trackCatsRequire = TrackCategory::Start;
    start.layersRequired = LayerType::BaseMeshes;
    start.errorReporting = ErrorReport::Any;
    return Enqueue(tracksAdded, queueThemeContext, start);
}

// Both repeat counts mean extra passes: with repeatListCount 1, repeatLaneItems 2 and three lane
// items, a section makes 2 * 3 * 3 = 18 requests. The section's theme goes into a local context,
// so queueThemeContext stays unchanged.
float EndlessTrackController::EnqueueTestTracks(int32_t& tracksAdded, const TrackSectionListData& sectionListData) {
    float length = 0;
    for (int32_t pass = 0; pass <= sectionListData.repeatListCount; ++pass) {
        for (const TrackSectionData& section : sectionListData.sections) {
            if (section.ignore) continue;
            const ResourceMan::Context* context =
                section.laneItemTheme == ThemeEnum::None ? queueThemeContext : GetThemeByEnum(section.laneItemTheme);
            for (int32_t repeat = 0; repeat <= section.repeatLaneItems; ++repeat) {
                for (const std::string& laneItem : section.laneItems) {
                    // Checked before each request, so adding stops while one slot of the queue is
                    // still free; the length queued so far is returned.
                    if (trackQueue.count() >= trackQueue.capacity() - 1) {
                        engine::Log::Error(
                            "[TrackBuilder] Queue Full - not all Test Sections could be added. Try reducing any "
                            "repeating sections.");
                        return length;
                    }
                    length += EnqueueTrack(tracksAdded, context, 1, -1, section.laneItemCriteria.trackCatsRequire,
                                           section.laneItemCriteria.trackCatsExclude,
                                           LayerType::LaneItems | LayerType::BaseMeshes, LayerCategory::None,
                                           LayerCategory::None, LayerCategory::None, LayerCategory::None,
                                           LayerCategory::None, LayerCategory::None, laneItem);
                }
            }
        }
    }
    return length;
}

}  // namespace game
