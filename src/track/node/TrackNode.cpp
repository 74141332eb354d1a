/*
 * Links track pieces into a tree of nodes, aligns a new piece to its parent's output and hands
 * layers to the node's layer managers. `Initialise` takes over a piece and must run before
 * connecting, layering or measuring. `ConnectChild` records the link in both nodes, then moves and
 * joins the child's piece; `Disconnect` undoes the links. The searches walk `childNodes` downwards
 * and `parentNode` upwards, so the two must agree.
 */
#include "track/node/TrackNode.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/geometry/Matrix44_GetRotation.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "track/builder/TrackBuilder.h"
#include "track/node/TrackNodePool.h"
#include "track/piece/DynamicTrack.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE_ENUM(TrackNode::LayerMgrId, BaseMesh, Decoration, LaneItem, BoostLayer);

DESCRIBE(TrackNode, engine::Component) {
    FIELD(parentBuilder);
    FIELD(parentPool);
    FIELD(parentNode);
    FIELD(childNodes);
    FIELD(trackInstance);
    FIELD(speed);
    FIELD(isDynamicTrack);
}

namespace {

engine::Matrix4 PoseMatrix(const engine::Vector3& position, const engine::Quaternion& rotation) {
    return glm::translate(engine::Matrix4(1.0f), position) * glm::mat4_cast(rotation);
}

}  // namespace

const std::string& TrackNode::trackTemplatePath() const {
    return parentPool->trackTemplateInfo.trackTemplatePath;
}

void TrackNode::Initialise(TrackBuilder* builder, TrackNodePool& pool, TrackBase& piece) {
    parentBuilder = engine::Ref<TrackBuilder>(builder);
    parentPool = engine::Ref<TrackNodePool>(&pool);
    trackInstance = engine::Ref<TrackBase>(&piece);
    // One slot per output, so an index here is the piece's output number; an empty slot is a free
    // output.
    childNodes.assign(piece.outputConnections.size(), {});
    isDynamicTrack = dynamic_cast<DynamicTrack*>(&piece) != nullptr;

    piece.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&GetSceneObject()), false);
    piece.GetTransform().ResetLocal();
    piece.parentNode = engine::Ref<TrackNode>(this);
    if (piece.HasInstance()) piece.DestroyInstance();
    piece.BuildInstance();
    piece.SetSplineAutoRefresh(false);
    // Runs once the piece sits at the node's origin and is built, because the tables are read from
    // its connection poses.
    BakeConnectionDeltas();

    for (int32_t id = 0; id < kLayerIdMax; ++id) {
        const auto name = std::string("LayerMgr:") + std::string(engine::EnumToString(static_cast<LayerMgrId>(id)));
        engine::Ref<engine::SceneObject> holder =
            engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&GetSceneObject()));
        layerMgrs[static_cast<size_t>(id)] = holder->AddComponent<TrackNodeLayerMgr>();
        layerMgrs[static_cast<size_t>(id)]->parentNode = engine::Ref<TrackNode>(this);
    }
}

void TrackNode::BakeConnectionDeltas() {
    TrackBase& piece = *trackInstance;
    const size_t inputs = piece.inputConnections.size();
    const size_t outputs = piece.outputConnections.size();
    connectionLengths.assign(inputs, std::vector<float>(outputs, 0));
    connectionDeltaRotations.assign(inputs, std::vector<engine::Quaternion>(outputs, engine::Quaternion(1, 0, 0, 0)));
    connectionDeltaPositions.assign(inputs, std::vector<engine::Vector3>(outputs, engine::Vector3(0)));
    const auto* dynamic = dynamic_cast<const DynamicTrack*>(&piece);
    for (size_t i = 0; i < inputs; ++i) {
        engine::Vector3 inPos;
        engine::Quaternion inRot;
        piece.GetConnectionPosRot(TrackConnectionDirection::Input, static_cast<int32_t>(i), inPos, inRot);
        for (size_t o = 0; o < outputs; ++o) {
            engine::Vector3 outPos;
            engine::Quaternion outRot;
            piece.GetConnectionPosRot(TrackConnectionDirection::Output, static_cast<int32_t>(o), outPos, outRot);
            // The turn from input to output, relative to the input: yaws of 30 and 75 degrees give
            // 45. The position delta below is not rotated into the input's frame.
            connectionDeltaRotations[i][o] = glm::inverse(inRot) * outRot;
            connectionDeltaPositions[i][o] = outPos - inPos;
            // Other than dynamic pieces use the straight line between connections: a delta of (3,
            // 0, 4) gives 5.
            if (dynamic == nullptr) connectionLengths[i][o] = glm::length(connectionDeltaPositions[i][o]);
        }
    }
    // A dynamic piece has one path, which runs from its first input to its first output.
    if (dynamic != nullptr && inputs > 0 && outputs > 0) connectionLengths[0][0] = dynamic->GetPathLength();
}

