/*
 * Names a grind rail for the editor and flags an empty contiguous group; a view without data gets
 * the plain name.
 */
#include "trackobjects/authoring/GrindObjectLayerView.h"

#include "trackobjects/base/TrackObjectData.h"

namespace game {

DESCRIBE(GrindObjectLayerView, TrackObjectLayerView) {}

std::string GrindObjectLayerView::GetTrackObjectTypeName() const {
    const TrackObjectData* rail = const_cast<GrindObjectLayerView*>(this)->data();
    return rail != nullptr && rail->contiguousGroup().empty() ? "Grind (No contiguousGroup!)" : "Grind";
}

}  // namespace game
