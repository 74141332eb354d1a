/*
 * Describes the watch component to the engine, with no fields or methods listed.
 */
#include "core/debug/DebugWatch.h"

namespace game {

DESCRIBE(DebugWatch, engine::Component) {}

}  // namespace game
