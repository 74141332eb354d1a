#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "spline/resources/ResourceManContext.h"
#include "track/layer/TrackLayer.h"
#include "track/node/TrackNodeLayerMgr.h"
#include "track/piece/TrackBase.h"

namespace game {

class TrackBuilder;
class TrackLayerMeta;
class TrackNodePool;

/// One pooled, ready-built piece of the run-time track: the piece instance, its links to the node before it and
/// to one node per output, the geometry between its ends, and four layer managers.
class TrackNode : public engine::Component {
    DESCRIBED(TrackNode);

public:
    /// Indices of the four layer managers.
    enum class LayerMgrId : int32_t { BaseMesh = 0, Decoration = 1, LaneItem = 2, BoostLayer = 3 };
    /// Bit k selects manager k.
    enum class LayerMgrFlags : int32_t { BaseMesh = 1, Decoration = 2, LaneItem = 4, BoostLayer = 8, All = 32767 };
    static constexpr int32_t kLayerIdMax = 4;
    /// Metres around the player in which the tree's views stream: objects within their ranges, models within
    /// theirs; and which managers take part.
    struct StreamingRanges {
        float objectAhead = 0;
        float objectBehind = 0;
        float assetAhead = 0;
        float assetBehind = 0;
        TrackLayer::RangeType rangeType = TrackLayer::RangeType::Partial;
        LayerMgrFlags layers = LayerMgrFlags::All;
    };

    engine::Ref<TrackBuilder> parentBuilder;
    engine::Ref<TrackNodePool> parentPool;
    /// The node joined before this one; empty at the root.
    engine::Ref<TrackNode> parentNode;
    /// One slot per output of the piece.
    std::vector<engine::Ref<TrackNode>> childNodes;
    /// The piece instance, a child of the node's object.
    engine::Ref<TrackBase> trackInstance;
    /// Run speed of the item the node was last added for.
    float speed = 0;
    /// [input][output]: length between the two ends.
    std::vector<std::vector<float>> connectionLengths;
    /// [input][output]: rotation from the input's frame to the output's.
    std::vector<std::vector<engine::Quaternion>> connectionDeltaRotations;
    /// [input][output]: output position minus input position.
    std::vector<std::vector<engine::Vector3>> connectionDeltaPositions;
    std::array<engine::Ref<TrackNodeLayerMgr>, kLayerIdMax> layerMgrs;
    bool isDynamicTrack = false;

    const ResourceMan::Context* themeContext() const { return m_ThemeContext; }
    /// The template path of the node's pool.
    const std::string& trackTemplatePath() const;

    /// Takes in the three, parents the piece at the node's origin, builds its instance and the layer managers.
    void Initialise(TrackBuilder* builder, TrackNodePool& pool, TrackBase& piece);
    void BakeConnectionDeltas();

    /// Joins `child` after output `output`, moving the child's piece so that its input `input` meets the output.
    void ConnectChild(TrackNode& child, int32_t output, int32_t input);
    void DisconnectChild(TrackNode& child);
    /// Unlinks from parent and children and undoes every join of the piece.
    void Disconnect();
    TrackNode* GetAnyChildNode() const;

    /// Hands each manager whose meta is present its layer.
    void AddTrackLayers(float itemSpeed, const ResourceMan::Context* context, TrackLayerMeta* laneItem,
                        TrackLayerMeta* baseMesh, TrackLayerMeta* boostLayer, TrackLayerMeta* decoration,
                        int32_t laneItemIdx, int32_t baseMeshIdx, int32_t decorationIdx, int32_t boostLayerIdx);
    /// Drops every manager's layer.
    void ClearLayers();

    /// This node when an output is free, then its descendants with a free output: children first, then inside each.
    void FindTips(std::vector<TrackNode*>& tips);
    /// Every node of the tree before this one: the root, then depth first, skipping this node's subtree.
    std::vector<TrackNode*>& FindAllPrevious(std::vector<TrackNode*>& previous);
    void FindAllDescendants(std::vector<TrackNode*>& found, const TrackNode* excluded);
    void FindNodesInDescendants(std::vector<TrackNode*>& found, const std::function<bool(const TrackNode&)>& test);
    TrackNode& FindRoot();
    /// Climbs to the root, adding the length of every parent passed to `distance`.
    TrackNode& FindRoot(float distance, float& distanceAtRoot);
    int32_t FindMaxDepth(int32_t depth) const;

