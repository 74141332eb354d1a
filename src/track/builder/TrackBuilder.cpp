/*
 * Keeps a moving window of pooled track nodes alive around the current one and owns the pools and
 * layer matrices behind them. BuildTrackPools warms one node pool per template, and only when it
 * finishes can AddTrack find them; AddTrack also needs the theme's matrices and asset pools to be
 * loaded. It then takes a node, links it to a tip of the tree below the current node and gives it
 * its layers. SetCurrentNode moves the window on and culls what lies behind back into the pools.
 * The long steps are coroutines that share a yield timer and report progress as a fraction, and
 * DestroyAll takes everything down in dependency order.
 */
#include "track/builder/TrackBuilder.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "core/scene/SceneObject_GetInterfacesInChildren.h"
#include "core/scene/Transform_FindOrCreateChildTransform.h"
#include "core/wispcat/DebugUtil.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/YieldTimer.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/AssetToken.h"
#include "spline/resources/ResMan.h"
#include "track/builder/ILoadPresentMessages.h"
#include "track/layer/TrackLayer.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/matrix/TrackLayerMeta.h"

namespace game {

namespace {

// Real seconds given to the engine to settle after unused assets are released.
constexpr float kUnloadWait = 0.2f;
// Part of the progress range given to the object pools; the themed asset pools fill the rest.
constexpr float kObjectPoolShare = 0.2f;

void DestroyObjectNow(engine::SceneObject& object) {
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&object));
}

}  // namespace

DESCRIBE(TrackBuilder, engine::Component) {
    FIELD(data);
    FIELD(decorationLevel);
    FIELD(objectRangeAhead);
    FIELD(objectRangeBehind);
    FIELD(assetRangeAhead);
    FIELD(assetRangeBehind);
}

// Both scratch lists are members so that adding and culling track during play can reuse their
// memory.
TrackBuilder::TrackBuilder() {
    m_ScratchAddTrackTips.reserve(kTipCapacity);
    m_ScratchCulled.reserve(kTipCapacity);
}

// Finds or creates the named child on first use and caches it. The cache is tested through the
// live reference, so a group that has been destroyed is made again on the next call. The inactive
// flag is applied only when the group is resolved, not on each call.
engine::Transform& TrackBuilder::ResolveGroup(engine::Ref<engine::Transform>& cached, std::string_view name,
                                              bool inactive) {
    if (cached.Get() == nullptr) {
        engine::Transform& group =
            Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(GetTransform(), name);
        if (inactive) group.GetSceneObject().SetActive(false);
        cached = engine::Ref<engine::Transform>(&group);
    }
    return *cached;
}

// Kept inactive, so the pool objects created beneath it are not active in the scene while they
// wait. AddTrack moves a node out to the active group before switching it on.
engine::Transform& TrackBuilder::trackPoolsGroup() {
    return ResolveGroup(m_TrackPoolGroup, "Track Pools", true);
}
engine::Transform& TrackBuilder::layerMatrixGroup() {
    return ResolveGroup(m_LayerMatrixGroup, "Layer Matrices", true);
}
engine::Transform& TrackBuilder::activePooledTrackGroup() {
    return ResolveGroup(m_ActivePooledTrackGroup, "Active Pooled Tracks", false);
}

engine::Task TrackBuilder::BuildTrackPools(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    data->RunValidation();
    GetTransform().ResetLocal();
    // Stands in for a missing track set. It is a local of the coroutine because the reference
    // below must stay valid across every suspension.
    const std::vector<TrackTemplateInfo> noEntries;
    const std::vector<TrackTemplateInfo>& entries =
        data->trackSet.Get() != nullptr ? data->trackSet->entries : noEntries;
    // Counts only the entries that will get a pool, so the progress fraction can reach 1. With no
    // such entry the total is 0, but then the loop never builds the callback that divides by it.
    const auto total = static_cast<float>(
        std::count_if(entries.begin(), entries.end(), [](const TrackTemplateInfo& e) { return e.instances != 0; }));
    int32_t finished = 0;
    for (const TrackTemplateInfo& entry : entries) {
        if (entry.instances == 0) continue;
        engine::Ref<engine::SceneObject> object =
            engine::SceneObject::Create("TrackPool: " + ResourceMan::ResMan::PrettyAssetName(entry.trackTemplatePath),
                                        engine::Ref<engine::SceneObject>(&trackPoolsGroup().GetSceneObject()));
        TrackNodePool& pool = *object->AddComponent<TrackNodePool>();
        pool.Initialise(this, entry);
        trackPools.push_back(engine::Ref<TrackNodePool>(&pool));
        ProgressCallback poolProgress;
        if (progress) {
            // Copies the finished count, because the variable moves on after this pool. With 4
            // pools, 1 finished and the second half warmed, it reports (1 + 0.5) / 4 = 0.375.
            poolProgress = [&progress, finished, total](float p) {
                progress((static_cast<float>(finished) + p) / total);
            };
        }
        // The inner task is stepped by hand, and control goes back to the engine only when the
        // timer's budget is spent, so several small steps can share one frame.
        engine::Task warm = pool.WarmPools(timer, poolProgress);
        while (warm.MoveNext()) {
            co_await timer->WaitIfSpent();
        }
        ++finished;
    }
    // The map is built last, so TryGetPool returns null for every path until all pools are warm.
    ConstructTrackPoolMaps();
}

