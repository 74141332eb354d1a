#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "spline/resources/ResMan.h"
#include "spline/resources/ResourceManContext.h"
#include "spline/theme/ThemeEnum.h"
#include "track/layer/DecorationLevel.h"
#include "track/layer/LayerCategory.h"
#include "track/layer/TrackLayerConfiguration.h"
#include "track/piece/TrackRefBase.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class IThemedAssetPool;

class ITrackObjectData;
class ITrackObjectLayerView;
class TrackObjectData;
class IBakedSpline;
class TrackBase;
class TrackRefSpline;
class TrackLayerCache;

/// One authored arrangement of track objects for one reference geometry, in several speed configurations.
class TrackLayer : public engine::Component {
    DESCRIBED(TrackLayer);

public:
    /// How an object's span must meet the streaming window.
    enum class RangeType : int32_t { Complete = 0, Partial = 1 };

    /// Upper end of the speed sliders of the authoring inspector.
    static constexpr float speedRangeSliderMax = 18.0f;

    std::vector<TrackLayerConfiguration> configurations;
    LayerCategory categoryFlags = LayerCategory::None;
    std::vector<std::string> excludeThemes;
    std::vector<std::string> requiredThemes;
    /// Fills a dynamic piece of another length; a `DeformToSpline::Mode` value (OnceNoScale by default).
    int32_t dynamicFillMode = 1;
    float difficultyRating = 0;
    std::string notes;
    bool hideGizmos = false;
    uint32_t visualisationConfigMask = 1;
    DecorationLevel visualisationQuality = DecorationLevel::Fantastic;
    ThemeEnum visualisationTheme = ThemeEnum::Day;
    /// Used for previews when it holds at least one theme name.
    ResourceMan::Context visualisationThemeOverride;
    bool showPipeBend = false;

    TrackRefBase* refTrack() const { return m_RefTrack.Get(); }
    /// Stores the reference and drops the baked local splines, which belong to the old one.
    void SetRefTrack(TrackRefBase* reference);
    int32_t dynamicLength() const { return m_DynamicLength; }
    /// A different value drops the baked local splines.
    void SetDynamicLength(int32_t length);
    int32_t configurationCount() const { return static_cast<int32_t>(configurations.size()); }

    /// The child "Track Objects", found or created on first use.
    engine::Transform& trackObjects();

    /// An index outside the list throws `std::out_of_range`.
    const TrackLayerConfiguration& GetConfiguration(int32_t index) const;
    bool HasConfigurationsForSpeed(float speed) const;
    /// Any required bit (when required) and no excluded bit.
    bool MeetsLayerRequirements(LayerCategory require, LayerCategory exclude) const;
    /// Every bit of `categories`.
    bool HasCategories(LayerCategory categories) const;
    bool HasExcludedTheme(const ResourceMan::Context& context) const;
    bool HasRequiredTheme(const ResourceMan::Context& context) const;
    bool HasAnyThemeExclusions() const { return !excludeThemes.empty(); }
    bool HasAnyThemeRequirements() const { return !requiredThemes.empty(); }
    bool IsTrackCompatible(const TrackBase& piece) const;
    bool isRefTrackDynamic() const;

    /// Every object below "Track Objects", inactive ones included; sorted by distance along the layer.
    std::vector<ITrackObjectData*> GetAllTrackData(bool sorted);
    static bool IsTrackDataActive(ITrackObjectData& data, uint32_t configFlags, DecorationLevel level);
    static bool IsTrackDataActive(ITrackObjectData& data, uint32_t configFlags, DecorationLevelFlags levelFlags);
    static bool IsInRange(ITrackObjectData& data, float layerScale, float playerDistance, float rangeAhead,
                          float rangeBehind, RangeType rangeType);
    static bool IsInRange(float spanStart, float spanEnd, float layerScale, float playerDistance, float rangeAhead,
                          float rangeBehind, RangeType rangeType);

    /// Authoring preview: every active object, once per repeat of the layer's fit on `piece`, placed under
    /// `target` with its assets taken from `assets`, without pooling or streaming.
    void TestBuildLayer(TrackBase& piece, IThemedAssetPool& assets, DecorationLevel level, engine::Transform& target);

