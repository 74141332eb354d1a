#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "spline/kit/ClosestSplineResult.h"
#include "spline/kit/KitSplineLocalCache.h"
#include "spline/pool/IAssetPool.h"
#include "spline/pool/IThemedAssetPool.h"
#include "spline/resources/ResourceManContext.h"
#include "track/layer/DecorationLevel.h"
#include "track/layer/TrackCategory.h"
#include "track/piece/TrackConnectionDirection.h"
#include "track/piece/TrackConnectionPoint.h"
#include "track/piece/TrackRefBase.h"

namespace engine {
class KitSpline;
class Transform;
}  // namespace engine

namespace game {

class AssetToken;
class IBakedSpline;
class TrackNode;
class TrackLayer;
class TrackRefSpline;

/// One track piece: the authored reference geometry, the instance built from it under the piece, the ends through
/// which pieces are chained, and baked copies of the instance's splines for fast queries while the piece stands
/// still.
class TrackBase : public engine::Component {
    DESCRIBED(TrackBase);

public:
    /// Kit gizmo visibility of the piece's splines.
    enum class GizmoVisibility : int32_t { Always = 0, OnlySelected = 1, Never = 2 };

    /// Loads layer-preview assets over one theme context without pooling: every take is a fresh copy.
    class ThemedAssetFactory final : public IThemedAssetPool, public IAssetPool {
    public:
        explicit ThemedAssetFactory(const ResourceMan::Context* context);
        ~ThemedAssetFactory() override;

        bool TryTake(std::string_view path, AssetToken*& token) override;
        void Take(std::string_view path, AssetToken*& token) override;
        /// Without a context this throws `std::logic_error`.
        const ResourceMan::Context& currentContext() const override;
        void Return(AssetToken& token) override;

        const ResourceMan::Context* themeContext = nullptr;

    private:
        std::vector<std::unique_ptr<AssetToken>> m_Taken;
    };

    /// A layer previewed on the piece while it is authored.
    struct LayerDesc {
        DESCRIBED_RECORD(LayerDesc);

    public:
        engine::Ref<TrackLayer> layer;
        int32_t seed = 0;
        float dynamicStartTf = 0;
        float dynamicEndTf = 1;
    };

    /// A candidate join of an output of `output` to an input of `input`, and how far apart the two ends are.
    struct ConnectionDistancePair {
        TrackBase* output = nullptr;
        TrackBase* input = nullptr;
        int32_t outputId = 0;
        int32_t inputId = 0;
        float distance = 0;
    };

    static constexpr const char* kGroupName_ConnectionPoints = "Connection Points";
    /// World units within which authoring joins nearby ends.
    static constexpr float DefaultAutoConnectDistance = 5.0f;

    /// What the sequencer may use the piece for.
    TrackCategory categories = TrackCategory::None;
    /// The run-time node holding the piece; empty for a loose piece.
    engine::Ref<TrackNode> parentNode;
    std::vector<engine::Ref<TrackConnectionPoint>> inputConnections;
    std::vector<engine::Ref<TrackConnectionPoint>> outputConnections;
    bool initialized = false;
    /// Layers previewed on the piece while it is authored.
    std::vector<LayerDesc> baseMeshLayers;
    std::vector<LayerDesc> decorationLayers;
    std::vector<LayerDesc> laneItemLayers;
    /// Detail level handed to layer previews.
    DecorationLevel decorationlevel = DecorationLevel::Fastest;
    /// The instance's splines; null while there is no instance.
    std::unique_ptr<std::vector<TrackRefSpline*>> laneSplines;
    std::unique_ptr<std::vector<TrackRefSpline*>> alignmentSplines;

    /// The authored geometry this piece is built from; layers fit pieces by this reference.
    TrackRefBase* reference() const { return m_RefTrack.Get(); }
    /// The built instance, or null.
    TrackRefBase* instance() const { return m_Instance.Get(); }
    bool HasReference() const { return m_RefTrack.Get() != nullptr; }
    bool HasInstance() const { return m_Instance.Get() != nullptr; }
    /// The box of the lane splines in the piece's local space.
    const engine::Bounds& localBounds() const { return m_LocalBounds; }
    /// The local box carried into the world, as the box around its moved corners.
    engine::Bounds worldBounds() const;

