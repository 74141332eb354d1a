#include "core/save/SaveStore.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Strings.h"

namespace game::SaveStore {

namespace {
constexpr float kByteScale = 255.0f;
constexpr int64_t kAbsentLong = -1;

engine::Settings& Stored() {
    return engine::World::Get().GetSettings();
}

int ChannelToByte(float channel) {
    // The default rounding mode of nearbyint is to the nearest, halves to even.
    return static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(channel) * kByteScale));
}

int ParseByte(std::string_view part) {
    const std::optional<int32_t> value = engine::Strings::ParseInt(part);
    if (!value) throw std::invalid_argument(fmt::format("colour part '{}' is not a decimal integer", part));
    return *value & 0xFF;
}

template <class V>
bool Read(std::optional<V> stored, V& value, V absent) {
    value = stored.value_or(absent);
    return stored.has_value();
}
}  // namespace

bool Get(std::string_view key, int32_t& value) {
    return Read(Stored().GetInt(key), value, 0);
}

bool Get(std::string_view key, std::string& value) {
    return Stored().ReadText(key, value);
}

bool Get(std::string_view key, float& value) {
    return Read(Stored().GetFloat(key), value, 0.0f);
}

bool Get(std::string_view key, engine::Color& value) {
    value = engine::Color::kWhite;
    std::string text;
    if (!Get(key, text)) return false;
    try {
        value = StringToColor(text);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("Stored colour '{}' under {} is unreadable ({}); reading white", text, key, error.what());
    }
    return true;
}

bool Get(std::string_view key, bool& value) {
    return Read(Stored().GetBool(key), value, false);
}

bool Get(std::string_view key, int64_t& value) {
    return Read(Stored().GetLong(key), value, kAbsentLong);
}

void Set(std::string_view key, std::string_view value) {
    Stored().SetText(key, value);
}

void Set(std::string_view key, int32_t value) {
    Stored().SetInt(key, value);
}

void Set(std::string_view key, float value) {
    Stored().SetFloat(key, value);
}

void Set(std::string_view key, const engine::Color& value) {
    Stored().SetText(key, ColorToString(value));
}

void Set(std::string_view key, bool value) {
    Stored().SetBool(key, value);
}

void Set(std::string_view key, int64_t value) {
    Stored().SetLong(key, value);
}

void Delete(std::string_view key) {
    Stored().Delete(key);
}

bool Has(std::string_view key) {
    return Stored().Has(key);
}

void Commit() {
    Stored().Commit();
}

std::string ColorToString(const engine::Color& color) {
    return fmt::format("RGBA({}, {}, {}, {})", ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b),
                       ChannelToByte(color.a));
}

engine::Color StringToColor(std::string_view text) {
    std::string bare = engine::Strings::Replace(text, "RGBA(", "");
    bare = engine::Strings::Replace(bare, ")", "");
    bare = engine::Strings::Replace(bare, " ", "");
    const std::vector<std::string> parts = engine::Strings::Split(bare, ',');
    if (parts.size() < 3) throw std::invalid_argument(fmt::format("colour text '{}' has fewer than three parts", text));
    return {ParseByte(parts[0]) / kByteScale, ParseByte(parts[1]) / kByteScale, ParseByte(parts[2]) / kByteScale, 1.0f};
}

}  // namespace game::SaveStore
