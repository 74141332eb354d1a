#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "spline/resources/ResourceManContext.h"
#include "track/layer/TrackLayer.h"

namespace game {

class AssetToken;
class ITrackObjectData;
class ITrackObjectTrackView;
class ThemePoolGroup;
class TrackLayerCache;
class TrackLayerMeta;
class TrackNode;

/// One of a node's four layer managers: holds one layer in one configuration on the node's piece and streams its
/// objects, taking a pooled view for each object near the player and giving it back once the object is out of
/// range. Slot i * N + j holds object j of repetition i, N being the configuration's object count.
class TrackNodeLayerMgr : public engine::Component {
    DESCRIBED(TrackNodeLayerMgr);

public:
    static constexpr int32_t kMaxViews = 1024;

    /// Marks per view slot.
    enum class ViewState : uint8_t { None = 0, Destroyed = 2 };
    /// Why objects around the player are cleared.
    enum class DestroyType : int32_t { UnderBoost = 0, BoostLandingPoint = 1, SkateboardCollision = 2 };

    engine::Ref<TrackNode> parentNode;
    /// The layer held, or null.
    TrackLayerMeta* layerMeta = nullptr;
    int32_t layerConfigIdx = -1;
    /// Per slot: the pool handle and the live view (null when none), and the Destroyed mark.
    std::array<AssetToken*, kMaxViews> viewTokens{};
    std::array<ITrackObjectTrackView*, kMaxViews> views{};
    std::array<ViewState, kMaxViews> viewStates{};

    /// Holds `meta` in `context` with configuration `configIdx`; -1 or a piece the layer does not fit holds no views.
    void SetLayer(TrackLayerMeta* meta, const ResourceMan::Context* context, int32_t configIdx);
    /// Gives back every view and forgets the layer and its marks.
    void ClearLayer();
    bool HasLayer() const { return layerMeta != nullptr; }

    TrackLayerMeta* meta() const { return layerMeta; }
    const ResourceMan::Context* themeContext() const { return m_Context; }
    int32_t configIdx() const { return layerConfigIdx; }
    TrackLayerCache* layerTrackCache() const { return m_Fit; }
    int32_t maxLayerViews() const { return m_MaxLayerViews; }
    int32_t activeViewCount() const { return m_ActiveViewCount; }
    ViewState viewState(int32_t viewId) const { return viewStates.at(static_cast<size_t>(viewId)); }

    void ReturnAllViewObjects();
    void ResetViewStates();
    void RemoveView(int32_t viewId);
    ITrackObjectData* GetDataForViewId(int32_t viewId) const;
    /// The slot's distance along the piece, metres from its start.
    float GetPositionForViewId(int32_t viewId, bool alwaysRepeatByDynamicLength = false) const;

    /// Takes and returns views by the object window and lets every view manage its assets in the asset window.
    void UpdateViewAssetsInRange(ThemePoolGroup& globalAssetPools, float vrokDistAlongTrack, float objectRangeAhead,
                                 float objectRangeBehind, float assetRangeAhead, float assetRangeBehind,
                                 TrackLayer::RangeType rangeType);
    /// Marks the objects in range Destroyed, with their contiguous groups, for as long as the layer is held.
    void DestroyViewsInRange(float vrokDistAlongTrack, float destroyRangeAhead, float destroyRangeBehind,
                             TrackLayer::RangeType rangeType, DestroyType destroyType);
    void DestroyGroup(std::string_view contiguousGroup);
    void DebugLogDestroytems(std::string_view message, const engine::SceneObject& source) const;
    void DebugLogDestroytems(std::string_view message, int32_t viewId) const;

private:
    /// Whether a sky object shows now; floor objects always do.
    bool IsSkyObjectShown(ITrackObjectData& data, float distToVrok) const;
    void TakeView(int32_t viewId, ITrackObjectData& data, ThemePoolGroup& globalAssetPools, int32_t repetition);
    int32_t ObjectsPerRepetition() const;
    /// Metres between repetitions on a dynamic piece, before scaling: the layer's `dynamicLength` when its
    /// reference is dynamic (or when asked to be), else 1.
    float RepeatLength(bool alwaysRepeatByDynamicLength) const;
    /// Logs content that cannot be shown and leaves the object out until the layer is set again.
    void SkipBrokenObject(int32_t viewId, ITrackObjectData& data, const std::exception& error);

    TrackLayerCache* m_Fit = nullptr;
    const ResourceMan::Context* m_Context = nullptr;
    int32_t m_MaxLayerViews = 0;
    int32_t m_ActiveViewCount = 0;
    /// Slots whose object has reported that it waits for a view from an exhausted pool.
    std::bitset<kMaxViews> m_WaitingReported;
};

}  // namespace game