    void OnStarted() override;
    virtual void Initialize();
    /// Adopts `newReference` (null drops every end); a reference whose ends are not set up is refused.
    virtual void SetReference(TrackRefBase* newReference);
    void ClearReference();
    /// Replaces any instance by a new one made from the reference.
    void BuildInstance();
    /// The subclass's copy of the reference, not yet finalised.
    virtual TrackRefBase* BuildPassInstance();
    virtual void SetInstance(TrackRefBase* newInstance);
    virtual void DestroyInstance();
    virtual void FinaliseInstancePass();
    /// Carries the piece-level links down to the instance's splines.
    virtual void ReconnectInstance();
    /// World pose of one end of the piece as it stands now.
    virtual void GetConnectionPosRot(TrackConnectionDirection direction, int32_t connId, engine::Vector3& position,
                                     engine::Quaternion& rotation) const;
    /// Carries a point from the reference's world placement into this piece's.
    engine::Matrix4 GetReferenceToInstanceMatrix() const;

    std::vector<engine::Ref<TrackConnectionPoint>>& GetConnections(TrackConnectionDirection direction);
    std::vector<TrackConnectionPoint*> GetAllConnectionPoints() const;
    /// A new end at `index` (-1: at the end), renumbering after it.
    TrackConnectionPoint& AddConnectionPoint(TrackConnectionDirection direction, int32_t index);
    /// Unlinks and removes the end at `index` (-1: the last); nothing on an empty list.
    void RemoveConnectionPoint(TrackConnectionDirection direction, int32_t index);
    void UpdateConnectionPointIndexes(TrackConnectionDirection direction, int32_t startingIndex);
    int32_t GetNumActiveConnections(TrackConnectionDirection direction) const;

    /// Links output `outputId` to input `targetInputId` of `target`, freeing both ends first.
    virtual void ConnectOutput(int32_t outputId, TrackBase& target, int32_t targetInputId);
    virtual void ConnectInput(int32_t inputId, TrackBase& target, int32_t targetOutputId);
    virtual void DisconnectOutput(int32_t outputId);
    /// Always carried out from the partner's output side, which owns the spline-level join.
    void DisconnectInput(int32_t inputId);
    void Disconnect(TrackConnectionDirection direction, int32_t index);
    void DisconnectAll();
    bool CanConnectOutputTo(int32_t outputId, TrackBase& target, int32_t targetInputId);
    bool CanConnectInputTo(int32_t inputId, TrackBase& target, int32_t targetOutputId);

    /// Every piece reachable through links, each once, depth first.
    void FindConnectedTracks(std::vector<TrackBase*>& found);
    void FindConnectedTracks(TrackConnectionDirection direction, std::vector<TrackBase*>& found);
    /// The piece beyond each linked end, inputs first; a piece joined twice is listed twice.
    std::vector<TrackBase*> GetAllAdjacentTrack() const;

    /// The first alignment spline called `name`, else the first lane spline, else null.
    virtual engine::KitSpline* FindSpline(std::string_view name) const;
    /// The baked copy of `spline` in its current placement; rebaked after the piece moves.
    std::shared_ptr<IBakedSpline> GetCachedSpline(engine::KitSpline& spline);
    std::shared_ptr<IBakedSpline> GetCachedSpline(std::string_view name);
    void ResetSplineCache();
    std::shared_ptr<IBakedSpline> AddToSplineCache(engine::KitSpline& spline);

    virtual void CaptureSplineLocalCache();
    /// Moves the captured samples with the control points, in place of a resampling.
    void RestoreSplineLocalCache();
    void OnTrackMoveCompleted() { RestoreSplineLocalCache(); }

    ClosestSplineResult FindClosestPointOnLanes(const engine::Vector3& point);
    ClosestSplineResult FindClosestPointOnAlignment(const engine::Vector3& point);
    /// The sideways span of the lanes beside `point`: the least and greatest x of the lanes' points nearest to it.
    /// False for a piece without lanes.
    bool FindLaneSpan(const engine::Vector3& point, float& minX, float& maxX);

    virtual void SetSplineAutoRefresh(bool autoRefresh);
    void SetSplineGizmoVisility(GizmoVisibility visibility);

    /// At least one required category (when any are required) and none of the excluded ones.
    bool MeetsTrackRequirements(TrackCategory require, TrackCategory exclude) const {
        const auto have = static_cast<uint32_t>(categories);
        if (require != TrackCategory::None && (have & static_cast<uint32_t>(require)) == 0) return false;
        if (exclude != TrackCategory::None && (have & static_cast<uint32_t>(exclude)) != 0) return false;
        return true;
    }

