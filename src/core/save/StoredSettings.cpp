/*
 * Finds the settings service of the current world and installs a default one on first need.
 */
#include "core/save/StoredSettings.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

namespace game {

engine::Settings& StoredSettings() {
    engine::World& world = engine::World::Get();
    if (engine::Settings* settings = world.GetService<engine::Settings>()) return *settings;
    // The world takes ownership, so later calls find this same object through the lookup above.
    return world.SetService(std::make_unique<engine::Settings>());
}

}  // namespace game
