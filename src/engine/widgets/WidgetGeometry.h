#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Image;

/// One corner of a drawn quad: a position (in the widget's or the panel's space), a uv and a colour.
struct WidgetVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::vec4 colour{1};
};

/// What a widget draws, in its own space: quads of four vertices (bottom-left, top-left, top-right,
/// bottom-right), in runs that share an image.
class WidgetGeometry {
public:
    struct Run {
        const Image* image = nullptr;
        uint32_t first = 0;  ///< first vertex
        uint32_t count = 0;  ///< vertices, four per quad
    };

    void Clear() {
        m_Vertices.clear();
        m_Runs.clear();
    }
    /// Clears and hands the storage back, for a widget that stops drawing.
    void Release() {
        std::vector<WidgetVertex>().swap(m_Vertices);
        std::vector<Run>().swap(m_Runs);
    }
    bool IsEmpty() const { return m_Vertices.empty(); }
    /// Later quads use this image (an empty image draws plain colour).
    void UseImage(const Image* image) {
        if (!m_Runs.empty() && m_Runs.back().image == image) return;
        if (!m_Runs.empty() && m_Runs.back().count == 0) {
            m_Runs.back().image = image;
            return;
        }
        m_Runs.push_back({image, static_cast<uint32_t>(m_Vertices.size()), 0});
    }
    /// A quad from two corners and two uv corners: `min` is bottom-left; `uvMin` is the uv at bottom-left.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& colour) {
        AddQuad(
            {glm::vec3(min, 0), {uvMin.x, uvMin.y}, colour}, {glm::vec3(min.x, max.y, 0), {uvMin.x, uvMax.y}, colour},
            {glm::vec3(max, 0), {uvMax.x, uvMax.y}, colour}, {glm::vec3(max.x, min.y, 0), {uvMax.x, uvMin.y}, colour});
    }
    void AddQuad(const WidgetVertex& bottomLeft, const WidgetVertex& topLeft, const WidgetVertex& topRight,
                 const WidgetVertex& bottomRight) {
        if (m_Runs.empty()) UseImage(nullptr);
        m_Vertices.push_back(bottomLeft);
        m_Vertices.push_back(topLeft);
        m_Vertices.push_back(topRight);
        m_Vertices.push_back(bottomRight);
        m_Runs.back().count += 4;
    }

    const std::vector<WidgetVertex>& Vertices() const { return m_Vertices; }
    std::vector<WidgetVertex>& MutableVertices() { return m_Vertices; }
    const std::vector<Run>& Runs() const { return m_Runs; }
    size_t QuadCount() const { return m_Vertices.size() / 4; }

private:
    std::vector<WidgetVertex> m_Vertices;
    std::vector<Run> m_Runs;
};

}  // namespace engine
