#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/ImageEffect.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class SkinnedMeshRenderer;

/// The fog, bend and light that one camera's view is drawn with, taken from the settings and shader globals.
struct ViewLighting {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0};
    float fogDensity = 0;
    float fogStart = 0;
    float fogEnd = 1;
    /// The second, far layer of haze: colour, how opaque it gets, and where it starts and is full.
    bool fog2 = false;
    glm::vec4 fog2Color{0};
    float fog2Density = 0;
    float fog2Start = 0;
    float fog2End = 1;
    /// Metres of curve at the bend distance, sideways and up; and the flat directions they follow.
    glm::vec2 bend{0};
    glm::vec3 bendForward{0, 0, 1};
    glm::vec3 bendRight{1, 0, 0};
    glm::vec4 ambient{0};
    glm::vec3 sunDirection{0, -1, 0};
    glm::vec4 sunColor{1};
    glm::vec4 skyLight{0};
    float groundDarkening = 1;
    glm::vec4 skyTop{0}, skyHorizon{0}, skyBottom{0};
    const Material* skybox = nullptr;
};

/// Everything one camera needs drawn, in camera-relative coordinates: the camera sits at the origin and the view
/// matrix only turns, so large world positions never reach the graphics card.
struct CameraView {
    const Camera* camera = nullptr;
    glm::vec3 position{0};
    /// World directions relative to the camera, to eye space.
    glm::mat4 view{1};
    glm::mat4 projection{1};
    /// Pixels of the target: x, y, width, height.
    glm::vec4 viewport{0, 0, 1, 1};
    RenderTexture* target = nullptr;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    glm::vec4 background{0};
    ViewLighting lighting;
    std::vector<PostPass> passes;
};

/// One renderer's submesh as one camera sees it.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// Set for skinned renderers: the back end draws its posed vertices.
    const SkinnedMeshRenderer* skin = nullptr;
    uint32_t subMesh = 0;
    /// Along the camera's forward, in metres.
    float depth = 0;
    /// Model to camera-relative world space.
    glm::mat4 model{1};
};

/// Items that draw with one call: the same mesh, submesh and material, instanced.
struct DrawBatch {
    uint32_t first = 0;  ///< into the sorted items and instance matrices
    uint32_t count = 0;
};

/// One camera's draw list for one frame: built without any graphics call, then run by the back end. Storage is kept
/// between frames, so a steady frame allocates nothing.
class DrawList {
public:
    /// Queues above this draw back to front, with blending; those below front to back, batched.
    static constexpr int kSortBackToFrontAbove = 2500;

    void Reset();
    void Add(const DrawItem& item, int queue);
    /// Sorts by queue, then material and mesh (or back to front), and groups repeats into instanced batches.
    void Finish();

    CameraView& View() { return m_View; }
    const CameraView& View() const { return m_View; }
    /// In drawing order, after Finish.
    const DrawItem& Sorted(size_t i) const { return m_Items[m_Order[i].second]; }
    size_t ItemCount() const { return m_Items.size(); }
    const std::vector<DrawBatch>& Batches() const { return m_Batches; }
    /// Per sorted item, its model matrix: the instance data of the batches.
    const std::vector<glm::mat4>& InstanceMatrices() const { return m_Instances; }
    /// Calls and triangles of the scene part (batches), without sky and passes.
    int DrawCalls() const { return static_cast<int>(m_Batches.size()); }
    int64_t Triangles() const { return m_Triangles; }

private:
    static uint64_t SortKey(const DrawItem& item, int queue);

    CameraView m_View;
    std::vector<DrawItem> m_Items;
    std::vector<std::pair<uint64_t, uint32_t>> m_Order;
    std::vector<DrawBatch> m_Batches;
    std::vector<glm::mat4> m_Instances;
    int64_t m_Triangles = 0;
};

}  // namespace engine