// Starts from a fresh map each time, keyed by template path, which is the key a queue item uses to
// name its track.
void TrackBuilder::ConstructTrackPoolMaps() {
    trackPoolsDict = std::make_unique<engine::OrderedMap<std::string, engine::Ref<TrackNodePool>>>();
    for (const auto& pool : trackPools) trackPoolsDict->Add(pool->trackTemplateInfo.trackTemplatePath, pool);
}

TrackNodePool* TrackBuilder::TryGetPool(std::string_view trackPath) const {
    if (!trackPoolsDict) return nullptr;
    const auto* pool = trackPoolsDict->Find(trackPath);
    return pool != nullptr ? pool->Get() : nullptr;
}

// Themes are matched with Equals and not by address, so a separate but equal context counts as
// loaded. Before any themes are recorded the answer is false.
bool TrackBuilder::IsAssetThemeLoaded(const ResourceMan::Context& context) const {
    if (!loadedAssetThemes) return false;
    return std::any_of(loadedAssetThemes->begin(), loadedAssetThemes->end(),
                       [&](const ResourceMan::Context* loaded) { return loaded->Equals(&context); });
}

int32_t TrackBuilder::loadedAssetThemesCount() const {
    return loadedAssetThemes ? static_cast<int32_t>(loadedAssetThemes->size()) : 0;
}

const ResourceMan::Context* TrackBuilder::GetLoadedAssetTheme(int32_t index) const {
    // Asked before the themes are loaded, it throws, as an index out of range does.
    return loadedAssetThemes.value().at(static_cast<size_t>(index));  // NOLINT(bugprone-unchecked-optional-access)
}

