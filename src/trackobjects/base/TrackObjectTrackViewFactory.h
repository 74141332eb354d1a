#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/containers/OrderedMap.h"

namespace engine {
class SceneObject;
}

namespace game {

class ITrackObjectData;
class ITrackObjectTrackView;

/// Pairs each kind of track-object data with the run-time view that shows it. Types are matched exactly: a
/// derived data type without its own row has no view.
class TrackObjectTrackViewFactory {
public:
    /// The factory of the current world, made on first use with the game's rows.
    static TrackObjectTrackViewFactory& Instance();

    TrackObjectTrackViewFactory();

    /// Data type name to view type name, in the order the rows were added.
    engine::OrderedMap<std::string, std::string> dataTypeMap;

    /// The view type of the data's exact type, or empty.
    std::string_view ViewTypeForData(const ITrackObjectData& data) const;
    std::string_view ViewTypeForData(std::string_view dataType) const;
    /// Adds a row, or replaces the view type of an existing one.
    void AddViewType(std::string_view dataType, std::string_view viewType);
    /// Adds the data's view to `target`; null when the data's type has no row or the view type is unknown. A view
    /// type whose components are not track-object views throws `std::logic_error`.
    ITrackObjectTrackView* AddViewForData(engine::SceneObject& target, const ITrackObjectData& data) const;
};

}  // namespace game
