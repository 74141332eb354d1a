/*
 * Keeps a chain of track nodes laid around the player and sets the player's speed from a distance
 * curve. Build must come first: it creates the builder and the curve, and CreatePools then needs
 * both the builder and the stored theme. Each frame OnFrame copies the player's state into runner,
 * UpdateTrack works from that copy, and the resulting speed goes back to the player. When the
 * player enters another node, SetCurrentNode moves the builder on and UpdateLayersAhead lays
 * pieces from trackQueue, refilling it when it runs dry. Most queries measure from the current
 * node and runner, so they are only as fresh as the last frame.
 */
#include "track/endless/EndlessTrackController.h"

#include "run/player/VrokController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/splines/KitSpline.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/time/YieldTimer.h"
#include "spline/resources/ResMan.h"
#include "spline/theme/ThemeData.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/TrackBuilderData.h"
#include "track/endless/SpeedTimeCurve.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/piece/TrackRefSpline.h"
#include "track/setup/EndlessSetupTasks.h"
#include "track/setup/TrackPositionJSON.h"

namespace game {

// Lists the authored settings only; run-time state such as the queue, the runner and the zone
// indices is not described.
DESCRIBE(EndlessTrackController, engine::Component) {
    FIELD(timeSpeedCurve);
    FIELD(builderData);
    FIELD(zoneDimensions);
    FIELD(transitionMinDistance);
    FIELD(intialTransitionDistance);
    FIELD(transitionDimensions);
    FIELD(transitionOrder);
    FIELD(disableSpacers);
    FIELD(objectRangeAhead);
    FIELD(objectRangeBehind);
    FIELD(assetRangeAhead);
    FIELD(assetRangeBehind);
    FIELD(layersEnabled);
    FIELD(ignoreRepeatingZoneLayers);
}

namespace {

/// The distance-to-speed curve samples the ramp this many times.
constexpr int kSpeedCurveSamples = 100;

int32_t LocalSecond() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    // The offset is asked for this same instant, so both parts of the sum belong to one moment.
    const int64_t utc = clock.UtcTicks();
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local).Second();
}

}  // namespace

void EndlessTrackController::OnCreated() {
    m_Rand = engine::Random(static_cast<uint32_t>(LocalSecond()));
    trackQueue.setCapacity(kMaxQueueSize);
}

engine::Random& EndlessTrackController::rand() {
    // Covers a call made before OnCreated has seeded the generator. The cast keeps the low 32 bits
    // of the tick count, the part that changes fastest.
    if (!m_Rand) m_Rand = engine::Random(static_cast<uint32_t>(engine::World::Get().GetWallClock().UtcTicks()));
    return *m_Rand;
}

engine::Task EndlessTrackController::Build(const ThemeData& theme, DecorationLevel decorationLevel,
                                           std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    // Only the address is kept, so the theme must outlive this controller's use of it, CreatePools
    // and the theme queries included.
    themeData = &theme;
    if (timeSpeedCurve.Get() != nullptr) {
        distanceSpeedCurve = timeSpeedCurve->CreateSpeedDistanceCurve(kSpeedCurveSamples);
    }
    builder = EndlessSetupTasks::CreateBuilder(GetSceneObject());
    // The ranges and data are copied once, before BuildAll runs. UpdateTrack passes this
    // controller's own range fields each frame instead of reading the builder's copies.
    builder->objectRangeAhead = objectRangeAhead;
    builder->objectRangeBehind = objectRangeBehind;
    builder->assetRangeAhead = assetRangeAhead;
    builder->assetRangeBehind = assetRangeBehind;
    builder->data = builderData;
    const std::vector<const ResourceMan::Context*> contexts = theme.GetUniqueContexts();
    // The nested task is stepped here and each of its yields is passed on, so the caller must keep
    // resuming this one until the builder's work is done.
    engine::Task build = EndlessSetupTasks::Build(
        builder->BuildAll(theme.day, contexts, contexts, decorationLevel, timer, std::move(progress)), timer);
    while (build.MoveNext()) co_yield build.Current();
}

