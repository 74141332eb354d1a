/*
 * Gives typed access to the deformable data; null when the view's data is missing or of another
 * kind.
 */
#include "trackobjects/authoring/DeformableObjLayerView.h"

#include "trackobjects/deformable/DeformableObjData.h"

namespace game {

DESCRIBE(DeformableObjLayerView, TrackObjectLayerView) {}

DeformableObjData* DeformableObjLayerView::deformData() {
    return dynamic_cast<DeformableObjData*>(data());
}

}  // namespace game