    /// Streams the whole tree: `distance` is the player's distance past this node's start; asset ranges are
    /// lowered to the object ranges.
    void UpdateNodeTree(float distance, StreamingRanges ranges);
    /// This node's views, then each child's at the distance less this node's length.
    void UpdateDownTree(float distance, const StreamingRanges& ranges);
    /// Streams the selected managers' views in the node's theme, or returns them all when the node is out of range.
    void UpdateViewAssetsInRange(float distance, const StreamingRanges& ranges);

    float GetApproxLength() const;
    float GetApproximateTravelInTrack(const engine::Vector3& point) const;
    float GetApproximateDistanceFromTravelInTrack(float travel) const;

    /// A test on nodes for the tree searches.
    class IEvaluator {
    public:
        virtual ~IEvaluator() = default;
        virtual bool Evaluate(const TrackNode& node) = 0;
    };
    /// True for the node holding `target`.
    class EvaluateIsTrackBase : public IEvaluator {
    public:
        const TrackBase* target = nullptr;
        EvaluateIsTrackBase& Reset(const TrackBase* track) {
            target = track;
            return *this;
        }
        bool Evaluate(const TrackNode& node) override { return node.trackInstance.Get() == target; }
    };
    /// True for a node with a free output.
    class EvaluateHasEmptyOutputs : public IEvaluator {
    public:
        bool Evaluate(const TrackNode& node) override { return HasEmptyOutput(node); }
    };
    static EvaluateIsTrackBase& EvaluatorIsTrackBase();
    static EvaluateHasEmptyOutputs& EvaluatorHasEmptyOutputs();

    /// Searches the root's descendants; the root itself is never tested.
    TrackNode* FindNode(IEvaluator& test);
    /// The direct children in slot order first, then each child's descendants.
    TrackNode* FindNodeInDescendants(IEvaluator& test);
    TrackNode* FindNodeWithTrack(const TrackBase& track);
    int32_t GetOutputIdOfChild(const TrackNode& child) const;
    float GetConnectionLength(int32_t inputId, int32_t outputId) const;
    TrackNodeLayerMgr& GetLayerMgr(LayerMgrId id) const { return *layerMgrs[static_cast<size_t>(id)]; }
    /// The piece takes its cached local splines back after a move.
    void FinaliseNodeMovement();
    void OnTrackTakenFromPool() {}
    /// Every layer manager drops its layer.
    void OnTrackReturnToToPool() { ClearLayers(); }
    /// Every selected manager holding a layer gives back all its views.
    void ReturnAllViewObjects(LayerMgrFlags layers);
    void DestroyViewsInRange(float trackToVrokDistance, float destroyDistanceAhead, float destroyDistanceBehind,
                             TrackLayer::RangeType rangeType, LayerMgrFlags layers,
                             TrackNodeLayerMgr::DestroyType destroyType);
    void DestroyViewsInRangeDownTree(float trackToVrokDistance, float destroyDistanceAhead, float destroyDistanceBehind,
                                     TrackLayer::RangeType rangeType, LayerMgrFlags layers,
                                     TrackNodeLayerMgr::DestroyType destroyType);
    /// The down-tree destruction from the root, with the distance moved to the root's start.
    void DestroyViewsInRangeFromTreeRoot(float trackToVrokDistance, float destroyDistanceAhead,
                                         float destroyDistanceBehind, TrackLayer::RangeType rangeType,
                                         LayerMgrFlags layers, TrackNodeLayerMgr::DestroyType destroyType);

    /// Whether `layers` selects manager `id`.
    static bool Selects(LayerMgrFlags layers, int32_t id) {
        return ((static_cast<uint32_t>(layers) >> static_cast<uint32_t>(id)) & 1u) != 0;
    }

private:
    static bool HasEmptyOutput(const TrackNode& node);

    const ResourceMan::Context* m_ThemeContext = nullptr;
};

}  // namespace game