// A theme that is not ready is logged and gives null, while a missing node pool, a bad tip index
// or a layer the matrices lack throws. Callers therefore have to handle both. The null context
// test must come first, since the asset check dereferences the context.
TrackNode* TrackBuilder::AddTrack(const TrackQueueItem& item, int32_t tipIndex) {
    const std::string contextText = item.themeContext != nullptr ? item.themeContext->toString : std::string();
    if (item.themeContext == nullptr || !themedLayerMatrices.Contains(item.themeContext)) {
        engine::Log::Error("Cannot add TrackQueueItem as Layer Meta is not loaded for theme context:{}", contextText);
        return nullptr;
    }
    if (!IsAssetThemeLoaded(*item.themeContext)) {
        engine::Log::Error("Cannot add TrackQueueItem as Assets Pools are not loaded for Theme Context:{}",
                           contextText);
        return nullptr;
    }
    // Tips are gathered from the current node downwards, so tipIndex picks among the open ends
    // ahead of the player's node. With no current node the list stays empty and tipIndex is not
    // used.
    m_ScratchAddTrackTips.clear();
    if (TrackNode* tipRoot = m_Current.Get()) tipRoot->FindTips(m_ScratchAddTrackTips);

    TrackNodePool* pool = TryGetPool(item.trackTemplatePath);
    if (pool == nullptr) throw std::out_of_range("no node pool for " + item.trackTemplatePath);
    TrackNode& node = pool->TakeFromPool();
    node.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&activePooledTrackGroup().GetSceneObject()), true);
    activeTracks.push_back(engine::Ref<TrackNode>(&node));

    // The first node becomes current directly and sits at the origin of the active group without
    // rotation. It does not pass through SetCurrentNode, so nothing is culled and its pool's play
    // count is not raised here.
    if (m_Current.Get() == nullptr) {
        m_Current = engine::Ref<TrackNode>(&node);
        node.GetTransform().SetLocalPosition(engine::Vector3(0));
        node.GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        // Its splines' samples are still where the node stood in its pool; every mover restores them.
        node.trackInstance->RestoreSplineLocalCache();
    } else {
        m_ScratchAddTrackTips.at(static_cast<size_t>(tipIndex))->ConnectChild(node, 0, 0);
    }
    // Switched on only after it has been placed or connected, so it is never active at the spot it
    // had in the pool.
    node.GetSceneObject().SetActive(true);

    const ThemedLayerMatrices& themed = *themedLayerMatrices.Find(item.themeContext);
    // The shared matrices may be absent; a theme's own must be there once it names a layer.
    const auto findMeta = [&](const std::string& layer, TrackLayerMatrix* matrix, const char* prefix,
                              bool mayBeAbsent) {
        // Stays null for an item that names no layer, or for a shared matrix that is absent. A
        // matrix that exists but lacks the named layer throws in either case.
        TrackLayerMeta* meta = nullptr;
        if (layer.empty() || (matrix == nullptr && mayBeAbsent)) return meta;
        if (matrix == nullptr) {
            throw std::logic_error(std::string(prefix) + layer + " can be used on " + item.trackTemplatePath +
                                   ". ( No themed Matrix for theme context:" + contextText + ")");
        }
        if (!matrix->TryGetMeta(layer, meta)) {
            throw std::runtime_error(std::string(prefix) + layer + " can be used on " + item.trackTemplatePath +
                                     ". ( Layer Meta not found in themed Matrix:" + matrix->GetSceneObject().GetName() +
                                     " for theme context:" + contextText + ")");
        }
        return meta;
    };
    TrackLayerMeta* laneItem =
        findMeta(item.laneitem, laneItemMatrix.Get(),
                 "[TrackBuilder] AddTrack: LaneItemMatrix TracklayerMatrix does not specify layer:", true);
    TrackLayerMeta* boost =
        findMeta(item.boostLayer, boostLayerMatrix.Get(),
                 "[TrackBuilder] AddTrack: BoostLayerMatrix TrackLayerMatrix does not specify layer:", true);
    TrackLayerMeta* baseMesh =
        findMeta(item.baseMesh, themed.baseMesh.Get(),
                 "[TrackBuilder] AddTrack: BaseMesh TrackLayerMatrix does not specify layer:", false);
    TrackLayerMeta* decoration =
        findMeta(item.decoration, themed.decorations.Get(),
                 "[TrackBuilder] AddTrack: Decorations TrackLayerMatrix does not specify layer:", false);
    // Drawn in this order; each draw moves that layer's own sequence on.
    const auto draw = [&](TrackLayerMeta* meta) { return meta != nullptr ? meta->DequeueConfigIdx(item.speed) : -1; };
    const int32_t laneItemIdx = draw(laneItem);
    const int32_t baseMeshIdx = draw(baseMesh);
    const int32_t decorationIdx = draw(decoration);
    const int32_t boostIdx = draw(boost);
    // The layers are passed with boost before decoration, but their indexes with decoration before
    // boost. Keep the two orders apart when editing this call, as the four indexes share one type
    // and a swap would still compile.
    node.AddTrackLayers(item.speed, item.themeContext, laneItem, baseMesh, boost, decoration, laneItemIdx, baseMeshIdx,
                        decorationIdx, boostIdx);
    return &node;
}

// Makes the node current and culls what lies before the ancestor cullStartOffset steps back. In a
// chain A, B, C, D with D current and an offset of 2, B is the first node kept and A is culled. If
// the chain is shorter than the offset, nothing is culled. A null node clears all active track.
void TrackBuilder::SetCurrentNode(TrackNode* node, int32_t cullStartOffset) {
    m_Current = engine::Ref<TrackNode>(node);
    if (node == nullptr) {
        CullActiveTracks();
        return;
    }
    // Counted each time a node is made current, also when the same node is set again.
    if (TrackNodePool* pool = node->parentPool.Get()) ++pool->playCount;
    TrackNode* keep = node;
    for (int32_t step = 0; step < cullStartOffset; ++step) {
        keep = keep->parentNode.Get();
        if (keep == nullptr) return;
    }
    CullBefore(*keep);
}

