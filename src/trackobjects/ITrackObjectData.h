#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/containers/OrderedMap.h"
#include "track/layer/DecorationLevel.h"
#include "trackobjects/base/TrackObjectEnums.h"

namespace engine {
class SceneObject;
}

namespace game {

class TrackLayerCache;

/// Configuration bits a new track object carries: configurations 0 to 26.
inline constexpr uint32_t kNewObjectConfigs = 134217727u;

/// The authored data of every kind of track object.
class ITrackObjectData {
public:
    virtual ~ITrackObjectData() = default;

    /// The scene object carrying the data.
    virtual engine::SceneObject& GetDataObject() const = 0;
    /// Bit i set: present in configuration i of the layer.
    virtual uint32_t& activeConfigs() = 0;
    /// The decoration levels at which the object is shown.
    virtual DecorationLevelFlags& activeQualityFlags() = 0;
    /// Name of the spline the object sits on; central alignment splines begin "Align".
    virtual const std::string& splineName() const = 0;
    /// Distance of the object along its spline.
    virtual float layerSplineDist() const = 0;
    /// Text, empty for none.
    virtual const std::string& contiguousGroup() const = 0;
    /// Metres along the layer within which the object needs a view.
    virtual float poolingRangeMin() const = 0;
    virtual float poolingRangeMax() const = 0;
    /// Where the object stands; sky objects show only during a boost.
    virtual eTrackObjectSkyMode skyMode() const { return eTrackObjectSkyMode::Floor; }
    /// Survives the clearing of lane items under a boost's flight path.
    virtual bool visibleDuringBoost() const { return true; }
    /// Cleared around a boost's landing site.
    virtual bool destroyOnBoostEnd() const { return true; }
    /// No clearing of lane items ever removes it.
    virtual bool indestructable() const { return false; }
    /// Authored weight; the game does not read it.
    virtual float chance() const { return 1.0f; }
    /// Adds the resource paths the object's views load.
    virtual void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) = 0;
    /// Adds further view types the object spawns; most kinds add none.
    virtual void AddObjectTypeRequirements(engine::OrderedMap<std::string, int32_t>& counts,
                                           const std::vector<TrackLayerCache*>& fits) {}
    /// The run-time view type of this kind of data.
    virtual std::string_view ViewType() const = 0;
    /// Mirrors the object's placement about its spline.
    virtual void MirrorAboutSpline() = 0;
};

}  // namespace game
