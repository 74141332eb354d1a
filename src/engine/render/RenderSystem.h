#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Gizmos.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;
class GlBackend;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class WorldBendController;
struct ScreenBatch;

/// What one frame drew (or would have drawn, without a graphics context).
struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int cameras = 0;
    int visibleRenderers = 0;
};

/// The drawing of one world. Each frame it builds a draw list per camera with no graphics call (culling that
/// allows for the world bend, sorting, instancing, camera-relative matrices), then hands the lists to the GL back
/// end when a context is attached. Nothing that the game can read depends on whether one is.
class RenderSystem final : public WorldSystem {
public:
    static constexpr glm::vec2 kDefaultScreenSize{1280, 720};
    /// What the screen holds before any camera draws.
    static constexpr glm::vec4 kScreenClear{0, 0, 0, 1};

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    /// The current world's render system; throws when the world has none.
    static RenderSystem& Get();
    /// The same, or null.
    static RenderSystem* Find();

    void BeforeFrame() override;
    void Render() override;
    int Order() const override { return 100; }

    /// Starts drawing for real into the GL ES 3 context current on this thread; the default framebuffer is
    /// `width` by `height`. False, with a clear message in the log, when the context cannot be used.
    bool AttachGraphics(int width, int height);
    void DetachGraphics();
    bool HasGraphics() const { return m_Backend != nullptr; }
    /// Stops drawing but keeps the back end and all that it sent to the graphics card, for a caller that draws
    /// into the same context now and then: frames run as without graphics until ResumeDrawing.
    void PauseDrawing();
    void ResumeDrawing();
    /// The size of the screen in pixels; follows the window.
    void SetScreenSize(int width, int height);
    glm::vec2 GetScreenSize() const { return m_ScreenSize; }

    RenderSettings& Settings() { return m_Settings; }
    QualitySettings& Quality() { return m_Quality; }
    ShaderGlobals& Globals() { return m_Globals; }
    const ShaderGlobals& Globals() const { return m_Globals; }

    /// Enabled cameras, in the order they draw.
    const std::vector<Camera*>& GetCameras();
    /// Where the interface on a layer is drawn among the cameras: the index of the enabled interface camera that
    /// takes it, or the number of cameras when none does (it is then drawn over all of them).
    int InterfacePlace(int layer);
    /// The lists of the last frame, one per camera that drew, in drawing order.
    const std::vector<DrawList>& GetDrawLists() const { return m_Lists; }
    size_t GetDrawListCount() const { return m_ListCount; }
    const FrameStats& GetLastFrameStats() const { return m_Stats; }
    /// The samples per pixel with which the screen was last drawn: 0 without multisampling or a context.
    int GetScreenSamples() const;

    /// A batch for this frame's screen pass; it must stay alive until the frame has been drawn. The interface camera
    /// whose mask holds its layer draws it; with none, it goes over every camera.
    void AddScreenBatch(const ScreenBatch& batch);
    const std::vector<const ScreenBatch*>& GetScreenBatches() const { return m_ScreenBatches; }

    /// Draws one submesh for this frame alone, for every camera whose mask holds `layer`, culled and sorted as a
    /// renderer's would be; a null material draws with the default one. Mesh and material are held until then.
    void DrawMesh(std::shared_ptr<const Mesh> mesh, uint32_t subMesh, const glm::mat4& matrix,
                  std::shared_ptr<const Material> material, int layer = 0);
    /// Covers the screen with a material for this frame, under every other screen batch: its main texture (with
    /// the material's scale and offset) stretched from corner to corner, tinted by its colour, in its blend.
    void DrawScreenQuad(const Material& material);

    /// Whether gizmo lines are drawn over the cameras (they are always collected).
    void SetGizmosVisible(bool visible) { m_GizmosVisible = visible; }
    bool AreGizmosVisible() const { return m_GizmosVisible; }

    /// Draws one camera now, out of the frame (a capture, a thumbnail, a composed texture).
    void RenderCamera(Camera& camera);
    /// Brings a render texture's texels back from the graphics card; without a context they stay as they are.
    void ReadBack(RenderTexture& texture);
    /// Pixels of the last frame on the screen, opaque. Without a context, the screen at its size in the clear
    /// colour of the last camera that cleared it (black when none did), as a render texture is.
    std::shared_ptr<Texture> CaptureScreen();
    void WarmupShaders();

