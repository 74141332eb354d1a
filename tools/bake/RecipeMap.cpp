/*
 * Checks and converts the values of one YAML mapping, throwing a BakeError with file and line at
 * the first fault. The keyed getters go through `Optional`, which records the key, and then
 * convert the value; `Finish` compares that record with the keys present. It therefore has to come
 * after the last getter, or keys still to be read count as unknown.
 */
#include "bake/RecipeMap.h"

#include <cmath>

#include <fmt/format.h>

#include "bake/Yaml.h"
#include "engine/math/Quaternions.h"

namespace bake {

// A key written with no value gives a null node, which becomes an empty mapping here but keeps its
// line for later faults.
RecipeMap::RecipeMap(const YAML::Node& node, const std::string& file, std::string_view what)
    : m_Node(node), m_File(file), m_What(what), m_Line(node ? Yaml::Line(node) : 0) {
    if (!node || node.IsNull()) {
        m_Node = YAML::Node(YAML::NodeType::Map);
        return;
    }
    if (!node.IsMap()) throw BakeError(Yaml::At(node, file), fmt::format("{} must be a mapping", what));
    Yaml::CheckKeys(node, file);
}

Origin RecipeMap::At(std::string_view key) const {
    for (auto it = m_Node.begin(); it != m_Node.end(); ++it) {
        if (it->first.Scalar() == key) return Yaml::At(it->first, m_File);
    }
    return At();
}

// Leaves the key unrecorded, so one that is only tested here still fails in `Finish`.
bool RecipeMap::Has(std::string_view key) const {
    return static_cast<bool>(m_Node[std::string(key)]);
}

YAML::Node RecipeMap::Required(std::string_view key) {
    YAML::Node value = Optional(key);
    // An absent key has no line of its own, so the fault points at the mapping.
    if (!value) throw BakeError(At(), fmt::format("{} needs \"{}\"", m_What, key));
    return value;
}

YAML::Node RecipeMap::Optional(std::string_view key) {
    // Recorded even when absent, which does no harm because `Finish` walks only the keys that are
    // present.
    m_Read.emplace(key);
    const YAML::Node& node = m_Node;  // a const lookup adds nothing to the mapping
    return node[std::string(key)];
}

float RecipeMap::Number(std::string_view key, std::optional<float> fallback) {
    // Without a fallback the key is required. With one, only an absent key takes it; a malformed
    // value still throws.
    if (!fallback) return Number(Required(key), m_File, key);
    const YAML::Node value = Optional(key);
    return value ? Number(value, m_File, key) : *fallback;
}

std::string RecipeMap::Text(std::string_view key, std::optional<std::string> fallback) {
    if (!fallback) return Yaml::Text(Required(key), m_File, key);
    const YAML::Node value = Optional(key);
    return value ? Yaml::Text(value, m_File, key) : *fallback;
}

bool RecipeMap::Flag(std::string_view key, bool fallback) {
    const YAML::Node value = Optional(key);
    if (!value) return fallback;
    const engine::Json json = Yaml::ToJson(value, m_File);
    if (!json.IsBool()) throw BakeError(Yaml::At(value, m_File), fmt::format("{} must be true or false", key));
    return json.AsBool();
}

glm::vec3 RecipeMap::Vector(std::string_view key, glm::vec3 fallback, bool uniform) {
    const YAML::Node value = Optional(key);
    return value ? Vector(value, m_File, key, uniform) : fallback;
}

glm::quat RecipeMap::Rotation(std::string_view key) {
    return engine::Quaternions::Euler(Vector(key, glm::vec3(0)));
}

void RecipeMap::Finish() const {
    for (auto it = m_Node.begin(); it != m_Node.end(); ++it) {
        const std::string& key = it->first.Scalar();
        if (!m_Read.contains(key)) {
            throw BakeError(Yaml::At(it->first, m_File), fmt::format("unknown key \"{}\" in {}", key, m_What));
        }
    }
}

float RecipeMap::Number(const YAML::Node& node, const std::string& file, std::string_view what) {
    // A list or mapping is not converted at all: the empty Json in its place fails the number test
    // below.
    const engine::Json json = node.IsScalar() ? Yaml::ToJson(node, file) : engine::Json();
    if (!json.IsNumber()) throw BakeError(Yaml::At(node, file), fmt::format("{} must be a number", what));
    const auto value = static_cast<float>(json.AsDouble());
    // 1e39 fits a double but not a float, so finiteness is tested after the narrowing.
    if (!std::isfinite(value)) throw BakeError(Yaml::At(node, file), fmt::format("{} is out of range", what));
    return value;
}

glm::vec3 RecipeMap::Vector(const YAML::Node& node, const std::string& file, std::string_view what, bool uniform) {
    // With `uniform`, a lone 2 gives (2, 2, 2); without it, a lone number falls through to the
    // error below.
    if (uniform && node.IsScalar()) return glm::vec3(Number(node, file, what));
    if (!node.IsSequence() || node.size() != 3) {
        throw BakeError(Yaml::At(node, file),
                        fmt::format("{} must be three numbers{}", what, uniform ? ", or one for all three" : ""));
    }
    return {Number(node[0], file, what), Number(node[1], file, what), Number(node[2], file, what)};
}

glm::vec2 RecipeMap::Point(const YAML::Node& node, const std::string& file, std::string_view what) {
    if (!node.IsSequence() || node.size() != 2) {
        throw BakeError(Yaml::At(node, file), fmt::format("{} must be two numbers", what));
    }
    return {Number(node[0], file, what), Number(node[1], file, what)};
}

}  // namespace bake
