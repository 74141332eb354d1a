#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A debug line in world space.
struct GizmoLine {
    glm::vec3 from{0};
    glm::vec3 to{0};
    glm::vec4 color{1};
};

/// Debug drawing for one frame: lines collect from the start of a frame and stay readable after it. They are shown
/// only while the render system's gizmo display is on.
class Gizmos {
public:
    static void SetColor(const glm::vec4& color);
    static glm::vec4 GetColor();
    static void DrawLine(const glm::vec3& from, const glm::vec3& to);
    static void DrawRay(const glm::vec3& from, const glm::vec3& direction);
    /// The twelve edges of an axis-aligned box.
    static void DrawWireCube(const glm::vec3& center, const glm::vec3& size);
    /// Three great circles.
    static void DrawWireSphere(const glm::vec3& center, float radius);
    /// The lines of the current frame so far.
    static const std::vector<GizmoLine>& GetLines();
};

}  // namespace engine