void TrackNode::ConnectChild(TrackNode& child, int32_t output, int32_t input) {
    childNodes.at(static_cast<size_t>(output)) = engine::Ref<TrackNode>(&child);
    child.parentNode = engine::Ref<TrackNode>(this);

    engine::Vector3 outPos, inPos;
    engine::Quaternion outRot, inRot;
    trackInstance->GetConnectionPosRot(TrackConnectionDirection::Output, output, outPos, outRot);
    TrackBase& childPiece = *child.trackInstance;
    childPiece.GetConnectionPosRot(TrackConnectionDirection::Input, input, inPos, inRot);
    // Carries the child's input pose onto this output pose. Without rotation, an output at z 100
    // and an input at z 20 give a shift of 80, so a child piece at z 25 ends at 105.
    const engine::Matrix4 move = PoseMatrix(outPos, outRot) * glm::inverse(PoseMatrix(inPos, inRot));

    // Only the child's own piece is placed here, not those of nodes already below it, so chains
    // are built outwards from the root.
    engine::Transform& placed = childPiece.GetTransform();
    const engine::Vector3 position(move * engine::Vector4(placed.GetPosition(), 1.0f));
    placed.SetPositionAndRotation(position, Matrix44_GetRotation::GetRotation(move) * placed.GetRotation());

    trackInstance->ConnectOutput(output, childPiece, input);
    childPiece.RestoreSplineLocalCache();
}

// Clears the node links only, in the first slot holding the child; `Disconnect` also separates the
// pieces through `DisconnectAll`.
void TrackNode::DisconnectChild(TrackNode& child) {
    for (auto& slot : childNodes) {
        if (slot.Get() != &child) continue;
        slot = {};
        child.parentNode = {};
        return;
    }
}

void TrackNode::Disconnect() {
    if (TrackNode* parent = parentNode.Get()) parent->DisconnectChild(*this);
    // The children become roots of their own trees. Slots are emptied rather than removed, so
    // their count still matches the outputs.
    for (auto& slot : childNodes) {
        if (TrackNode* child = slot.Get()) child->parentNode = {};
        slot = {};
    }
    if (TrackBase* piece = trackInstance.Get()) piece->DisconnectAll();
}

TrackNode* TrackNode::GetAnyChildNode() const {
    for (const auto& slot : childNodes) {
        if (slot.Get() != nullptr) return slot.Get();
    }
    return nullptr;
}

// The index parameters follow a different order from the metas: decoration comes before boost
// layer among the indices. A null meta leaves that manager's current layer in place and its index
// unused.
void TrackNode::AddTrackLayers(float itemSpeed, const ResourceMan::Context* context, TrackLayerMeta* laneItem,
                               TrackLayerMeta* baseMesh, TrackLayerMeta* boostLayer, TrackLayerMeta* decoration,
                               int32_t laneItemIdx, int32_t baseMeshIdx, int32_t decorationIdx, int32_t boostLayerIdx) {
    speed = itemSpeed;
    m_ThemeContext = context;
    const auto hand = [&](LayerMgrId id, TrackLayerMeta* meta, int32_t index) {
        if (meta != nullptr) layerMgrs[static_cast<size_t>(id)]->SetLayer(meta, context, index);
    };
    hand(LayerMgrId::LaneItem, laneItem, laneItemIdx);
    hand(LayerMgrId::BaseMesh, baseMesh, baseMeshIdx);
    hand(LayerMgrId::Decoration, decoration, decorationIdx);
    hand(LayerMgrId::BoostLayer, boostLayer, boostLayerIdx);
}

void TrackNode::ClearLayers() {
    for (const auto& manager : layerMgrs) {
        if (manager.Get() != nullptr) manager->ClearLayer();
    }
}

// A piece without outputs has no slots, so it never counts as a tip.
bool TrackNode::HasEmptyOutput(const TrackNode& node) {
    return std::any_of(node.childNodes.begin(), node.childNodes.end(),
                       [](const engine::Ref<TrackNode>& slot) { return slot.Get() == nullptr; });
}

