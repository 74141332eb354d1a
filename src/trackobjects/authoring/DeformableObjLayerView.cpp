#include "trackobjects/authoring/DeformableObjLayerView.h"

namespace game {

DESCRIBE(DeformableObjLayerView, TrackObjectLayerView) {}

}  // namespace game
