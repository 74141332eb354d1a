/*
 * Registers the tracking consent component, which adds no fields or methods.
 */
#include "core/platform/AppTrackingTransparencyController.h"

namespace game {

DESCRIBE(AppTrackingTransparencyController, engine::Component) {}

}  // namespace game
