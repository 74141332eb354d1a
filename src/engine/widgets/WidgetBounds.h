#pragma once
#include <glm/glm.hpp>

namespace engine {

/// Lowest and highest corner of a box; empty until a point is added.
struct WidgetBounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    bool valid = false;

    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    void Encapsulate(const glm::vec3& point) {
        if (!valid) {
            min = max = point;
            valid = true;
            return;
        }
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

}  // namespace engine
