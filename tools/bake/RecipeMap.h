#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/BakeError.h"

namespace bake {

/// One mapping of a recipe (a model, a clip, a sound), read key by key. Every key must be asked for: `Finish`
/// stops at the first that was not, so a misspelt key is a fault and never a silent default.
class RecipeMap {
public:
    /// Fails, naming `what`, when the node is not a mapping; an empty node reads as an empty mapping.
    RecipeMap(const YAML::Node& node, const std::string& file, std::string_view what);

    const std::string& File() const { return m_File; }
    Origin At() const { return {m_File, m_Line}; }
    /// The line of a key, or of the mapping when the key is absent.
    Origin At(std::string_view key) const;

    bool Has(std::string_view key) const;
    /// The value of a key that must be there.
    YAML::Node Required(std::string_view key);
    /// The value of a key, or an undefined node.
    YAML::Node Optional(std::string_view key);

    float Number(std::string_view key, std::optional<float> fallback = std::nullopt);
    std::string Text(std::string_view key, std::optional<std::string> fallback = std::nullopt);
    bool Flag(std::string_view key, bool fallback);
    /// Three numbers; one number stands for all three when `uniform` is set (a scale).
    glm::vec3 Vector(std::string_view key, glm::vec3 fallback, bool uniform = false);
    /// Euler angles in degrees, applied z, then x, then y.
    glm::quat Rotation(std::string_view key);

    /// Stops at the first key that nothing read.
    void Finish() const;

    /// The node read as a finite number.
    static float Number(const YAML::Node& node, const std::string& file, std::string_view what);
    static glm::vec3 Vector(const YAML::Node& node, const std::string& file, std::string_view what,
                            bool uniform = false);
    static glm::vec2 Point(const YAML::Node& node, const std::string& file, std::string_view what);

private:
    YAML::Node m_Node;
    std::string m_File;
    std::string m_What;
    int m_Line = 0;
    std::set<std::string, std::less<>> m_Read;
};

}  // namespace bake
