/*
 * Describes a component without fields; its clock readings are static.
 */
#include "core/records/RealTime.h"

namespace game {

DESCRIBE(RealTime, engine::Component) {}

}  // namespace game
