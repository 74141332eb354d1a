#include "bake/ThumbnailRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace bake {

namespace {
constexpr int kSamples = 3;       // per pixel along each axis, for smooth edges
constexpr float kMargin = 0.07f;  // of the square, left clear on every side
// The street by day, toned down so that a tile's brightest face is its own colour: a warm sun from over the
// viewer's left shoulder, a blue sky from above and a soft fill, with a pale rim on the edges.
const glm::vec3 kToSun = glm::normalize(glm::vec3(-0.45f, 0.7f, 0.55f));  // in view space, towards the viewer
const glm::vec3 kSunColor{0.52f, 0.47f, 0.38f};
const glm::vec3 kSkyLight{0.2f, 0.24f, 0.3f};
const glm::vec3 kAmbient{0.42f, 0.41f, 0.4f};
const glm::vec3 kRim{0.9f, 0.93f, 1.0f};
constexpr float kRimStrength = 0.35f;

float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

glm::vec3 Shade(const glm::vec3& color, const glm::vec3& normal) {
    const float sun = std::max(glm::dot(normal, kToSun), 0.0f);
    const float sky = 0.55f + 0.45f * normal.y;
    const float rim = std::pow(1.0f - std::max(normal.z, 0.0f), 3.0f) * kRimStrength;
    const glm::vec3 light = kAmbient + kSkyLight * sky + kSunColor * sun;
    return glm::clamp(color * light + kRim * rim, 0.0f, 1.0f);
}
}  // namespace

void ThumbnailRenderer::Add(const ShapeMesh& mesh, const glm::mat4& transform) {
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto& positions = mesh.Positions();
    const auto& indices = mesh.Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle triangle;
        for (int corner = 0; corner < 3; ++corner) {
            triangle.corners[corner] = glm::vec3(transform * glm::vec4(positions[indices[i + corner]], 1));
        }
        triangle.normal = glm::normalize(normals * mesh.Normals()[indices[i]]);
        triangle.color = mesh.Colors()[indices[i]];
        m_Triangles.push_back(triangle);
    }
}

std::vector<uint8_t> ThumbnailRenderer::Render(int size, const View& view) const {
    // The camera stands in front (+z) looking back at the item, so the item's own left is on the picture's right.
    const glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(view.turn), glm::vec3(0, 1, 0));
    const glm::mat4 rotation = glm::rotate(glm::mat4(1), glm::radians(view.tilt), glm::vec3(1, 0, 0)) * turn;
    const glm::mat3 turnNormals(rotation);

    struct Placed {
        glm::vec3 corners[3];  // x right and y up on the picture, z towards the camera
        glm::vec3 color;
        float alpha;
    };
    std::vector<Placed> placed;
    placed.reserve(m_Triangles.size());
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Triangle& triangle : m_Triangles) {
        const glm::vec3 normal = turnNormals * triangle.normal;
        if (normal.z <= 0) continue;  // faces away from the camera
        Placed face;
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3 p = glm::vec3(rotation * glm::vec4(triangle.corners[corner], 1));
            face.corners[corner] = glm::vec3(-p.x, p.y, p.z);
            low = glm::min(low, glm::vec2(face.corners[corner]));
            high = glm::max(high, glm::vec2(face.corners[corner]));
        }
        face.color = Shade(glm::vec3(triangle.color), glm::vec3(-normal.x, normal.y, normal.z));
        face.alpha = triangle.color.w;
        placed.push_back(face);
    }

    const int samples = size * kSamples;
    std::vector<glm::vec4> colors(static_cast<size_t>(samples) * samples, glm::vec4(0));
    std::vector<float> depths(colors.size(), std::numeric_limits<float>::lowest());
    if (!placed.empty()) {
        // Fit the larger side into the square, centred both ways.
        const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-4f));
        const auto side = static_cast<float>(samples);
        const float scale = side * (1 - 2 * kMargin) / std::max(extent.x, extent.y);
        const glm::vec2 centre = (low + high) * 0.5f;
        auto toPixels = [&](const glm::vec3& p) {
            return glm::vec2((p.x - centre.x) * scale + side * 0.5f, side * 0.5f - (p.y - centre.y) * scale);
        };
        for (const Placed& face : placed) {
            const glm::vec2 a = toPixels(face.corners[0]);
            glm::vec2 b = toPixels(face.corners[1]);
            glm::vec2 c = toPixels(face.corners[2]);
            float zb = face.corners[1].z;
            float zc = face.corners[2].z;
            float area = Edge(a, b, c);
            if (std::abs(area) < 1e-6f) continue;
            if (area < 0) {
                std::swap(b, c);
                std::swap(zb, zc);
                area = -area;
            }
            const float za = face.corners[0].z;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(samples - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(samples - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float wa = Edge(b, c, p);
                    const float wb = Edge(c, a, p);
                    const float wc = Edge(a, b, p);
                    if (wa < 0 || wb < 0 || wc < 0) continue;
                    const float depth = (wa * za + wb * zb + wc * zc) / area;
                    const size_t at = static_cast<size_t>(y) * samples + x;
                    if (depth <= depths[at]) continue;
                    depths[at] = depth;
                    colors[at] = glm::vec4(face.color, face.alpha);
                }
            }
        }
    }

    // Average each pixel's samples, weighting colour by coverage so that edges fade into the clear backdrop.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 color(0);
            float alpha = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec4& sample = colors[static_cast<size_t>(y * kSamples + sy) * samples +
                                                     static_cast<size_t>(x) * kSamples + sx];
                    color += glm::vec3(sample) * sample.w;
                    alpha += sample.w;
                }
            }
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            const glm::vec3 straight = alpha > 0 ? color / alpha : glm::vec3(0);
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = static_cast<uint8_t>(std::lround(straight[channel] * 255));
            }
            pixel[3] = static_cast<uint8_t>(std::lround(alpha / (kSamples * kSamples) * 255));
        }
    }
    return rgba;
}

}  // namespace bake
