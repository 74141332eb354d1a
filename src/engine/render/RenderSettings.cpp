/*
 * Lists the fog modes for reflection and reaches the settings through the current world's
 * RenderSystem.
 */
#include "engine/render/RenderSettings.h"

#include "engine/reflect/Enum.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DESCRIBE_ENUM(FogMode, Linear, Exponential, ExponentialSquared);

RenderSettings& RenderSettings::Get() {
    return RenderSystem::Get().Settings();
}

}  // namespace engine