// The descendant search does not test its starting node, so this one is tested first.
void TrackNode::FindTips(std::vector<TrackNode*>& tips) {
    if (HasEmptyOutput(*this)) tips.push_back(this);
    FindNodesInDescendants(tips, HasEmptyOutput);
}

// Tests the direct children before going deeper, and a failed test does not stop the descent. With
// children A and B, C and then E in a line below A, and D below B, the order is A, B, C, E, D.
void TrackNode::FindNodesInDescendants(std::vector<TrackNode*>& found,
                                       const std::function<bool(const TrackNode&)>& test) {
    for (const auto& slot : childNodes) {
        if (slot.Get() != nullptr && test(*slot)) found.push_back(slot.Get());
    }
    for (const auto& slot : childNodes) {
        if (slot.Get() != nullptr) slot->FindNodesInDescendants(found, test);
    }
}

// Collects the root and everything below it except this node and its subtree, so side branches
// count as previous too. With A and B under root R and this node under A, the result is R, A, B;
// called on the root it adds nothing.
std::vector<TrackNode*>& TrackNode::FindAllPrevious(std::vector<TrackNode*>& previous) {
    TrackNode& root = FindRoot();
    if (&root == this) return previous;
    previous.push_back(&root);
    root.FindAllDescendants(previous, this);
    return previous;
}

void TrackNode::FindAllDescendants(std::vector<TrackNode*>& found, const TrackNode* excluded) {
    for (const auto& slot : childNodes) {
        TrackNode* child = slot.Get();
        if (child == nullptr || child == excluded) continue;
        found.push_back(child);
        child->FindAllDescendants(found, excluded);
    }
}

TrackNode& TrackNode::FindRoot() {
    TrackNode* node = this;
    while (node->parentNode.Get() != nullptr) node = node->parentNode.Get();
    return *node;
}

TrackNode& TrackNode::FindRoot(float distance, float& distanceAtRoot) {
    TrackNode* node = this;
    while (TrackNode* parent = node->parentNode.Get()) {
        // Adds the lengths of the ancestors but not of this node: 5 into a node behind pieces of
        // 20 and 30 gives 55 from the root's start.
        distance += parent->GetApproxLength();
        node = parent;
    }
    distanceAtRoot = distance;
    return *node;
}

// Counts nodes along the longest chain, with `depth` as the count already above: from 0, a leaf
// gives 1 and a chain of three gives 3.
int32_t TrackNode::FindMaxDepth(int32_t depth) const {
    const int32_t own = depth + 1;
    int32_t result = own;
    for (const auto& slot : childNodes) {
        if (slot.Get() != nullptr) result = std::max(result, slot->FindMaxDepth(own));
    }
    return result;
}

float TrackNode::GetApproxLength() const {
    if (isDynamicTrack) return static_cast<const DynamicTrack&>(*trackInstance).GetPathLength();
    return trackInstance->localBounds().Size().z;
}

float TrackNode::GetApproximateTravelInTrack(const engine::Vector3& point) const {
    TrackBase& piece = *trackInstance;
    if (isDynamicTrack) {
        float tf = 0;
        piece.GetCachedSpline(*piece.alignmentSplines->at(0))->GetNearestPointOnApproximation(point, tf);
        return tf;
    }
    const engine::Bounds& bounds = piece.localBounds();
    const float size = bounds.Size().z;
    if (size <= 0) return 0;  // a piece without lanes has no length to travel
    const float localZ = piece.GetTransform().InverseTransformPoint(point).z;
    // With bounds from z -10 to 30, a local z of 10 gives 20 / 40 = 0.5. Points beyond the ends
    // clamp to 0 or 1.
    return engine::Mathf::Clamp01((localZ - bounds.Min().z) / size);
}

// `travel` must be in this node's own terms: the spline's parameter for a dynamic piece, a share
// from 0 to 1 for others, so 0.5 of a piece 40 long is 20.
float TrackNode::GetApproximateDistanceFromTravelInTrack(float travel) const {
    if (isDynamicTrack) {
        TrackBase& piece = *trackInstance;
        return piece.GetCachedSpline(*piece.alignmentSplines->at(0))->TFToDistance(travel);
    }
    return engine::Mathf::Clamp01(travel) * GetApproxLength();
}

}  // namespace game
