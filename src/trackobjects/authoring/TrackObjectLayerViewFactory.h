#pragma once
#include <string>
#include <string_view>

#include "engine/containers/OrderedMap.h"

namespace engine {
class Component;
}

namespace game {

class ITrackObjectLayerView;
class ITrackObjectData;

/// Pairs each kind of track-object data with its authoring view; types are matched exactly. Content tools call
/// `AddViewForData` when an object joins a layer.
class TrackObjectLayerViewFactory {
public:
    /// The factory of the current world, made on first use with the game's rows.
    static TrackObjectLayerViewFactory& Instance();

    TrackObjectLayerViewFactory();

    /// Data type name to view type name, in the order the rows were added.
    engine::OrderedMap<std::string, std::string> dataTypeMap;

    /// The view type of the data's exact type, or empty.
    std::string_view ViewTypeForData(const ITrackObjectData& data) const;
    std::string_view ViewTypeForData(std::string_view dataType) const;
    void AddViewType(std::string_view dataType, std::string_view trackViewType);
    /// Adds the data's view to the target's object and binds it. A data type without a row, a view type that is
    /// not described, or one that is not a layer view throws `std::logic_error`.
    ITrackObjectLayerView& AddViewForData(engine::Component& target, ITrackObjectData& data) const;
};

}  // namespace game
