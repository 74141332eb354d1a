#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/BakeError.h"
#include "engine/json/Json.h"

namespace bake {

/// Where each value inside a component's fields was written: ".m_Speed", ".m_Path[2].m_Height" -> origin.
using FieldPlaces = std::vector<std::pair<std::string, Origin>>;

/// A component as the files give it. References inside `fields` are {"$ref": key} until the file is written.
struct ComponentNode {
    std::string type;
    std::string label;  ///< after '#' in the file: tells two components of one type apart
    std::optional<bool> enabled;
    engine::Json fields = engine::Json::MakeObject();
    FieldPlaces places;
    Origin origin;
    uint64_t key = 0;  ///< unique in the whole bake, so that references survive copying
};

/// An object as the files give it, with its bases applied.
struct ObjectNode {
    std::string name;
    Origin origin;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int64_t> layer;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
    uint64_t key = 0;
};

/// An object file (scene, template, screen, particle effect) with its bases applied and its references resolved.
struct ObjectFile {
    std::string path;
    std::vector<ObjectNode> roots;
    std::vector<std::string> dependencies;  ///< the files it reads directly: bases, instanced and named templates
};

}  // namespace bake