void TrackBuilder::CullBefore(TrackNode& node) {
    // Taken out while in use, so that a cull that starts another finds its own list.
    std::vector<TrackNode*> previous = std::move(m_ScratchCulled);
    // The list arrives with its old contents, since it is stored back uncleared after each cull.
    previous.clear();
    for (TrackNode* old : node.FindAllPrevious(previous)) CullNode(*old);
    // Handing the list back keeps its capacity for the next cull. Its pointers are stale by then
    // and must not be read.
    m_ScratchCulled = std::move(previous);
}

// The node leaves the active list and its neighbours before it goes back to its pool, so a pooled
// node is no longer reachable from live track. A node without a live pool is only unlinked.
void TrackBuilder::CullNode(TrackNode& node) {
    std::erase_if(activeTracks, [&](const engine::Ref<TrackNode>& entry) { return entry.Get() == &node; });
    node.Disconnect();
    if (TrackNodePool* pool = node.parentPool.Get()) pool->ReturnToPool(node);
}

void TrackBuilder::CullActiveTracks() {
    m_Current = {};
    // CullNode erases the entry it is given, which is what shortens the list and ends this loop.
    // Working from the back means the newest nodes go first.
    while (!activeTracks.empty()) {
        TrackNode* last = activeTracks.back().Get();
        if (last == nullptr) {
            activeTracks.pop_back();  // destroyed from outside; nothing to return
            continue;
        }
        CullNode(*last);
    }
    // Destroyed only after the nodes have been culled, because AddTrack parents them to this
    // group. Clearing the reference lets the next AddTrack create a new group.
    if (m_ActivePooledTrackGroup.Get() != nullptr) {
        engine::SceneObject::DestroyImmediate(
            engine::Ref<engine::SceneObject>(&m_ActivePooledTrackGroup->GetSceneObject()));
    }
    m_ActivePooledTrackGroup = {};
}

// Measures depth from the current node, whereas FindActiveLayerCount starts from the root of its
// tree and so also covers track kept behind it.
int32_t TrackBuilder::FindLayersAhead() const {
    const TrackNode* node = m_Current.Get();
    return node != nullptr ? node->FindMaxDepth(0) : 0;
}

int32_t TrackBuilder::FindActiveLayerCount() const {
    TrackNode* node = m_Current.Get();
    return node != nullptr ? node->FindRoot().FindMaxDepth(0) : 0;
}

TrackNode* TrackBuilder::FindActiveNodeWithTrack(const TrackBase& piece) const {
    for (const auto& node : activeTracks) {
        if (node.Get() != nullptr && node->trackInstance.Get() == &piece) return node.Get();
    }
    return nullptr;
}

// Compares z only and takes the first node whose end lies beyond the point, so it relies on the
// active list running in order of increasing z. For a node starting at 100 with length 50, z = 120
// gives travel 0.4 and true, while z = 90 gives the same node with travel 0 and false. Beyond the
// last node it returns that node with travel 1 and false, and an empty list gives null.
bool TrackBuilder::FindClosestNodeFast(float z, TrackNode*& node, float& travel) const {
    for (const auto& entry : activeTracks) {
        TrackNode& candidate = *entry;
        const float start = candidate.trackInstance->instance()->GetTransform().GetPosition().z;
        const float length = candidate.GetApproxLength();
        if (z >= start + length) continue;
        node = &candidate;
        // A node of zero length gets here only when z lies before its start, and the test keeps it
        // from dividing by zero.
        travel = length > 0 ? std::clamp((z - start) / length, 0.0f, 1.0f) : 0.0f;
        return z >= start;
    }
    node = activeTracks.empty() ? nullptr : activeTracks.back().Get();
    travel = activeTracks.empty() ? 0.0f : 1.0f;
    return false;
}

// Measures the lanes of every active node, which costs more than FindClosestNodeFast but does not
// depend on their order or direction. On equal distances the earlier node wins. Null means no lane
// gave a result, and the result is then left in its default state.
TrackNode* TrackBuilder::FindClosestNode(const engine::Vector3& point, ClosestSplineResult& result) const {
    result = ClosestSplineResult();
    TrackNode* best = nullptr;
    for (const auto& entry : activeTracks) {
        const ClosestSplineResult found = entry->trackInstance->FindClosestPointOnLanes(point);
        if (!found.HasResult()) continue;
        if (!result.HasResult() || found.distanceSqToSpline < result.distanceSqToSpline) {
            result = found;
            best = entry.Get();
        }
    }
    return best;
}