    /// The reference's own splines in the layer's local space, baked, by name; absent without a reference.
    void BuildCachedSplines();
    /// The baked local splines again, then every authoring view below the layer.
    void RefreshDataImmediately();
    /// The reference's own alignment then lane splines; empty without a reference.
    std::vector<TrackRefSpline*> GetAllSplines() const;
    std::vector<TrackRefSpline*> GetAllLaneSplines() const;
    /// The spline objects sit on by default: the central spline at the first input.
    std::string GetDefaultSpline() const;
    /// Whether the reference is symmetric enough for mirrored configurations.
    bool IsMirrorable() const;
    /// The context previews are shown in: the override when it names a theme, else the active theme's.
    const ResourceMan::Context* visualisationThemeContext() const;
    /// A preview asset loaded in `visualisationThemeContext`; none without a context or a resource manager.
    template <class T>
    ResourceMan::AssetHandle<T> LoadThemedTemplate(std::string_view path) const {
        ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
        const ResourceMan::Context* context = visualisationThemeContext();
        if (manager == nullptr || context == nullptr) return {};
        return manager->LoadObjectWithContext<T>(*context, path);
    }
    /// The editor drawing: the dynamic length, the baked local splines and, with `showPipeBend`, the pipe's
    /// cross-section.
    void DrawGizmos(bool selected) const;
    /// A line through successive points.
    static void GizmosDrawLine(const std::vector<engine::Vector3>& points);
    void DrawHandle() const {}

    /// The baked local spline of that name, or null.
    const IBakedSpline* FindCachedLocalSpline(std::string_view splineName) const;
    /// Gives the object the authoring view of its kind and puts it below `trackObjects` at the origin.
    ITrackObjectLayerView& AddLayerViewForData(ITrackObjectData& data);

    /// Largest iterations and largest length over the fits; both 0 for none.
    static void GetMaxIterationsAndLength(const std::vector<TrackLayerCache*>& fits, int32_t& iterations,
                                          float& length);
    engine::OrderedMap<std::string, int32_t> ConstructAssetCounts(DecorationLevel level,
                                                                  const std::vector<TrackLayerCache*>& fits,
                                                                  float viewableDistance);
    static engine::OrderedMap<std::string, int32_t> ConstructAssetCounts(const std::vector<ITrackObjectData*>& objects,
                                                                         const std::vector<TrackLayerCache*>& fits,
                                                                         float viewableDistance);
    engine::OrderedMap<std::string, int32_t> ConstructObjectCounts(DecorationLevel level,
                                                                   const std::vector<TrackLayerCache*>& fits,
                                                                   float objectDistance);
    static engine::OrderedMap<std::string, int32_t> ConstructObjectCounts(const std::vector<ITrackObjectData*>& objects,
                                                                          const std::vector<TrackLayerCache*>& fits);

    /// Adds a mirrored copy of every mirrorable configuration; returns how many were added.
    int32_t MirrorConfigs();

    /// Tells whether a theme context holds a resource path.
    using HasFileTest = std::function<bool(const ResourceMan::Context&, std::string_view)>;

    /// The distinct resource paths the active objects load.
    std::vector<std::string> ListAssets(uint32_t configFlags, DecorationLevelFlags levelFlags);
    /// Every non-empty path of any configuration and level that the context lacks, once each.
    std::vector<std::string> FindMissingAssets(const ResourceMan::Context& context);
    std::vector<std::string> FindMissingAssets(const ResourceMan::Context& context, const HasFileTest& hasFile);
    /// Throws `ValidationException` listing the missing assets of every context the layer may be used in.
    void ValidateForThemes(const std::vector<const ResourceMan::Context*>& contexts);
    void ValidateForThemes(const std::vector<const ResourceMan::Context*>& contexts, const HasFileTest& hasFile);

    /// Every speed the player controller can run at needs a configuration; throws `ValidationException`.
    void RunValidation();

    // Authoring.
    int32_t AddConfiguration(std::string name, int32_t index);
    void SwapConfiguration(int32_t a, int32_t b);
    void RemoveConfiguration(int32_t index);
    static uint32_t SwapBit(uint32_t value, int32_t a, int32_t b);
    void CycleConfiguration();
    int32_t GetFirstActiveConfigurationIdx(uint32_t mask) const;
    const TrackLayerConfiguration* GetFirstActiveConfiguration(uint32_t mask) const;
    const TrackLayerConfiguration* GetFirstActiveConfiguration() const;
    void ClearAllObjectsConfigFlags(uint32_t flags);
    void SetAllObjectsConfigFlags(uint32_t flags);

private:
    void DrawPipeBend(const std::function<engine::Vector3(const engine::Vector3&)>& world) const;
    std::vector<ITrackObjectData*> AllDataBelowRoot() const;

    engine::Ref<TrackRefBase> m_RefTrack;
    int32_t m_DynamicLength = 50;
    engine::Ref<engine::Transform> m_TrackObjects;
    std::shared_ptr<engine::OrderedMap<std::string, std::shared_ptr<const IBakedSpline>>> m_CachedLocalSplines;
};

}  // namespace game
