#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/widgets/WidgetGeometry.h"

namespace engine {

class Panel;
class Image;

/// One draw call of the screen: a run of a panel's quads with one image, the matrix from the panel's space to the
/// screen's (units, origin in the middle, y up), and the clip rectangle in screen units.
struct WidgetDrawCall {
    const Panel* panel = nullptr;
    const Image* image = nullptr;
    const WidgetVertex* vertices = nullptr;
    uint32_t vertexCount = 0;  ///< four per quad: bottom-left, top-left, top-right, bottom-right
    glm::mat4 panelToScreen{1};
    bool clipped = false;
    glm::vec4 clipRect{0};  ///< min x, min y, max x, max y
    glm::vec2 clipSoftness{0};
    int depth = 0;  ///< the panel's; calls come in drawing order already

    /// A vertex's position on the screen, in units.
    glm::vec2 ScreenPosition(uint32_t index) const {
        return glm::vec2(panelToScreen * glm::vec4(vertices[index].position, 1));
    }
};

/// Everything the widgets draw this frame, in order, built without a GL context.
class WidgetDrawList {
public:
    void Clear() { m_Calls.clear(); }
    void Add(const WidgetDrawCall& call) { m_Calls.push_back(call); }
    const std::vector<WidgetDrawCall>& Calls() const { return m_Calls; }
    size_t QuadCount() const;
    /// The screen's size in units and the window's in pixels, for the pass that draws it.
    glm::vec2 screenSize{1280, 720};
    glm::ivec2 windowPixels{1280, 720};

private:
    std::vector<WidgetDrawCall> m_Calls;
};

}  // namespace engine