// Turns travel, a fraction along the current node, into a distance and lets the node tree apply
// the ranges from there. Without a current node nothing is updated.
void TrackBuilder::UpdateFromCurrentNode(float travel, TrackNode::LayerMgrFlags layers) {
    TrackNode* node = m_Current.Get();
    if (node == nullptr) return;
    node->UpdateNodeTree(node->GetApproximateDistanceFromTravelInTrack(travel), {.objectAhead = objectRangeAhead,
                                                                                 .objectBehind = objectRangeBehind,
                                                                                 .assetAhead = assetRangeAhead,
                                                                                 .assetBehind = assetRangeBehind,
                                                                                 .layers = layers});
}

// Reads the item at queuePos without advancing it and attaches it to the first tip. A position
// outside the queue throws, a negative one included, since the cast makes it very large.
TrackNode* TrackBuilder::NextFromQueue() {
    return AddTrack(queue.at(static_cast<size_t>(queuePos)), 0);
}

// The list and the map go together with the group, as both refer to pools that live beneath it.
// Afterwards TryGetPool returns null until the pools are built again.
void TrackBuilder::DestroyTrackPool() {
    if (m_TrackPoolGroup.Get() != nullptr) {
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&m_TrackPoolGroup->GetSceneObject()));
    }
    m_TrackPoolGroup = {};
    trackPools.clear();
    trackPoolsDict.reset();
}

engine::Task TrackBuilder::UpdatePoolActualInstanceCounts(TrackAssetPoolGroup::UpdateType kind,
                                                          std::shared_ptr<engine::YieldTimer> timer,
                                                          ProgressCallback progress) {
    // Either group may be absent and its part is then skipped. Without object pools, progress
    // starts at 0.2.
    if (ObjectPoolGroup* views = layerObjectPools.Get()) {
        ProgressCallback viewProgress;
        if (progress) viewProgress = [&progress](float p) { progress(p * kObjectPoolShare); };
        engine::Task step = views->UpdateInstanceCounts(timer, viewProgress);
        while (step.MoveNext()) {
            co_await timer->WaitIfSpent();
        }
    }
    if (ThemePoolGroup* assets = layerAssetPools.Get()) {
        ProgressCallback assetProgress;
        if (progress) {
            // Maps the asset pools' own 0 to 1 onto the remaining range: halfway gives 0.2 + 0.8 *
            // 0.5 = 0.6.
            assetProgress = [&progress](float p) { progress(kObjectPoolShare + (1 - kObjectPoolShare) * p); };
        }
        engine::Task step = assets->UpdatePoolInstanceCounts(kind, timer, assetProgress);
        while (step.MoveNext()) {
            co_await timer->WaitIfSpent();
        }
    }
}

// Takes every free instance out of its pool, shows it at the given position and puts it back, one
// pool at a time. Instances already in use are not touched.
engine::Task TrackBuilder::InitialisePoolObjects(engine::Vector3 presentPosition, bool presentAllToCamera,
                                                 std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    if (layerAssetPools.Get() == nullptr) co_return;
    std::vector<TrackAssetPoolGroup*> groups = layerAssetPools->GetThemedPoolGroups();
    // Groups with the most pools go first, and equal ones keep their order.
    std::stable_sort(groups.begin(), groups.end(), [](const TrackAssetPoolGroup* a, const TrackAssetPoolGroup* b) {
        return a->GetUniquePoolsCount() > b->GetUniquePoolsCount();
    });
    const auto groupCount = static_cast<float>(groups.size());
    std::vector<AssetToken*> shown;
    std::vector<ILoadPresentMessages*> receivers;
    for (size_t g = 0; g < groups.size(); ++g) {
        TrackAssetPoolGroup& group = *groups[g];
        const auto poolCount = static_cast<float>(group.GetUniquePoolsCount());
        size_t j = 0;
        for (const auto& [path, pool] : group.GetUniquePoolsEnumerator()) {
            shown.clear();
            receivers.clear();
            // The pool is emptied before anything is returned; returning inside this loop would
            // keep the free count above zero and it would not end.
            while (pool->freeInstances() > 0) {
                AssetToken& token = pool->Take();
                shown.push_back(&token);
                if (engine::SceneObject* object = token.assetSceneObject()) {
                    object->SetParent({}, true);
                    object->SetActive(true);
                }
            }
            for (AssetToken* token : shown) {
                engine::SceneObject* object = token->assetSceneObject();
                if (object == nullptr) continue;
                object->GetTransform().SetPosition(presentPosition);
                for (ILoadPresentMessages* receiver :
                     SceneObject_GetInterfacesInChildren::GetInterfacesInChildren<ILoadPresentMessages>(*object)) {
                    receiver->OnWillPresentForLoad();
                    receivers.push_back(receiver);
                }
            }
            ++j;
            // With 2 groups, the second of 4 pools in the first group gives (2 / 4 + 0) / 2 =
            // 0.25.
            if (progress) progress((static_cast<float>(j) / poolCount + static_cast<float>(g)) / groupCount);
            // With presentAllToCamera every pool gets a frame of its own. Otherwise a frame passes
            // only when the time budget is spent, and the instances of other pools are put back
            // within the same frame.
            if (presentAllToCamera || timer->ShouldYield()) {
                const int frame = engine::World::Get().FrameCount();
                co_yield engine::NextFrame;
                timer->ResumedFromYield();
                if (engine::World::Get().FrameCount() == frame) {
                    DebugUtil::LogError("Expected to have displayed elements for a frame.");
                }
            }
            // Receivers are told before their objects are switched off and returned, so they reset
            // themselves while still active. The pointers were collected before the yield, so the
            // objects have to survive that frame.
            for (ILoadPresentMessages* receiver : receivers) receiver->OnDidPresentForLoad();
            for (AssetToken* token : shown) {
                if (engine::SceneObject* object = token->assetSceneObject()) object->SetActive(false);
                token->Return();
            }
        }
        // Reset only after the group's instances have gone back, because this pass had whole pools
        // taken out at once.
        group.ResetHighWatermarkUsage();
        if (progress) progress(static_cast<float>(g + 1) / groupCount);
    }
}

