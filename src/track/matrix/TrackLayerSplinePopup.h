#pragma once

namespace game {

/// Marks a text field whose value the authoring tools pick from the layer's splines.
struct TrackLayerSplinePopup {
    explicit TrackLayerSplinePopup(bool lanesOnly = false) : onlyLaneSplines(lanesOnly) {}
    /// Offers the lane splines alone.
    bool onlyLaneSplines = false;
};

}  // namespace game
