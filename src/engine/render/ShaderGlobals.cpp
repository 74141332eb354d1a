/*
 * Searches a flat list of pairs from the front; Set overwrites a match before it would append, so
 * an id appears at most once.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {

void ShaderGlobals::Set(PropertyId id, const glm::vec4& value) {
    for (auto& [key, stored] : m_Values) {
        if (key == id) {
            stored = value;
            return;
        }
    }
    m_Values.emplace_back(id, value);
}

glm::vec4 ShaderGlobals::Get(PropertyId id) const {
    for (const auto& [key, stored] : m_Values) {
        if (key == id) return stored;
    }
    // A stored zero looks the same; Has tells them apart.
    return glm::vec4(0);
}

bool ShaderGlobals::Has(PropertyId id) const {
    for (const auto& [key, stored] : m_Values) {
        if (key == id) return true;
    }
    return false;
}

}  // namespace engine