engine::Task EndlessTrackController::CreatePools(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    // After DestroyAll the builder is empty again, so pools need a new Build first. On failure the
    // task logs and ends without yielding.
    if (builder.Get() == nullptr || themeData == nullptr) {
        engine::Log::Error("[Endless] CreatePools needs a built track");
        co_return;
    }
    engine::Task pools = EndlessSetupTasks::CreatePools(
        builder->UpdatePoolsForThemes(themeData->GetUniqueContexts(), timer, std::move(progress)), timer);
    while (pools.MoveNext()) co_yield pools.Current();
}

// Returns the sequencing state to the start of a run and culls the laid track. The builder, theme
// and speed curve stay as Build left them. A previous zone index of -1 means there is no zone
// before the first.
void EndlessTrackController::Reset() {
    engine::Log::Info("[Endless] Reset");
    trackQueueState = TrackQueueState::AddAutomatically;
    if (builder.Get() != nullptr) builder->CullActiveTracks();
    trackQueue.setCapacity(kMaxQueueSize);
    m_TransitionCount = 0;
    zoneDimIdx = 0;
    zoneDimIdxPrev = -1;
    m_TransitionDimIdx = 0;
    m_TransitionCriteriaIdx = 0;
}

const ResourceMan::Context* EndlessTrackController::GetThemeByEnum(ThemeEnum theme) const {
    return themeData != nullptr ? themeData->GetThemeContext(theme) : nullptr;
}

void EndlessTrackController::CullAllActiveTracks() {
    if (builder.Get() != nullptr) builder->CullActiveTracks();
}

void EndlessTrackController::DestroyAll() {
    if (TrackBuilder* owned = builder.Get()) {
        // The builder clears its own contents while its scene object still exists. The reference
        // is emptied afterwards, which makes the null checks in the other methods turn them into
        // no-ops.
        owned->DestroyAll();
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&owned->GetSceneObject()));
    }
    builder = {};
    DestroyQueue();
}

void EndlessTrackController::DestroyQueue() {
    trackQueue.setCapacity(kMaxQueueSize);
}

TrackQueueItem* EndlessTrackController::DequeueTrackQueueItem(float trackDistance) {
    if (trackQueue.count() == 0) return nullptr;
    TrackQueueItem& front = trackQueue.PeekFront();
    // A speed already set on the item wins; only the kSpeedNotSet marker is replaced by the
    // curve's value. The stamp goes on before the pop, while the item is still in the queue.
    if (front.speed == TrackQueueItem::kSpeedNotSet) front.speed = EvaluateSpeedAtDistance(trackDistance);
    return &trackQueue.PopFront();
}

// Counts the given node in full and gives 0 for null, so callers can pass a missing child
// directly. Nodes of 40, 60 and 50 metres give 150.
float EndlessTrackController::LengthOfChainFrom(const TrackNode* node) {
    float length = 0;
    for (; node != nullptr; node = node->GetAnyChildNode()) length += node->GetApproxLength();
    return length;
}

float EndlessTrackController::RunnerTravelInCurrent() const {
    const TrackNode* current = currentNode();
    return current != nullptr ? current->GetApproximateTravelInTrack(runner.collisionFront) : 0;
}

