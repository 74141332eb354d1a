/*
 * Registers the deformable model type, which describes no fields of its own.
 */
#include "trackobjects/deformable/DeformableObjModel.h"

namespace game {

DESCRIBE(DeformableObjModel, TrackObjectModel) {}

}  // namespace game
