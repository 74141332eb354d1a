#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"

namespace engine {

/// The shader globals of one world: a few dozen values by property number. Floats sit in x.
class ShaderGlobals {
public:
    void Set(PropertyId id, const glm::vec4& value);
    /// Zero for a global never set.
    glm::vec4 Get(PropertyId id) const;
    bool Has(PropertyId id) const;

private:
    std::vector<std::pair<PropertyId, glm::vec4>> m_Values;
};

}  // namespace engine
