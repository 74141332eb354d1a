#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace game {

/// The save store's typed reads and writes on the engine's stored settings, shared by every store type. A read
/// gives true when the key is present; when absent, the kind's default and false.
namespace SaveStore {
bool Get(std::string_view key, int32_t& value);
/// Reads into the caller's text.
bool Get(std::string_view key, std::string& value);
bool Get(std::string_view key, float& value);
/// Opaque white when absent or unreadable; the stored alpha is not kept (see `StringToColor`).
bool Get(std::string_view key, engine::Color& value);
bool Get(std::string_view key, bool& value);
/// -1 when absent.
bool Get(std::string_view key, int64_t& value);
void Set(std::string_view key, std::string_view value);
void Set(std::string_view key, int32_t value);
void Set(std::string_view key, float value);
void Set(std::string_view key, const engine::Color& value);
void Set(std::string_view key, bool value);
void Set(std::string_view key, int64_t value);
void Delete(std::string_view key);
bool Has(std::string_view key);
/// Writes every pending stored setting, the store's and the device-level ones alike.
void Commit();
/// "RGBA(r, g, b, a)" with bytes rounded half to even.
std::string ColorToString(const engine::Color& color);
/// Reads the red, green and blue bytes of `ColorToString`'s text; alpha is always opaque. Throws
/// std::invalid_argument when a part is not a decimal integer.
engine::Color StringToColor(std::string_view text);
}  // namespace SaveStore

}  // namespace game