engine::Task TrackBuilder::UnloadUnusedAssets(ProgressCallback progress) {
    engine::World::Get().GetResources().UnloadUnused();
    co_yield engine::NextFrame;
    // Memory is released as it goes here; only the settling wait remains.
    const float start = engine::Time::RealtimeSinceStartup();
    // The loop ends once 0.2 seconds have passed, so the reported values stay below 1; at 0.05
    // seconds it reports 0.25.
    for (float elapsed = 0; elapsed < kUnloadWait; elapsed = engine::Time::RealtimeSinceStartup() - start) {
        if (progress) progress(elapsed / kUnloadWait);
        co_yield engine::NextFrame;
    }
}

// Active nodes are culled first, while the pools they return to still exist.
void TrackBuilder::DestroyAll() {
    CullActiveTracks();
    DestroyTrackPool();
    DestroyTrackLayerMatrices();
    DestroyAllPools();
}

void TrackBuilder::DestroyTrackLayerMatrices() {
    DestroyThemedTrackLayerMatrices();
    if (m_LayerMatrixGroup.Get() != nullptr) DestroyObjectNow(m_LayerMatrixGroup->GetSceneObject());
    m_LayerMatrixGroup = {};
    laneItemMatrix = {};
    boostLayerMatrix = {};
}

void TrackBuilder::DestroyThemedTrackLayerMatrices() {
    // The keys are copied out first, because each destroy call removes its record from the map
    // being walked.
    std::vector<const ResourceMan::Context*> contexts;
    for (const auto& [context, record] : themedLayerMatrices) contexts.push_back(context);
    for (const ResourceMan::Context* context : contexts) DestroyThemedTrackLayersMatrices(context);
}

void TrackBuilder::DestroyThemedTrackLayersMatrices(const ResourceMan::Context* context) {
    ThemedLayerMatrices* record = themedLayerMatrices.Find(context);
    if (record == nullptr) return;
    // The group is destroyed before its record is removed, since the record holds the reference to
    // it. An unknown context is ignored.
    if (record->group.Get() != nullptr) DestroyObjectNow(record->group->GetSceneObject());
    themedLayerMatrices.Remove(context);
}

void TrackBuilder::DestroyAllPools() {
    if (layerAssetPools.Get() != nullptr) DestroyObjectNow(layerAssetPools->GetSceneObject());
    layerAssetPools = {};
    // Cleared along with the asset pools, so that AddTrack refuses every theme until themes are
    // recorded again.
    loadedAssetThemes.reset();
    if (layerObjectPools.Get() != nullptr) DestroyObjectNow(layerObjectPools->GetSceneObject());
    layerObjectPools = {};
}

// Turns a lost reference into an exception at the point of the check, with a message that says
// what has to be rebuilt.
void TrackBuilder::ContextLostCheck(const engine::Referent* object) {
    if (object == nullptr) {
        throw std::runtime_error("[TrackBuilder] Track builder context lost: the track builder must be rebuilt");
    }
}

}  // namespace game
