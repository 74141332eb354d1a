#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JSONBuilder.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "spline/pool/ProgressCallback.h"
#include "spline/resources/ResourceManContext.h"
#include "spline/theme/ThemeEnum.h"
#include "track/endless/ITrackController.h"
#include "track/layer/DecorationLevel.h"
#include "track/layer/LayerCategory.h"
#include "track/layer/TrackCategory.h"
#include "track/layer/TrackLayer.h"
#include "track/node/TrackNode.h"
#include "track/node/TrackNodeLayerMgr.h"
#include "track/queue/QueueConstructor.h"
#include "track/queue/TrackQueue.h"
#include "track/setup/EndlessDebugWin.h"
#include "track/setup/EndlessTransitionCriteria.h"
#include "track/setup/TrackQueueState.h"
#include "track/setup/TransitionDimensions.h"
#include "track/setup/ZoneDimensions.h"

namespace engine {
class KitSpline;
class YieldTimer;
}  // namespace engine

namespace game {

class EndlessTrackCriteriaData;
class SpeedTimeCurve;
class ThemeData;
class TrackBuilder;
class TrackBuilderData;
class TrackSectionListData;

/// The endless sequencer: plans, zone by zone, which pieces and layers come next and in which theme, and each
/// frame sets the player's target speed, moves the builder's current node to the one under the player, tops the
/// chain up from its queue and streams the track objects of the chain around the player.
class EndlessTrackController : public engine::Component, public ITrackController {
    DESCRIBED(EndlessTrackController);

public:
    using TrackQueueState = game::TrackQueueState;
    using DebugWin = EndlessDebugWin;

    static constexpr int32_t kMaxQueueSize = 128;
    static constexpr int32_t kMaxScratchSize = 512;
    /// Below this fraction of a zone, the part before a transition is dropped; above 1 minus it, the whole zone
    /// comes before the transition.
    static constexpr float kZoneMinimumPercent = 0.1f;

    /// What the sequencer reads of the player each frame, and the target speed it sets.
    struct Runner {
        /// Run distance, which the start boost multiplies; drives the speed and the theme schedule.
        float m_Distance = 0;
        /// Distance travelled along the track; drives every chain measurement.
        float m_DistanceUnscaled = 0;
        /// The front of the player's collision volume, world space.
        engine::Vector3 collisionFront{0.0f};
        /// Metres per second, set each frame.
        float CurrentVelocity = 0;
    };

    // Authored.
    engine::Ref<SpeedTimeCurve> timeSpeedCurve;
    engine::Ref<TrackBuilderData> builderData;
    std::vector<ZoneDimensions> zoneDimensions;
    float transitionMinDistance = 0;
    float intialTransitionDistance = 2000;
    std::vector<TransitionDimensions> transitionDimensions;
    std::vector<engine::Ref<EndlessTransitionCriteria>> transitionOrder;
    bool disableSpacers = false;
    float objectRangeAhead = 180;
    float objectRangeBehind = 30;
    float assetRangeAhead = 150;
    float assetRangeBehind = 20;
    TrackNode::LayerMgrFlags layersEnabled = TrackNode::LayerMgrFlags::All;
    bool ignoreRepeatingZoneLayers = false;

    // Run time.
    engine::AnimationCurve distanceSpeedCurve;
    float nextThemeTransitionDistance = 0;
    int32_t zoneDimIdx = -1;
    int32_t zoneDimIdxPrev = -1;
    const ResourceMan::Context* queueThemeContext = nullptr;
    const ThemeData* themeData = nullptr;
    TrackQueue trackQueue{kMaxQueueSize};
    QueueConstructor queueConstructor{kMaxScratchSize};
    engine::Ref<TrackBuilder> builder;
    TrackQueueState trackQueueState = TrackQueueState::AddAutomatically;
    JSONBuilder jsonBuilder{8196};
    /// The player as last read.
    Runner runner;

    static DebugWin& debugProps() { return DebugWin::Instance(); }
    static void ToggleDebugWindow() { debugProps().Toggle(); }

    int32_t transitionDimIdx() const { return m_TransitionDimIdx; }
    int32_t transitionCriteriaIdx() const { return m_TransitionCriteriaIdx; }
    int32_t transitionCount() const { return m_TransitionCount; }
    /// The generator of every queue choice; made with a time-based seed when missing.
    engine::Random& rand();
    void setRand(const engine::Random& generator) { m_Rand = generator; }

