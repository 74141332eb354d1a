/*
 * Turns YAML text into JSON in two steps: Parse builds the yaml-cpp node tree, and ToJson walks it
 * recursively, giving each scalar a type from its tag or, when plain, from its spelling. Faults at
 * any depth are thrown as BakeError with the file and 1-based line, so a caller gets a complete
 * value or none. Parse does not look for repeated keys; ToJson does that for each mapping it
 * converts, and code that walks nodes itself has to call CheckKeys.
 */
#include "bake/Yaml.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <set>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace bake {

namespace {
// yaml-cpp gives an untagged plain scalar the tag "?" and a quoted one "!", which is how `3` and
// `"3"` are told apart once the quotes are gone.
constexpr std::string_view kPlainTag = "?";
constexpr std::string_view kQuotedTag = "!";
constexpr std::string_view kStringTag = "tag:yaml.org,2002:str";
constexpr std::string_view kIntTag = "tag:yaml.org,2002:int";
constexpr std::string_view kFloatTag = "tag:yaml.org,2002:float";
constexpr std::string_view kBoolTag = "tag:yaml.org,2002:bool";

// YAML 1.2's core schema; anything else plain is text.
const std::regex kDecimal("[-+]?[0-9]+");
const std::regex kOctal("0o[0-7]+");
const std::regex kHex("0x[0-9a-fA-F]+");
// Also matches bare digits such as `3`, so an untagged scalar must be tested with IsWhole first or
// it would become a double.
const std::regex kFloat(R"([-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?)");
const std::regex kInfinityOrNan(R"([-+]?\.(inf|Inf|INF)|\.(nan|NaN|NAN))");

std::optional<bool> ParseBool(const std::string& text) {
    if (text == "true" || text == "True" || text == "TRUE") return true;
    if (text == "false" || text == "False" || text == "FALSE") return false;
    return std::nullopt;
}

// Expects text that IsWhole accepted. The prefix is cut off because std::from_chars does not take
// one: `0x1F` is read as `1F` in base 16, giving 31, and `0o17` as `17` in base 8, giving 15.
engine::Json ParseWhole(const std::string& text, const Origin& origin) {
    int base = 10;
    std::string_view digits = text;
    if (std::regex_match(text, kHex)) {
        base = 16;
        digits.remove_prefix(2);
    } else if (std::regex_match(text, kOctal)) {
        base = 8;
        digits.remove_prefix(2);
    }
    // std::from_chars accepts a leading minus but not a plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // A value outside int64_t, such as 9223372036854775808, stops the bake here instead of being
    // rounded to a double.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        throw BakeError(origin, fmt::format("{} does not fit a 64-bit whole number", text));
    }
    return value;
}

engine::Json ParseDouble(const std::string& text, const Origin& origin) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text like `1e999` matches the float pattern but is out of range for a double, so it is
    // refused here.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        throw BakeError(origin, fmt::format("{} is not a finite number", text));
    }
    return value;
}

bool IsWhole(const std::string& text) {
    return std::regex_match(text, kDecimal) || std::regex_match(text, kHex) || std::regex_match(text, kOctal);
}

// An explicit tag decides the type and the text must fit it: `!!int 2.5` is a fault, while
// `!!float 3` gives a double. Only untagged plain text goes through the guesses at the end, from
// the narrowest form to plain text.
engine::Json ScalarToJson(const YAML::Node& node, const Origin& origin) {
    const std::string& text = node.Scalar();
    const std::string& tag = node.Tag();
    if (tag == kQuotedTag || tag == kStringTag) return text;
    if (tag == kIntTag) {
        if (!IsWhole(text)) throw BakeError(origin, fmt::format("\"{}\" is not a whole number", text));
        return ParseWhole(text, origin);
    }
    if (tag == kFloatTag) {
        if (!IsWhole(text) && !std::regex_match(text, kFloat)) {
            throw BakeError(origin, fmt::format("\"{}\" is not a number", text));
        }
        return ParseDouble(text, origin);
    }
    if (tag == kBoolTag) {
        if (auto value = ParseBool(text)) return *value;
        throw BakeError(origin, fmt::format("\"{}\" is not true or false", text));
    }
    if (tag != kPlainTag) throw BakeError(origin, fmt::format("unknown tag \"{}\"", tag));
    if (auto value = ParseBool(text)) return *value;
    if (IsWhole(text)) return ParseWhole(text, origin);
    if (std::regex_match(text, kFloat)) return ParseDouble(text, origin);
    // JSON has no infinity or NaN, and letting `.inf` fall through would silently turn a number
    // into text.
    if (std::regex_match(text, kInfinityOrNan)) {
        throw BakeError(origin, fmt::format("{} cannot be stored; quote it to mean the text", text));
    }
    return text;
}
}  // namespace

YAML::Node Yaml::Parse(const std::string& text, const std::string& file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& error) {
        // yaml-cpp counts lines from 0, hence the added 1.
        throw BakeError({file, error.mark.line + 1}, error.msg);
    }
}

int Yaml::Line(const YAML::Node& node) {
    return node.Mark().line + 1;
}

std::string Yaml::Text(const YAML::Node& node, const std::string& file, std::string_view what) {
    if (!node.IsScalar()) throw BakeError(At(node, file), fmt::format("{} must be text", what));
    return node.Scalar();
}

// Keys are compared by their text alone, so `1` and `"1"` count as the same key, as they would in
// a JSON object.
void Yaml::CheckKeys(const YAML::Node& map, const std::string& file) {
    std::set<std::string> seen;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const YAML::Node key = it->first;
        if (!key.IsScalar()) throw BakeError(At(key, file), "a key must be plain text");
        if (!seen.insert(key.Scalar()).second) {
            throw BakeError(At(key, file), fmt::format("the key \"{}\" is given twice", key.Scalar()));
        }
    }
}

engine::Json Yaml::ToJson(const YAML::Node& node, const std::string& file) {
    switch (node.Type()) {
        case YAML::NodeType::Undefined:
        case YAML::NodeType::Null:
            return engine::Json();
        case YAML::NodeType::Scalar:
            return ScalarToJson(node, At(node, file));
        case YAML::NodeType::Sequence: {
            engine::Json out = engine::Json::MakeArray();
            for (const YAML::Node& element : node) out.Push(ToJson(element, file));
            return out;
        }
        case YAML::NodeType::Map: {
            // Must come before the loop below, which reads every key with Scalar() and sets it by
            // name.
            CheckKeys(node, file);
            engine::Json out = engine::Json::MakeObject();
            for (auto it = node.begin(); it != node.end(); ++it) out.Set(it->first.Scalar(), ToJson(it->second, file));
            return out;
        }
    }
    return engine::Json();
}

}  // namespace bake