TrackNode* EndlessTrackController::UpdateLayersAhead(int32_t& tracksAddedToQueue, int32_t ahead) {
    if (builder.Get() == nullptr) return nullptr;
    if (ahead == -1) ahead = builderData.Get() != nullptr ? builderData->trackNodesAhead : 2;
    // The extra 1 is the current node's own layer. With ahead at 2, a result of 1 from
    // FindLayersAhead gives two passes, and 3 or more gives none.
    const int32_t passes = ahead + 1 - builder->FindLayersAhead();
    TrackNode* last = nullptr;
    for (int32_t pass = 0; pass < passes; ++pass) {
        // In any other queue state nothing is planned here: the items already queued are laid and
        // then the loop stops.
        if (trackQueueState == TrackQueueState::AddAutomatically && trackQueue.count() == 0) {
            RefillQueue(tracksAddedToQueue);
        }
        // Also reached when a refill added nothing; past this check the dequeue below cannot
        // return null.
        if (trackQueue.count() == 0) break;
        const TrackNode* current = currentNode();
        const float intoCurrent =
            current != nullptr ? current->GetApproximateDistanceFromTravelInTrack(RunnerTravelInCurrent()) : 0;
        // Travelled distance at the chain's far end, where the new piece will start. At 500 metres
        // travelled, 30 into the current node, with 120 metres of chain from that node's start, it
        // is 500 - 30 + 120 = 590. It is worked out again on each pass because every added node
        // lengthens the chain.
        const float trackDistance = runner.m_DistanceUnscaled - intoCurrent + LengthOfChainFrom(current);
        TrackQueueItem* item = DequeueTrackQueueItem(trackDistance);
        // A failed add still uses up its queue item and its pass, and the last node that was added
        // remains the result.
        if (TrackNode* added = builder->AddTrack(*item, 0)) last = added;
    }
    return last;
}

void EndlessTrackController::SetCurrentNode(TrackNode* node) {
    if (builder.Get() == nullptr) return;
    // The current node must change before the top-up, which counts layers and measures the chain
    // from it. Without builder data, one node is kept behind and two are laid ahead.
    builder->SetCurrentNode(node, builderData.Get() != nullptr ? builderData->trackNodesBehind : 1);
    int32_t added = 0;
    UpdateLayersAhead(added, builderData.Get() != nullptr ? builderData->trackNodesAhead : 2);
}

void EndlessTrackController::OnFrame() {
    // Without a player or a laid track there is nothing to follow, and the player's speed is left alone.
    VrokController* player = VrokController::Instance().Get();
    if (!player || builder.Get() == nullptr || builder->activeTracks.empty()) return;
    runner.m_Distance = player->Distance();
    runner.m_DistanceUnscaled = player->DistanceUnscaled();
    runner.collisionFront = player->GetVrokCollisionFront();
    UpdateTrack();
    // Must follow UpdateTrack, which has just written this frame's target speed into runner.
    player->CurrentVelocity(runner.CurrentVelocity);
}

void EndlessTrackController::UpdateTrack() {
    if (builder.Get() == nullptr || builder->activeTracks.empty()) return;
    // Speed follows the run distance, which the start boost multiplies, while positions on the
    // chain use the unscaled one.
    runner.CurrentVelocity = EvaluateSpeedAtDistance(runner.m_Distance);

    TrackNode* node = nullptr;
    float travel = 0;
    builder->FindClosestNodeFast(runner.collisionFront.z, node, travel);
    // The top-up hangs on this change of node, so it does not run on frames spent within one node.
    if (node != builder->current()) SetCurrentNode(node);

    // Read again because SetCurrentNode may just have changed it.
    TrackNode* current = builder->current();
    if (current == nullptr) return;
    // The travel found above is the player's in the current node: a top-up only adds nodes ahead of it.
    current->UpdateNodeTree(current->GetApproximateDistanceFromTravelInTrack(travel),
                            {.objectAhead = objectRangeAhead,
                             .objectBehind = objectRangeBehind,
                             .assetAhead = assetRangeAhead,
                             .assetBehind = assetRangeBehind,
                             .layers = layersEnabled});
}

TrackNode* EndlessTrackController::currentNode() const {
    return builder.Get() != nullptr ? builder->current() : nullptr;
}

TrackNode* EndlessTrackController::GetNextTrackNode() const {
    const TrackNode* current = currentNode();
    if (current == nullptr || current->childNodes.empty()) return nullptr;
    return current->childNodes.front().Get();
}

