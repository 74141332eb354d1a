/*
 * Turns the palette document into a table of colours by name, each held as four floats from 0 to
 * 1. Text is parsed and handed to the node reader, which the data file check also calls directly,
 * so both routes apply the same rules. Lookups afterwards only read the table.
 */
#include "bake/Palette.h"

#include <charconv>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/DataFileConverter.h"
#include "bake/RecipeMap.h"
#include "bake/Yaml.h"

namespace bake {

namespace {
constexpr float kChannelMax = 255.0f;

/// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    glm::vec4 color(1);
    // Seven characters fill channels 0 to 2 and leave alpha at the 1 set above; nine fill channel
    // 3 as well. "E8" reads as 232 and becomes about 0.91.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const char* first = text.data() + 1 + channel * 2;
        unsigned value = 0;
        auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // `from_chars` can stop early without an error: "1G" yields 1 after one character, so the
        // end is checked too.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(value) / kChannelMax;
    }
    return color;
}

// The palette is plain data too (the game may read it); its colours are checked where it bakes.
[[maybe_unused]] const bool kCheckRegistered = [] {
    DataFileConverter::AddCheck(
        Palette::kFile, [](const engine::Json&, const YAML::Node& source, const std::string& file, BakeContext&) {
            // The palette built here is dropped; the call matters for the BakeError it throws.
            Palette::FromNode(source, file);
        });
    return true;
}();
}  // namespace

Palette Palette::Read(const std::string& text, const std::string& file) {
    return FromNode(Yaml::Parse(text, file), file);
}

Palette Palette::FromNode(const YAML::Node& document, const std::string& file) {
    RecipeMap top(document, file, "a palette");
    const YAML::Node colors = top.Required("colors");
    top.Finish();
    if (!colors.IsMap()) throw BakeError(Yaml::At(colors, file), "colors maps names to \"#RRGGBB\"");
    Yaml::CheckKeys(colors, file);
    Palette palette;
    for (auto it = colors.begin(); it != colors.end(); ++it) {
        const std::string value = Yaml::Text(it->second, file, "a colour");
        const std::optional<glm::vec4> color = ParseHex(value);
        if (!color) {
            // Without quotes the # would start a YAML comment and the value would be lost, hence
            // the hint.
            throw BakeError(Yaml::At(it->second, file),
                            fmt::format("\"{}\" is not a colour: write \"#RRGGBB\" or \"#RRGGBBAA\", quoted", value));
        }
        palette.m_Colors.emplace(it->first.Scalar(), *color);
    }
    return palette;
}

glm::vec4 Palette::Color(const std::string& name, const Origin& where) const {
    auto it = m_Colors.find(name);
    if (it == m_Colors.end()) throw BakeError(where, fmt::format("no colour \"{}\" in the palette", name));
    return it->second;
}

}  // namespace bake
