/*
 * Puts typed reads and writes over the current world's settings. Most types map straight to a
 * settings call; colours are stored as text, so their overloads go through ColorToString and
 * StringToColor and come back opaque. Commit is a separate step that the setters here do not take
 * themselves.
 */
#include "core/save/SaveStore.h"

#include <array>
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

// Looked up on every call instead of being kept, so the store follows a change of world.
engine::Settings& Stored() {
    return engine::World::Get().GetSettings();
}

// Clamping comes first, so 1.5 gives 255 and not an overflow; 0.5 gives 127.5, which rounds to the
// even 128.
int ChannelToByte(float channel) {
    // The default rounding mode of nearbyint is to the nearest, halves to even.
    return static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(channel) * kByteScale));
}

int ParseByte(std::string_view part) {
    const std::optional<int32_t> value = engine::Strings::ParseInt(part);
    if (!value) throw std::invalid_argument(fmt::format("colour part '{}' is not a decimal integer", part));
    // Keeps the low eight bits, so values outside a byte wrap instead of failing: 256 becomes 0,
    // 300 becomes 44 and -1 becomes 255.
    return *value & 0xFF;
}

template <class V>
bool Read(std::optional<V> stored, V& value, V absent) {
    // The output is written even when the key is missing, so the caller's earlier value does not
    // survive a failed read.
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
    // Set before the lookup, so both early exit and a failed parse leave white; StringToColor
    // throws before the assignment below can happen.
    value = engine::Color::kWhite;
    static thread_local std::string text;  // keeps its storage, so a read allocates nothing
    if (!Get(key, text)) return false;
    try {
        value = StringToColor(text);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("Stored colour '{}' under {} is unreadable ({}); reading white", text, key, error.what());
    }
    // Unreadable text still counts as present, so the result tells whether the key exists, not
    // whether its colour could be parsed.
    return true;
}

bool Get(std::string_view key, bool& value) {
    return Read(Stored().GetBool(key), value, false);
}

// A stored -1 and a missing key give the same value; only the returned flag tells them apart.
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
    // Every "RGBA(", ")" and blank is taken out, the rest split at commas, and the first three parts read as bytes.
    // The parts are gathered in place, so a read of a stored colour allocates nothing; only a part too long for
    // that (no colour that we write has one) is read again from a split copy of the text.
    constexpr std::string_view kPrefix = "RGBA(";
    constexpr size_t kParts = 3;
    constexpr size_t kLongestPart = 32;
    std::array<std::array<char, kLongestPart>, kParts> parts{};
    // Counts every character of a part, including those that no longer fit the buffer, so that an
    // overlong part can be recognised below.
    std::array<size_t, kParts> lengths{};
    size_t part = 0;
    // Stops at the third comma, so alpha is never looked at: "RGBA(255, 128, 0, 255)" gathers
    // "255", "128" and "0".
    for (size_t i = 0; i < text.size() && part < kParts; ++i) {
        if (text.substr(i, kPrefix.size()) == kPrefix) {
            // One less than the prefix length, because the loop's own increment takes the last
            // step.
            i += kPrefix.size() - 1;
        } else if (text[i] == ',') {
            ++part;
        } else if (text[i] != ')' && text[i] != ' ') {
            if (lengths[part] < kLongestPart) parts[part][lengths[part]] = text[i];
            ++lengths[part];
        }
    }
    // `part` counts the commas passed, so two are required: "1,2" throws here, while "1,2,3"
    // passes without an alpha.
    if (part < kParts - 1)
        throw std::invalid_argument(fmt::format("colour text '{}' has fewer than three parts", text));
    const auto byte = [&](size_t index) {
        if (lengths[index] <= kLongestPart)
            return static_cast<float>(ParseByte({parts[index].data(), lengths[index]})) / kByteScale;
        // The copy is stripped of the same characters as in the loop above, so `index` names the
        // same part in both.
        const std::vector<std::string> all = engine::Strings::Split(
            engine::Strings::Replace(engine::Strings::Replace(engine::Strings::Replace(text, kPrefix, ""), ")", ""),
                                     " ", ""),
            ',');
        return static_cast<float>(ParseByte(all[index])) / kByteScale;
    };
    // Braces evaluate from left to right, so with several bad parts the first one is reported.
    return {byte(0), byte(1), byte(2), 1.0f};
}

}  // namespace game::SaveStore