TrackNode* EndlessTrackController::FindActiveNodeWithTrack(const TrackBase& trackInstance) const {
    return builder.Get() != nullptr ? builder->FindActiveNodeWithTrack(trackInstance) : nullptr;
}

void EndlessTrackController::ResetLaneItems() {
    if (builder.Get() == nullptr) return;
    for (const auto& node : builder->activeTracks) {
        // Only lane item views go back; the nodes and their other layers stay in place.
        if (node.Get() != nullptr) node->ReturnAllViewObjects(TrackNode::LayerMgrFlags::LaneItem);
    }
}

TrackQueueItem* EndlessTrackController::PeekBackTrackInQueue() {
    return trackQueue.count() > 0 ? &trackQueue.PeekBack() : nullptr;
}

float EndlessTrackController::FindLengthInQueue() const {
    float length = 0;
    for (int32_t i = 0; i < trackQueue.count(); ++i) length += trackQueue[i].approxLength;
    return length;
}

// Goes through the active list and not the chain of first children, so nodes on other branches
// count too.
float EndlessTrackController::FindLengthInActiveTracks() const {
    float length = 0;
    if (builder.Get() == nullptr) return length;
    for (const auto& node : builder->activeTracks) {
        if (node.Get() != nullptr) length += node->GetApproxLength();
    }
    return length;
}

float EndlessTrackController::FindLengthFromVrokToStartOfActiveTracks() const {
    const TrackNode* current = currentNode();
    if (current == nullptr) return 0;
    // Travel is a fraction, so it is turned into metres before the parents are added. At 0.25 of a
    // 40 metre node with one 60 metre parent the result is 10 + 60 = 70.
    float length = RunnerTravelInCurrent() * current->GetApproxLength();
    for (const TrackNode* node = current->parentNode.Get(); node != nullptr; node = node->parentNode.Get()) {
        length += node->GetApproxLength();
    }
    return length;
}

float EndlessTrackController::FindLengthFromVrokToEndOfActiveTracks() const {
    const TrackNode* current = currentNode();
    if (current == nullptr) return 0;
    // The rest of the current node plus the nodes after it: at 0.25 of a 40 metre node followed by
    // 60 metres, 30 + 60 = 90.
    return (1 - RunnerTravelInCurrent()) * current->GetApproxLength() + LengthOfChainFrom(current->GetAnyChildNode());
}

// Walks forward from the player, using up the distance node by node. For a point 50 metres ahead,
// at 0.25 of a 40 metre node, 30 metres go on the rest of that node; the other 20 fall in the next
// one, at 0.25 if it is 80 long. On false the outputs are null and 0.
bool EndlessTrackController::FindDistanceInTrack(float distanceUnscaled, TrackNode*& trackNode,
                                                 float& travelInTrack) const {
    trackNode = nullptr;
    travelInTrack = 0;
    TrackNode* current = currentNode();
    float ahead = distanceUnscaled - runner.m_DistanceUnscaled;
    // Points at or behind the player count as passed: the start boost, the one caller, treats false so.
    if (current == nullptr || ahead <= 0) return false;
    const float travel = RunnerTravelInCurrent();
    const float length = current->GetApproxLength();
    if (ahead <= (1 - travel) * length) {
        trackNode = current;
        // The length cannot be 0 here: ahead is above 0, so a zero-length node fails the test
        // above.
        travelInTrack = travel + ahead / length;
        return true;
    }
    ahead -= (1 - travel) * length;
    for (TrackNode* node = current->GetAnyChildNode(); node != nullptr; node = node->GetAnyChildNode()) {
        const float nodeLength = node->GetApproxLength();
        if (ahead <= nodeLength) {
            trackNode = node;
            travelInTrack = nodeLength > 0 ? ahead / nodeLength : 0;
            return true;
        }
        ahead -= nodeLength;
    }
    return false;
}

