/*
 * Describes the abstract base of the image effects, without fields.
 */
#include "engine/render/effects/ImageEffect.h"

namespace engine {

DESCRIBE(ImageEffect, Component) {}

}  // namespace engine
