#pragma once

namespace engine {
class Settings;
}

namespace game {

/// The current world's stored settings (save.db). A world that was given none, such as a test's, gets settings
/// in memory, so callers never meet a missing store.
engine::Settings& StoredSettings();

}  // namespace game