void EndlessTrackController::DestroyLaneItems(float rangeAhead, float rangeBehind, float offsetFromVrok,
                                              TrackNodeLayerMgr::DestroyType destroyType,
                                              TrackLayer::RangeType rangeType) {
    TrackNode* current = currentNode();
    if (current == nullptr) return;
    // The centre of the range in metres from the current node's start. At 12 metres into the node,
    // an offset of 20 puts it at 32; a negative offset moves it back behind the player.
    const float distance = current->GetApproximateDistanceFromTravelInTrack(RunnerTravelInCurrent()) + offsetFromVrok;
    current->DestroyViewsInRangeFromTreeRoot(distance, rangeAhead, rangeBehind, rangeType,
                                             TrackNode::LayerMgrFlags::LaneItem, destroyType);
}

void EndlessTrackController::ValidateAssetsExistInThemes() {
    if (builder.Get() == nullptr || themeData == nullptr) return;
    for (const ResourceMan::Context* context : themeData->GetUniqueContexts()) {
        // The lane item and boost matrices are shared, so they are checked against every theme
        // context; base mesh and decorations belong to one context and are checked against that
        // one alone.
        if (TrackLayerMatrix* laneItems = builder->laneItemMatrix.Get()) laneItems->ValidateForTheme(*context);
        if (TrackLayerMatrix* boost = builder->boostLayerMatrix.Get()) boost->ValidateForTheme(*context);
        if (const auto* themed = builder->themedLayerMatrices.Find(context)) {
            if (TrackLayerMatrix* baseMesh = themed->baseMesh.Get()) baseMesh->ValidateForTheme(*context);
            if (TrackLayerMatrix* decorations = themed->decorations.Get()) decorations->ValidateForTheme(*context);
        }
    }
}

const std::string& EndlessTrackController::CreateTrackDataJSON(const engine::Vector3& worldPos) {
    ClosestSplineResult closest;
    if (builder.Get() != nullptr) builder->FindClosestNode(worldPos, closest);
    return CreateTrackDataJSON(worldPos, static_cast<const engine::KitSpline*>(closest.spline.Get()), closest.tf);
}

// Both overloads write into the one jsonBuilder, cleared on each call, so copy the text if it must
// outlast the next call. With a null lane the record is still written, with "None" for layer and
// configuration, empty names and a zero offset.
const std::string& EndlessTrackController::CreateTrackDataJSON(const engine::Vector3& worldPos,
                                                               const engine::KitSpline* lane, float laneTf) {
    jsonBuilder.Clear();
    jsonBuilder.BeginObject();
    std::string layerName = "None";
    std::string configName = "None";
    std::string trackName;
    std::string laneName;
    engine::Vector3 offset(0.0f);
    const TrackNode* node = lane != nullptr ? lane->GetSceneObject().FindComponentInParent<TrackNode>(true) : nullptr;
    if (lane != nullptr) {
        laneName = lane->GetSceneObject().GetName();
        // Turns the world-space difference into the lane's own axes, so a point 3 metres to one
        // side of the lane reads the same whichever way the track heads.
        offset = glm::inverse(lane->GetOrientationFast(laneTf)) * (worldPos - lane->InterpolateFast(laneTf));
    }
    if (node != nullptr) {
        const TrackNodeLayerMgr& laneItems = *node->layerMgrs[static_cast<size_t>(TrackNode::LayerMgrId::LaneItem)];
        if (const TrackLayerMeta* meta = laneItems.meta()) {
            layerName = ResourceMan::ResMan::PrettyAssetName(meta->layerPath);
            // An index of -1 means no configuration was chosen, and the name stays "None".
            if (laneItems.configIdx() != -1 && meta->layerTemplate != nullptr) {
                configName = meta->layerTemplate->GetConfiguration(laneItems.configIdx()).name;
            }
        }
        trackName = node->trackInstance->GetSceneObject().GetName();
    }
    TrackPositionJSON::CreateJSON(jsonBuilder, layerName, configName, trackName, laneName, laneTf, offset);
    jsonBuilder.EndObject();
    return jsonBuilder.ToString();
}

}  // namespace game