    engine::Transform& connectionsGroup();
    engine::Transform& baseMeshLayersGroup();
    engine::Transform& decorationLayersGroup();
    engine::Transform& laneItemLayersGroup();
    bool HasBaseMeshLayers() const { return HasChildren(m_BaseMeshLayersGroup); }
    bool HasDecorationLayers() const { return HasChildren(m_DecorationLayersGroup); }
    bool HasLaneItemLayers() const { return HasChildren(m_LaneItemLayersGroup); }
    void DestroyBaseMeshLayers() { DestroyGroup(m_BaseMeshLayersGroup); }
    void DestroyDecorationLayers() { DestroyGroup(m_DecorationLayersGroup); }
    void DestroyLaneItemLayers() { DestroyGroup(m_LaneItemLayersGroup); }

    /// Previews of the authored layers in one theme context, built under their groups without pooling.
    void BuildBaseMeshLayers(const ResourceMan::Context* themeContext);
    void BuildDecorationLayers(const ResourceMan::Context* themeContext);
    void BuildLaneItemLayers(const ResourceMan::Context* themeContext);
    void BuildLayers(const std::vector<LayerDesc>& layers, const ResourceMan::Context* themeContext,
                     DecorationLevel level, engine::Transform& parent);

    /// Joins free outputs of this piece to free, matching inputs of `tracks` (every piece when null) whose ends
    /// lie closer than `maxDistance`; the first candidate found for an end wins.
    void AutoConnectOutputs(float maxDistance, const std::vector<TrackBase*>* tracks);
    std::vector<ConnectionDistancePair> FindAllConnectionsWithinRange(const std::vector<TrackBase*>& tracks,
                                                                      float maxDistance, bool skipConnected);
    /// Moves the piece so that input `inputId` stands on the output it is joined to; unjoined, nothing moves.
    virtual void AlignToInput(int32_t inputId);

    /// Editor drawing; the base draws nothing.
    virtual void DrawGizmos(bool selected);

protected:
    engine::Bounds CaclulateLocalBounds();
    /// Captures one more spline into the local cache that moves with the piece.
    void AddToSplineLocalCache(engine::KitSpline& spline);
    ClosestSplineResult FindClosestPoint(const std::vector<TrackRefSpline*>* splines, const engine::Vector3& point);

    engine::Ref<TrackRefBase> m_RefTrack;
    engine::Ref<TrackRefBase> m_Instance;
    engine::Bounds m_LocalBounds;

private:
    using SplineCache = engine::OrderedMap<const engine::KitSpline*, std::shared_ptr<IBakedSpline>>;

    bool HasMovedSinceSnapshot() const;
    void TakeSnapshot();
    void MakeSplineCache();
    /// Empties the caches after a move, keeping the old bakes as spares.
    void ForgetBakes();
    static bool HasChildren(const engine::Ref<engine::Transform>& group);
    static void DestroyGroup(engine::Ref<engine::Transform>& group);
    engine::Transform& ResolveGroup(engine::Ref<engine::Transform>& group, std::string_view path);

    engine::Ref<engine::Transform> m_ConnectionsGroup;
    engine::Ref<engine::Transform> m_BaseMeshLayersGroup;
    engine::Ref<engine::Transform> m_DecorationLayersGroup;
    engine::Ref<engine::Transform> m_LaneItemLayersGroup;
    engine::Vector3 m_SplineCacheTransformSnapshotPos{0, 0, 0};
    engine::Quaternion m_SplineCacheTransformSnapshotRot{1, 0, 0, 0};
    std::unique_ptr<SplineCache> m_SplineCacheObj;
    /// The bakes of the last placement, for the splines baked again after a move to reuse.
    std::unique_ptr<SplineCache> m_SplineCacheSpare;
    std::unique_ptr<engine::OrderedMap<std::string, std::shared_ptr<IBakedSpline>>> m_SplineCacheNamed;
    std::unique_ptr<engine::OrderedMap<engine::KitSpline*, KitSplineLocalCache>> m_SplineLocalCache;
    /// The factories whose copies the layer previews show.
    std::vector<std::unique_ptr<ThemedAssetFactory>> m_PreviewFactories;
};

}  // namespace game