    // Set-up and run control.
    engine::Task Build(const ThemeData& theme, DecorationLevel decorationLevel,
                       std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    engine::Task CreatePools(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    void Reset();
    void SetTrackQueueState(TrackQueueState state) { trackQueueState = state; }
    void SetQueueThemeContext(const ResourceMan::Context* context) { queueThemeContext = context; }
    const ResourceMan::Context* GetThemeByEnum(ThemeEnum theme) const;
    void CullAllActiveTracks();
    void DestroyAll();
    void DestroyQueue();
    void ClearQueue() { trackQueue.Clear(); }

    // The chain.
    /// The front item with its speed stamped for `trackDistance` when unset, or null.
    TrackQueueItem* DequeueTrackQueueItem(float trackDistance);
    /// Tops the chain up to `ahead` nodes past the current one (-1: the builder data's); the last node added.
    TrackNode* UpdateLayersAhead(int32_t& tracksAddedToQueue, int32_t ahead = -1);
    /// The per-frame work for the player as `runner` holds it; writes the target speed back into it.
    void UpdateTrack();

    // ITrackController.
    TrackNode* currentNode() const override;
    void SetCurrentNode(TrackNode* node) override;
    void ResetLaneItems() override;
    TrackNode* FindActiveNodeWithTrack(const TrackBase& trackInstance) const override;

    // Queries.
    TrackNode* GetNextTrackNode() const;
    int32_t trackQueueCount() const { return trackQueue.count(); }
    TrackQueueItem& GetTrackQueueItem(int32_t index) { return trackQueue[index]; }
    TrackQueueItem* PeekBackTrackInQueue();
    float EvaluateSpeedAtDistance(float distance) const { return distanceSpeedCurve.Evaluate(distance); }
    float FindLengthInQueue() const;
    float FindLengthInActiveTracks() const;
    float FindLengthFromVrokToStartOfActiveTracks() const;
    float FindLengthFromVrokToEndOfActiveTracks() const;
    /// The node and travel fraction at a travelled distance ahead of the player; false past the chain's end.
    bool FindDistanceInTrack(float distanceUnscaled, TrackNode*& trackNode, float& travelInTrack) const;
    void DestroyLaneItems(float rangeAhead, float rangeBehind, float offsetFromVrok,
                          TrackNodeLayerMgr::DestroyType destroyType, TrackLayer::RangeType rangeType);
    static LayerCategory GetDefaultLaneItemsRequire() { return LayerCategory::None; }
    static LayerCategory GetDefaultLaneItemsExclude() { return LayerCategory::ManuallyAdded | LayerCategory::Tutorial; }
    static TrackCategory GetEndlessTrackCatsExclude() { return TrackCategory::ManuallyAdded; }
    void ValidateAssetsExistInThemes();
    /// A one-object JSON record of where a world position lies on the laid track.
    const std::string& CreateTrackDataJSON(const engine::Vector3& worldPos);
    /// The same for a given lane spline and its tf.
    const std::string& CreateTrackDataJSON(const engine::Vector3& worldPos, const engine::KitSpline* lane,
                                           float laneTf);

    // Queue planning. Each adds the number of items it queued to `tracksAdded` and returns their length in metres.
    float EnqueueStartTrack(int32_t& tracksAdded, float firstThemeTransitionDistance, int32_t firstTransitionIndex);
    float EnqueueZoneTracks(int32_t& tracksAdded);
    float EnqueueZoneTracks(int32_t& tracksAdded, const ZoneDimensions& dim, float targetLengthOverride,
                            bool addSetpiece, LayerCategory laneItemExclude);
    float EnqueueTransition(int32_t& tracksAdded, const EndlessTransitionCriteria& data, float zoneTargetLength,
                            int32_t zoneTargetCount);
    void DequeueTransition(float nextThemeTransitionDistance);
    float EnqueueTrack(int32_t& tracksAdded, const ResourceMan::Context* themeContext,
                       const EndlessTrackCriteriaData& criteriaData, float queueTargetLength, int32_t queueTargetCount);
    float EnqueueTrack(int32_t& tracksAdded, const ResourceMan::Context* themeContext, float queueTargetLength,
                       int32_t queueTargetCount, TrackCategory trackCatsRequire, TrackCategory trackCatsExclude,
                       LayerType layersRequired, LayerCategory laneItemsRequire, LayerCategory laneItemsExclude,
                       LayerCategory baseMeshesRequire, LayerCategory baseMeshesExclude,
                       LayerCategory decorationsRequire, LayerCategory decorationsExclude,
                       const std::string& laneItemPathContains);
    float EnqueueTestTracks(int32_t& tracksAdded, const TrackSectionListData& sectionListData);
    const ZoneDimensions* DequeueZoneDimension();
    const ZoneDimensions* PeekZoneDimension() const;
    const ZoneDimensions* PeekPreviousZoneDimension() const;
    const TransitionDimensions* PeekTransitionDimensions() const;
    const EndlessTransitionCriteria* PeekTransitionCriteria() const;

    void OnCreated() override;
    void OnFrame() override;
    void OnDebugGui() override;

private:
    /// The zone and transition planning that runs when the chain needs a piece and the queue is empty.
    void RefillQueue(int32_t& tracksAdded);
    /// One query of the queue constructor in `context`; nothing without a builder or context.
    float Enqueue(int32_t& tracksAdded, const ResourceMan::Context* context, const QueueConstructor::Query& query);
    /// Interleaves the spacers after each zone piece and trims the zone to `targetLengthOverride`.
    float EnqueueSpacers(int32_t& tracksAdded, const ZoneDimensions& dim, int32_t firstItem, float targetLengthOverride,
                         LayerCategory laneItemExclude, int32_t& setPieceIndex);
    /// The player's travel fraction in the current node, by the front of the collision volume.
    float RunnerTravelInCurrent() const;
    /// The approximate lengths of `node` and of every node along its chain of first children.
    static float LengthOfChainFrom(const TrackNode* node);
    void DrawNodeBox(std::string_view title, const TrackNode* node, std::string_view none) const;

    std::optional<engine::Random> m_Rand;
    int32_t m_TransitionDimIdx = -1;
    int32_t m_TransitionCriteriaIdx = -1;
    int32_t m_TransitionCount = -1;
};

}  // namespace game