    std::shared_ptr<RenderTexture> TakeTemporary(int width, int height, int depthBits);
    void GiveBackTemporary(const std::shared_ptr<RenderTexture>& texture);

    /// Builds one camera's list into `list`: what a frame does for each camera.
    void BuildDrawList(Camera& camera, DrawList& list);

    /// World directions relative to the camera's position, to eye space.
    static glm::mat4 RelativeView(const Camera& camera);

    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(WorldBendController& controller);
    void Unregister(WorldBendController& controller);

private:
    friend class Gizmos;

    /// A mesh drawn for one frame without a renderer.
    struct QueuedMesh {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Material> material;
        glm::mat4 matrix{1};
        uint32_t subMesh = 0;
        int layer = 0;
    };

    void PrepareLighting(ViewLighting& lighting, const Camera& camera) const;
    void CullInto(const Camera& camera, const glm::mat4& cullMatrix, const ViewLighting& lighting);
    void AddItems(Renderer& renderer, DrawList& list, const glm::vec3& origin, const glm::vec3& forward);
    /// A renderer whose material has the "Sky" shader is the view's sky: its texture over the whole view, or the
    /// dome in its "_SkyTop", "_SkyHorizon" and "_SkyBottom" colours, behind everything and without fog or bend.
    static void PaintSky(const Material& material, CameraView& view);
    void AddQueuedMeshes(const Camera& camera, const glm::mat4& cullMatrix, DrawList& list);
    void Execute(const DrawList& list);
    void CountList(const DrawList& list);
    /// Whether a camera of this frame paints the whole screen: one that draws to it and clears to a colour or sky.
    bool AnyCameraClearsTheScreen() const;
    /// Takes this frame's batches of an interface camera's layers that no earlier one took, into `group`.
    void TakeInterfaceBatches(const Camera& camera, std::vector<const ScreenBatch*>& group);
    /// The index in the snapshot of the last camera that draws renderers to the screen, or -1.
    int LastSceneCamera() const;
    /// A cleared group for interface drawn over the finished picture, after those of this frame so far.
    std::vector<const ScreenBatch*>& NextOverScreenGroup();

    World& m_World;
    RenderSettings m_Settings;
    QualitySettings m_Quality;
    ShaderGlobals m_Globals;
    glm::vec2 m_ScreenSize = kDefaultScreenSize;
    glm::vec4 m_ScreenFill = kScreenClear;  // without a context: what the screen's last clear left
    std::unique_ptr<GlBackend> m_Backend;
    std::unique_ptr<GlBackend> m_PausedBackend;  // kept while drawing pauses

    std::vector<Renderer*> m_Renderers;
    std::vector<Camera*> m_Cameras;
    std::vector<Camera*> m_CameraSnapshot;
    uint64_t m_CameraOrder = 0;
    std::vector<WorldBendController*> m_BendControllers;

    std::vector<DrawList> m_Lists;
    size_t m_ListCount = 0;
    DrawList m_ManualList;
    std::vector<Renderer*> m_Visible;
    FrameStats m_Stats;
    int m_Frame = 0;

    std::vector<const ScreenBatch*> m_ScreenBatches;
    std::vector<uint8_t> m_BatchTaken;  // by index into m_ScreenBatches: an interface camera drew it
    std::vector<const ScreenBatch*> m_InterfaceGroup;
    // Interface drawn over the finished picture, in camera order; each group stays in its batches' depth order.
    std::vector<std::vector<const ScreenBatch*>> m_OverScreen;
    size_t m_OverScreenCount = 0;
    std::vector<QueuedMesh> m_QueuedMeshes;
    std::shared_ptr<const Material> m_DefaultMaterial;
    // Storage of the screen quads, kept between frames; the first m_ScreenQuadCount are this frame's.
    std::vector<std::unique_ptr<ScreenBatch>> m_ScreenQuads;
    size_t m_ScreenQuadCount = 0;
    std::vector<GizmoLine> m_GizmoLines;
    glm::vec4 m_GizmoColor{1};
    bool m_GizmosVisible = false;

    std::vector<std::shared_ptr<RenderTexture>> m_FreeTemporaries;
};

}  // namespace engine
