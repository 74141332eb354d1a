/*
 * Turns a world's registered cameras, renderers, queued meshes and screen batches into one draw
 * list per camera, then runs each list on the GL back end or, without one, reduces it to a fill
 * colour. Render drives the frame: bend globals first, then a snapshot of the cameras, then
 * BuildDrawList, CountList and Execute for one camera before the next is begun. Within a list the
 * lighting comes before culling, which needs its bend, and the hooks come before the final
 * matrices. The steps share m_Visible, which each camera overwrites. Batches and queued meshes
 * gather until the end of Render, which drops them.
 */
#include "engine/render/RenderSystem.h"

#include "engine/platform/PlatformServices.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/math/Matrices.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldBendController.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The lambda runs during static initialisation for its side effect; nothing reads the constant,
// hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<RenderSystem>(world); });
    return true;
}();

// A bend direction shorter than this has none: the bend then runs along z.
constexpr float kShortestBendForward = 1e-4f;

/// Calls OnPreCull or OnWillRenderObject on the components of one object that override it. By index and through a
/// Ref: a hook may add or remove components, or destroy the object at once.
void SendHook(SceneObject& target, Hook hook) {
    // Most drawn objects have no such hook: find that out without the guarded walk.
    const auto& components = target.GetComponents();
    if (std::none_of(components.begin(), components.end(),
                     [hook](const auto& component) { return component->GetType().HasHook(hook); })) {
        return;
    }
    const Ref<SceneObject> object(&target);
    // The Ref is tested before the components are read, so a hook that destroys the object ends
    // the walk, and the size is read anew on each turn.
    for (size_t i = 0; object && i < object->GetComponents().size(); ++i) {
        Component& component = *object->GetComponents()[i];
        // Tested at each turn, so a component that an earlier hook of this walk disabled is passed
        // over.
        if (!component.GetType().HasHook(hook) || !component.IsEnabled()) continue;
        if (hook == Hook::PreCull) {
            GuardedCall(component, "OnPreCull", [&] { component.OnPreCull(); });
        } else {
            GuardedCall(component, "OnWillRenderObject", [&] { component.OnWillRenderObject(); });
        }
    }
}

/// The six planes of a clip matrix, each as normal and offset, pointing inwards; near and far first, as along a
/// street most of what is culled lies behind the camera or beyond its far plane.
struct Frustum {
    struct Plane {
        glm::vec3 normal;
        float offset;
        glm::vec3 absNormal;  // how far a box's half sizes reach along the normal
    };
    std::array<Plane, 6> planes;

    explicit Frustum(const glm::mat4& clip) {
        // glm stores columns, so the transpose makes rows[i] the row that yields clip component i.
        // A point is inside when x, y and z lie between -w and w, so each plane is the w row plus
        // or minus another one: w + z >= 0 is the near plane.
        const glm::mat4 rows = glm::transpose(clip);
        const std::array<glm::vec4, 6> raw = {rows[3] + rows[2], rows[3] - rows[2], rows[3] + rows[0],
                                              rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]};
        for (size_t i = 0; i < raw.size(); ++i) {
            const glm::vec3 normal(raw[i]);
            // The planes stay unnormalised: Overlaps looks only at the sign of a sum, which
            // scaling normal, offset and absNormal together does not change.
            planes[i] = {normal, raw[i].w, glm::abs(normal)};
        }
    }

    // A box is out when even its corner farthest along a plane's normal lies behind that plane.
    // With normal (0, 0, 1), offset -5, a centre at z = 3 and a half size of 1, the sum is 3 - 5 +
    // 1 = -1: out. A box near a frustum edge may be kept although it is outside, since no single
    // plane rejects it; that costs a draw but loses nothing visible.
    bool Overlaps(const glm::vec3& center, const glm::vec3& extents) const {
        for (const Plane& plane : planes) {
            if (glm::dot(plane.normal, center) + plane.offset + glm::dot(plane.absNormal, extents) < 0) return false;
        }
        return true;
    }
};

/// Whether a camera's mask holds a layer; layers outside 0..31 are in no mask.
bool InMask(uint32_t mask, int layer) {
    // The range is tested before the shift, because shifting a 32-bit value by a negative count or
    // by 32 and more is undefined. Mask 5 holds layers 0 and 2: 5 >> 2 is 1, while 5 >> 1 is 2,
    // whose lowest bit is clear.
    return layer >= 0 && layer <= 31 && ((mask >> layer) & 1u);
}

/// What one camera sees, allowing for the world bend. Boxes are tested relative to the camera's position.
class CullVolume {
public:
    // The matrix must be camera-relative, as Sees subtracts the origin from a box before testing
    // it. The bend is the shift at kBendDistance ahead and grows with the square of the distance,
    // so dividing by the squared distance gives a factor for any point: halfway there, the shift
    // is a quarter of the bend.
    CullVolume(const glm::mat4& cullMatrix, const glm::vec3& origin, const ViewLighting& lighting)
        : m_Frustum(cullMatrix),
          m_Origin(origin),
          m_Forward(lighting.bendForward),
          m_AbsForward(glm::abs(lighting.bendForward)),
          m_Right(lighting.bendRight),
          m_BendPerSquareMetre(lighting.bend /
                               (WorldBendController::kBendDistance * WorldBendController::kBendDistance)),
          m_Bent(lighting.bend != glm::vec2(0)) {}

    bool Sees(glm::vec3 center, glm::vec3 extents) const {
        center -= m_Origin;
        if (m_Bent) {
            // The bend grows steadily with the distance ahead, so the box moved by the bend at its near and far
            // ends holds every bent point of it.
            const float middle = glm::dot(center, m_Forward);
            const float reach = glm::dot(extents, m_AbsForward);
            // Nothing behind the camera bends. Without the clamp, squaring would lose the sign and
            // shift what lies behind as if it lay ahead.
            const float nearAhead = std::max(middle - reach, 0.0f);
            const float farAhead = std::max(middle + reach, 0.0f);
            const glm::vec2 nearShift = m_BendPerSquareMetre * (nearAhead * nearAhead);
            const glm::vec2 farShift = m_BendPerSquareMetre * (farAhead * farAhead);
            const glm::vec3 a = m_Right * nearShift.x + glm::vec3(0, nearShift.y, 0);
            const glm::vec3 b = m_Right * farShift.x + glm::vec3(0, farShift.y, 0);
            // The centre moves by the mean of the two shifts and the half sizes grow by half their
            // difference. A box from y = 0 to 2 with upward shifts of 1 and 4 gets centre 1 + 2.5
            // = 3.5 and half size 1 + 1.5 = 2.5, so it spans 1 to 6: its bottom moved by the
            // smaller shift, its top by the larger.
            center += (a + b) * 0.5f;
            extents += glm::abs(b - a) * 0.5f;
        }
        return m_Frustum.Overlaps(center, extents);
    }

private:
    Frustum m_Frustum;
    glm::vec3 m_Origin;
    glm::vec3 m_Forward, m_AbsForward, m_Right;  // the flat directions that the bend follows
    glm::vec2 m_BendPerSquareMetre;              // sideways and up
    bool m_Bent;
};

// Names become ids once, at start-up, so the lookups made for each camera need no strings. The
// three sky ids are read from a sky material, the others from m_Globals.
const PropertyId kSkyTop = Shader::PropertyToId("_SkyTop");
const PropertyId kSkyHorizon = Shader::PropertyToId("_SkyHorizon");
const PropertyId kSkyBottom = Shader::PropertyToId("_SkyBottom");
const PropertyId kBendX = Shader::PropertyToId(WorldBendController::kBendX);
const PropertyId kBendY = Shader::PropertyToId(WorldBendController::kBendY);
const PropertyId kFogActive = Shader::PropertyToId(WorldBendController::kFogActive);
const PropertyId kFogColor = Shader::PropertyToId(WorldBendController::kFogColor);
const PropertyId kFogDensity = Shader::PropertyToId(WorldBendController::kFogDensity);
const PropertyId kFogStart = Shader::PropertyToId(WorldBendController::kFogStart);
const PropertyId kFogEnd = Shader::PropertyToId(WorldBendController::kFogEnd);
const PropertyId kFog2Color = Shader::PropertyToId("VCW_FOG2_COLOR");
const PropertyId kFog2Density = Shader::PropertyToId("VCW_FOG2_DENSITY");
const PropertyId kFog2Start = Shader::PropertyToId("VCW_FOG2_START");
const PropertyId kFog2End = Shader::PropertyToId("VCW_FOG2_END");

}  // namespace

RenderSystem::RenderSystem(World& world) : m_World(world) {}

RenderSystem::~RenderSystem() {
    // Renderers and cameras outlive the system only while the world tears down; they must not call back.
    for (Renderer* renderer : m_Renderers) renderer->m_SystemIndex = -1;
}

RenderSystem& RenderSystem::Get() {
    if (RenderSystem* system = Find()) return *system;
    throw std::logic_error("the current world has no render system");
}

// Null both when no world is current and when the current one has no such system; Get turns either
// case into an exception.
RenderSystem* RenderSystem::Find() {
    World* world = World::Current();
    return world ? world->GetSystem<RenderSystem>() : nullptr;
}

// Replaces whatever back end there was: the paused one goes before the new one is created, the
// active one when the result is assigned. After a failure m_Backend is null, so frames run without
// graphics, and the screen size is left as it was.
bool RenderSystem::AttachGraphics(int width, int height) {
    std::string error;
    m_PausedBackend.reset();
    m_Backend = GlBackend::Create(error);
    if (!m_Backend) {
        Log::Error("[Render] drawing is off: {}", error);
        return false;
    }
    GlBackend::DescribeDevice(m_World.GetPlatform().device);
    SetScreenSize(width, height);
    return true;
}

// The paused back end goes too, so a later ResumeDrawing finds nothing to restore and only
// AttachGraphics can start drawing again.
void RenderSystem::DetachGraphics() {
    m_Backend.reset();
    m_PausedBackend.reset();
}

void RenderSystem::PauseDrawing() {
    // The move leaves m_Backend null, which is what the graphics branches test. Without the check,
    // a second pause in a row would overwrite the kept back end with null and destroy it.
    if (m_Backend) m_PausedBackend = std::move(m_Backend);
}

void RenderSystem::ResumeDrawing() {
    // Without the check, a resume that follows no pause would replace a running back end with
    // null.
    if (m_PausedBackend) m_Backend = std::move(m_PausedBackend);
}

void RenderSystem::SetScreenSize(int width, int height) {
    // At least one pixel each way, so a window reported as 0 by 0 still gives CaptureScreen a
    // texture of 1 by 1.
    m_ScreenSize = {std::max(width, 1), std::max(height, 1)};
}

int RenderSystem::GetScreenSamples() const {
    return m_Backend ? m_Backend->SceneSamples() : 0;
}

void RenderSystem::WarmupShaders() {
    if (m_Backend) m_Backend->Warmup();
}

void RenderSystem::Register(Renderer& renderer) {
    // m_SystemIndex is both the mark of a registered renderer, -1 meaning none, and its place in
    // m_Renderers, which spares Unregister a search.
    if (renderer.m_SystemIndex >= 0) return;
    renderer.m_SystemIndex = static_cast<int>(m_Renderers.size());
    m_Renderers.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
    const int index = renderer.m_SystemIndex;
    // The slot must really hold this renderer: one that was not registered, or whose index belongs
    // to another system, is ignored.
    if (index < 0 || index >= static_cast<int>(m_Renderers.size()) || m_Renderers[index] != &renderer) return;
    // The last renderer fills the gap, which takes constant time but changes the order: removing A
    // from A, B, C leaves C, B, with C's index now 0. The removed renderer's own index is reset
    // only after this, because when it is itself the last one, the next line writes a valid index
    // back into it.
    m_Renderers[index] = m_Renderers.back();
    m_Renderers[index]->m_SystemIndex = index;
    m_Renderers.pop_back();
    renderer.m_SystemIndex = -1;
    // A renderer disabled by a hook during culling must not be drawn from a stale pointer.
    std::erase(m_Visible, &renderer);
}

void RenderSystem::Register(Camera& camera) {
    if (std::find(m_Cameras.begin(), m_Cameras.end(), &camera) != m_Cameras.end()) return;
    // Each registration takes a higher number, so a camera that is disabled and enabled again
    // moves behind the others of its depth.
    camera.m_Order = ++m_CameraOrder;
    m_Cameras.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
    std::erase(m_Cameras, &camera);
}

// The controller registered last sits at the back, and that is the one Render asks for its
// globals; when it leaves, the one registered before it takes over.
void RenderSystem::Register(WorldBendController& controller) {
    if (std::find(m_BendControllers.begin(), m_BendControllers.end(), &controller) == m_BendControllers.end()) {
        m_BendControllers.push_back(&controller);
    }
}

void RenderSystem::Unregister(WorldBendController& controller) {
    std::erase(m_BendControllers, &controller);
}

// The reference is to the live list, which registering changes, so a caller that runs hooks while
// walking it must copy it first, as Render does.
const std::vector<Camera*>& RenderSystem::GetCameras() {
    // Depth may change at any time. Ties go by the order of enabling, so a plain sort is stable enough and, unlike
    // a stable sort, allocates nothing.
    std::sort(m_Cameras.begin(), m_Cameras.end(), [](const Camera* a, const Camera* b) {
        return a->m_Depth != b->m_Depth ? a->m_Depth < b->m_Depth : a->m_Order < b->m_Order;
    });
    return m_Cameras;
}

// Uses the drawing order and the mask test of Render, so the first match is the camera that will
// take the layer's batches. If the second of three cameras is the only interface camera and its
// mask holds just layer 5, the answer is 1 for layer 5 and 3 for other layers. Cameras with a
// target texture do not count, as batches go to the screen.
int RenderSystem::InterfacePlace(int layer) {
    const std::vector<Camera*>& cameras = GetCameras();
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        if (camera.DrawsInterface() && !camera.GetTargetTexture() && camera.IsActiveAndEnabled() &&
            InMask(camera.GetCullingMask(), layer)) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(cameras.size());
}

void RenderSystem::AddScreenBatch(const ScreenBatch& batch) {
    m_ScreenBatches.push_back(&batch);
}

void RenderSystem::BeforeFrame() {
    // Cleared at the start of a frame and not at the end of Render, so the collected lines can
    // still be read after drawing.
    m_GizmoLines.clear();
}

void RenderSystem::PrepareLighting(ViewLighting& lighting, const Camera& camera) const {
    const RenderSettings& settings = m_Settings;
    // The flag is stored as a float, so a value above 0.5 means on. The globals then replace the
    // fog of the settings altogether, and the fog is linear whatever m_FogMode says.
    if (m_Globals.Get(kFogActive).x > 0.5f) {
        lighting.fog = true;
        lighting.fogMode = FogMode::Linear;
        lighting.fogColor = m_Globals.Get(kFogColor);
        lighting.fogDensity = m_Globals.Get(kFogDensity).x;
        lighting.fogStart = m_Globals.Get(kFogStart).x;
        lighting.fogEnd = m_Globals.Get(kFogEnd).x;
    } else {
        lighting.fog = settings.m_Fog;
        lighting.fogMode = settings.m_FogMode;
        lighting.fogColor = settings.m_FogColor;
        lighting.fogDensity = settings.m_FogDensity;
        lighting.fogStart = settings.m_FogStartDistance;
        lighting.fogEnd = settings.m_FogEndDistance;
    }
    // The second fog needs the first: with fog off, or a density that clamps to 0, fog2 stays
    // false.
    lighting.fog2Density = glm::clamp(m_Globals.Get(kFog2Density).x, 0.0f, 1.0f);
    lighting.fog2 = lighting.fog && lighting.fog2Density > 0;
    lighting.fog2Color = m_Globals.Get(kFog2Color);
    lighting.fog2Start = m_Globals.Get(kFog2Start).x;
    lighting.fog2End = m_Globals.Get(kFog2End).x;

    lighting.bend = {m_Globals.Get(kBendX).x, m_Globals.Get(kBendY).x};
    glm::vec3 forward = camera.GetTransform().Forward();
    // The bend follows the heading alone, so tilting the camera does not change it. A camera
    // looking straight up or down leaves almost no length to divide by, hence the fallback below.
    forward.y = 0;
    const float length = glm::length(forward);
    lighting.bendForward = length > kShortestBendForward ? forward / length : glm::vec3(0, 0, 1);
    // The heading turned a quarter about y, which keeps its length at 1: (0, 0, 1) gives (1, 0,
    // 0).
    lighting.bendRight = {lighting.bendForward.z, 0, -lighting.bendForward.x};

    lighting.ambient = settings.m_AmbientLight;
    const float sunLength = glm::length(settings.m_SunDirection);
    // A zero direction cannot be normalised without producing NaN, so the sun then shines straight
    // down.
    lighting.sunDirection = sunLength > 0 ? settings.m_SunDirection / sunLength : glm::vec3(0, -1, 0);
    lighting.sunColor = settings.m_SunColor;
    lighting.skyLight = settings.m_SkyLightColor;
    lighting.groundDarkening = settings.m_GroundDarkening;
    lighting.skyTop = settings.m_SkyTopColor;
    lighting.skyHorizon = settings.m_SkyHorizonColor;
    lighting.skyBottom = settings.m_SkyBottomColor;
    // The view only borrows the material that m_Settings holds, so m_Skybox must stay set until
    // the list has been executed.
    lighting.skybox = settings.m_Skybox.get();
}

// The result goes into a member so that Unregister can still take a renderer out of it while the
// hooks run, and so that its storage is reused.
void RenderSystem::CullInto(const Camera& camera, const glm::mat4& cullMatrix, const ViewLighting& lighting) {
    m_Visible.clear();
    const CullVolume volume(cullMatrix, camera.GetTransform().GetPosition(), lighting);
    const uint32_t mask = camera.GetCullingMask();
    for (Renderer* renderer : m_Renderers) {
        if (!InMask(mask, renderer->GetSceneObject().GetLayer())) continue;
        glm::vec3 center, extents;
        // A renderer whose GetWorldBounds returns false is left out whatever the camera sees.
        if (renderer->GetWorldBounds(center, extents) && volume.Sees(center, extents)) m_Visible.push_back(renderer);
    }
}

void RenderSystem::AddItems(Renderer& renderer, DrawList& list, const glm::vec3& origin, const glm::vec3& forward) {
    const Mesh* mesh = renderer.GetDrawMesh();
    if (!mesh) return;
    const auto& materials = renderer.GetSharedMaterials();
    // The first material alone decides. A sky renderer adds no item but changes the view itself,
    // so this must run after BuildDrawList has set the clear flags and lighting, or they would
    // overwrite it. The return skips the marking further down, so it is done here as well.
    if (!materials.empty() && materials[0] && materials[0]->GetShader().GetProgram() == Shader::Program::Sky) {
        renderer.m_VisibleFrame = m_Frame;
        renderer.m_Visible = true;
        PaintSky(*materials[0], list.View());
        return;
    }
    DrawItem item;
    item.mesh = mesh;
    if (SkinnedMeshRenderer* skinned = renderer.AsSkinned()) {
        // The pose is worked out once a frame, and only for a graphics card to draw: the vertex shader bends the
        // mesh by the palette, or the CPU does for a rig too large for it.
        if (m_Backend && renderer.m_VisibleFrame != m_Frame) {
            if (skinned->FitsShaderPalette()) {
                skinned->PoseBones();
            } else {
                skinned->Skin();
            }
        }
        item.skin = skinned;
        // Only the position enters the matrix here; the transform's rotation and scale are left
        // out of it.
        item.model = glm::translate(glm::mat4(1), skinned->GetTransform().GetPosition() - origin);
    } else {
        item.model = renderer.GetDrawMatrix();
        // Takes the camera's position out of the translation column, to match RelativeView: a mesh
        // at x = 10005 seen from x = 10000 gets x = 5. The 0 in w leaves the column's own w
        // untouched.
        item.model[3] -= glm::vec4(origin, 0);
    }
    // Stamped only after the pose test above, which would otherwise take the skinned mesh for
    // already posed.
    renderer.m_VisibleFrame = m_Frame;
    renderer.m_Visible = true;
    // The depth is the distance along the view direction, not the straight line: a mesh at (3, 0,
    // 10) from a camera looking along z has depth 10. It is measured at the matrix's origin, not
    // at the centre of the bounds.
    item.depth = glm::dot(glm::vec3(item.model[3]), forward);
    // Materials and submeshes pair up by index and the surplus of either is not drawn: three
    // materials on two submeshes give two items.
    const size_t count = std::min(materials.size(), mesh->GetSubMeshCount());
    for (size_t i = 0; i < count; ++i) {
        // A missing material skips the submesh here, whereas DrawMesh puts the default one in its
        // place.
        if (!materials[i] || mesh->GetTriangleCount(i) == 0) continue;
        item.material = materials[i].get();
        item.subMesh = static_cast<uint32_t>(i);
        list.Add(item, item.material->GetRenderQueue());
    }
}

void RenderSystem::PaintSky(const Material& material, CameraView& view) {
    // A sky renderer in view overrides whatever clearing the camera asked for.
    view.clear = CameraClearFlags::Skybox;
    ViewLighting& lighting = view.lighting;
    if (material.GetMainTexture()) {
        lighting.skybox = &material;
        return;
    }
    // Drops a skybox taken from the settings, which would otherwise be shown instead of the dome.
    // A colour that the material lacks keeps its value from the settings.
    lighting.skybox = nullptr;
    if (material.HasProperty(kSkyTop)) lighting.skyTop = material.GetColor(kSkyTop);
    if (material.HasProperty(kSkyHorizon)) lighting.skyHorizon = material.GetColor(kSkyHorizon);
    if (material.HasProperty(kSkyBottom)) lighting.skyBottom = material.GetColor(kSkyBottom);
}

// Runs after the hooks and with the final matrices, so a mesh that a hook queues while this list
// is built is still included, and a wider view set up just for culling does not apply here.
void RenderSystem::AddQueuedMeshes(const Camera& camera, const glm::mat4& cullMatrix, DrawList& list) {
    if (m_QueuedMeshes.empty()) return;
    const CameraView& view = list.View();
    const CullVolume volume(cullMatrix, view.position, view.lighting);
    const glm::vec3 forward = camera.GetTransform().Forward();
    for (const QueuedMesh& queued : m_QueuedMeshes) {
        const Mesh& mesh = *queued.mesh;
        if (!InMask(camera.GetCullingMask(), queued.layer) || mesh.GetTriangleCount(queued.subMesh) == 0) continue;
        const glm::vec3 localCenter = (mesh.GetBoundsMin() + mesh.GetBoundsMax()) * 0.5f;
        const glm::vec3 localExtents = (mesh.GetBoundsMax() - mesh.GetBoundsMin()) * 0.5f;
        const glm::mat3 linear(queued.matrix);
        const glm::vec3 center = glm::vec3(queued.matrix * glm::vec4(localCenter, 1));
        // The world box around the turned local box: each half size is spread over the world axes
        // by the absolute values of its matrix column. Half sizes (4, 1, 1) turned by 90 degrees
        // about y become (1, 1, 4).
        const glm::vec3 extents = glm::abs(linear[0]) * localExtents.x + glm::abs(linear[1]) * localExtents.y +
                                  glm::abs(linear[2]) * localExtents.z;
        if (!volume.Sees(center, extents)) continue;
        DrawItem item;
        // The item holds plain pointers; m_QueuedMeshes keeps the mesh and the material alive
        // until Render clears it after drawing.
        item.mesh = &mesh;
        item.material = queued.material.get();
        item.subMesh = queued.subMesh;
        item.model = queued.matrix;
        item.model[3] -= glm::vec4(view.position, 0);
        item.depth = glm::dot(glm::vec3(item.model[3]), forward);
        list.Add(item, item.material->GetRenderQueue());
    }
}

void RenderSystem::DrawMesh(std::shared_ptr<const Mesh> mesh, uint32_t subMesh, const glm::mat4& matrix,
                            std::shared_ptr<const Material> material, int layer) {
    // A NaN makes the comparisons in Overlaps false, so such a mesh would pass the culling for
    // each camera instead of being dropped; it is refused before it is queued.
    if (!mesh || !Matrices::IsFinite(matrix)) return;
    if (!material) {
        // Made at the first call that needs it, then shared by later ones.
        if (!m_DefaultMaterial) m_DefaultMaterial = std::make_shared<Material>();
        material = m_DefaultMaterial;
    }
    m_QueuedMeshes.push_back({std::move(mesh), std::move(material), matrix, subMesh, layer});
}

void RenderSystem::DrawScreenQuad(const Material& material) {
    // The batches are held by pointer because m_ScreenBatches keeps their addresses: growing this
    // vector moves the pointers, not the batches.
    if (m_ScreenQuads.size() <= m_ScreenQuadCount) m_ScreenQuads.push_back(std::make_unique<ScreenBatch>());
    ScreenBatch& batch = *m_ScreenQuads[m_ScreenQuadCount++];
    const glm::vec2 scale = material.GetMainTextureScale();
    const glm::vec2 offset = material.GetMainTextureOffset();
    // Clamped first, as a channel above 1 would not fit a byte; 0.25 becomes 63.75 and rounds to
    // 64.
    const glm::u8vec4 color(glm::round(glm::clamp(material.GetColor(), 0.0f, 1.0f) * 255.0f));
    batch.vertices.clear();
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        // The corner doubles as texture coordinate: with scale 2 and offset 0.25, the corner (1,
        // 1) reads the texture at (2.25, 2.25).
        batch.vertices.push_back({corner * m_ScreenSize, corner * scale + offset, color});
    }
    batch.indices.assign({0, 1, 2, 0, 2, 3});
    batch.texture = material.GetMainTexture();
    // The lowest value there is, so that no other batch can have a smaller depth.
    batch.depth = std::numeric_limits<int>::min();
    batch.blend = material.GetShader().GetBlend();
    AddScreenBatch(batch);
}

void RenderSystem::BuildDrawList(Camera& camera, DrawList& list) {
    list.Reset();
    // Comes before the lighting and the culling matrix are worked out, so a hook may still move
    // the camera or set globals for this view.
    SendHook(camera.GetSceneObject(), Hook::PreCull);
    CameraView& view = list.View();
    PrepareLighting(view.lighting, camera);
    // An interface camera only clears, and its batches come after its list.
    const bool drawsRenderers = !camera.DrawsInterface();
    if (drawsRenderers) {
        CullInto(camera, camera.GetProjectionMatrix() * RelativeView(camera), view.lighting);
    } else {
        // Otherwise the renderers of the camera before would get their hooks again and be drawn
        // and counted for this one.
        m_Visible.clear();
    }
    // The hooks before drawing may change the camera (a wide view for culling, then the real one to draw).
    for (size_t i = 0; i < m_Visible.size(); ++i) SendHook(m_Visible[i]->GetSceneObject(), Hook::WillRenderObject);

    const Transform& transform = camera.GetTransform();
    view.camera = &camera;
    view.position = transform.GetPosition();
    view.view = RelativeView(camera);
    view.projection = camera.GetProjectionMatrix();
    view.viewport = camera.GetPixelRect();
    view.target = camera.GetTargetTexture().get();
    view.clear = camera.GetClearFlags();
    view.background = camera.GetBackgroundColor();
    for (const auto& owned : camera.GetSceneObject().GetComponents()) {
        // Passes are added in the order of the components on the camera's object; an effect that
        // is disabled or whose GetPass returns false adds none.
        const auto* effect = dynamic_cast<const ImageEffect*>(owned.get());
        PostPass pass;
        if (effect && effect->IsEnabled() && effect->GetPass(pass)) view.passes.push_back(pass);
    }
    const glm::vec3 forward = transform.Forward();
    for (Renderer* renderer : m_Visible) {
        // Comes before AddItems, which reads the mesh, matrix and materials that the renderer may
        // prepare for this camera.
        renderer->PrepareForCamera(camera);
        AddItems(*renderer, list, view.position, forward);
    }
    if (drawsRenderers) AddQueuedMeshes(camera, view.projection * view.view, list);
    list.Finish();
}

// Reads m_Visible besides the list, so it must follow BuildDrawList before another camera's list
// is built.
void RenderSystem::CountList(const DrawList& list) {
    m_Stats.drawCalls += list.DrawCalls();
    m_Stats.triangles += list.Triangles();
    m_Stats.visibleRenderers += static_cast<int>(m_Visible.size());
    ++m_Stats.cameras;
    // The sky is not an item of the list, so its draw is added here.
    if (list.View().clear == CameraClearFlags::Skybox) ++m_Stats.drawCalls;
    for (const PostPass& pass : list.View().passes) {
        // Bloom and blur take several draws each, another pass one. The counts come from
        // constants, so they are the same without a back end.
        m_Stats.drawCalls += pass.program == PostProgram::Bloom  ? GlBackend::kBloomPasses
                             : pass.program == PostProgram::Blur ? GlBackend::kBlurPasses
                                                                 : 1;
    }
}

void RenderSystem::Execute(const DrawList& list) {
    const CameraView& view = list.View();
    if (m_Backend) {
        m_Backend->Execute(list, m_World.UnscaledNow());
        return;
    }
    glm::vec4 fill;
    if (view.clear == CameraClearFlags::SolidColor) {
        fill = view.background;
    } else if (view.clear == CameraClearFlags::Skybox) {
        // The fill is a single colour, so the horizon stands for the whole sky.
        fill = view.lighting.skyHorizon;
    } else {
        // With other clear flags the camera leaves the earlier fill in place, on the screen as in
        // its target.
        return;
    }
    if (view.target) {
        view.target->FillCpu(fill);
    } else {
        m_ScreenFill = fill;
    }
}

void RenderSystem::Render() {
    // A new number makes the stamps on the renderers old, so the first camera to draw a skinned
    // mesh poses it again.
    ++m_Frame;
    m_Stats = {};
    m_ScreenFill = kScreenClear;
    // Reset for the whole frame and not per camera: afterwards it is true for a renderer that at
    // least one camera drew.
    for (Renderer* renderer : m_Renderers) renderer->m_Visible = false;
    if (!m_BendControllers.empty()) {
        WorldBendController& controller = *m_BendControllers.back();
        // Must come before the first list, as PrepareLighting reads the bend and fog from these
        // globals.
        GuardedCall(controller, "PushGlobals", [&] { controller.PushGlobals(); });
    }

    // Hooks may enable or disable cameras while the lists are built: work from a snapshot.
    const std::vector<Camera*>& cameras = GetCameras();
    m_CameraSnapshot.assign(cameras.begin(), cameras.end());
    m_ListCount = 0;
    if (m_Backend) {
        m_Backend->BeginFrame(m_ScreenSize, m_Quality.GetAntiAliasing());
        // Asked straight after the snapshot and before the cameras' hooks, while the pointers in
        // it are still those of registered cameras.
        m_Backend->HoldPicture(!AnyCameraClearsTheScreen());
    }
    // An interface camera's batches go into the picture where a camera after it draws over them; past the last such
    // camera they wait for the finished picture, which costs nothing more than the interface over every camera.
    const int lastScene = LastSceneCamera();
    m_BatchTaken.assign(m_ScreenBatches.size(), 0);
    m_OverScreenCount = 0;
    const DrawList* gizmoView = nullptr;
    for (size_t i = 0; i < m_CameraSnapshot.size(); ++i) {
        Camera* camera = m_CameraSnapshot[i];
        // A hook of an earlier camera may have unregistered or destroyed this one, so the pointer
        // is looked up before it is followed.
        if (std::find(m_Cameras.begin(), m_Cameras.end(), camera) == m_Cameras.end()) continue;
        if (!camera->IsActiveAndEnabled()) continue;
        // Lists from earlier frames are reused, so m_ListCount, not the size of the vector, tells
        // how many belong to this frame.
        if (m_Lists.size() <= m_ListCount) m_Lists.emplace_back();
        DrawList& list = m_Lists[m_ListCount++];
        BuildDrawList(*camera, list);
        CountList(list);
        Execute(list);
        // Interface batches belong to the screen, so a camera that draws into a texture takes
        // none.
        if (camera->GetTargetTexture()) continue;
        if (!camera->DrawsInterface()) {
            gizmoView = &list;
        } else if (static_cast<int>(i) < lastScene) {
            // With the cameras scene, interface, scene, interface, lastScene is 2. The interface
            // camera at 1 comes here and is drawn at once, so that the scene at 2 can cover it;
            // the one at 3 gets a group that waits until after EndFrame.
            TakeInterfaceBatches(*camera, m_InterfaceGroup);
            if (m_Backend) m_Backend->DrawInterface(m_InterfaceGroup);
        } else {
            TakeInterfaceBatches(*camera, NextOverScreenGroup());
        }
    }
    // What no interface camera took forms the last group and so lies over everything else, in
    // keeping with InterfacePlace, which returns the number of cameras for such layers.
    std::vector<const ScreenBatch*>& rest = NextOverScreenGroup();
    for (size_t i = 0; i < m_ScreenBatches.size(); ++i) {
        if (!m_BatchTaken[i]) rest.push_back(m_ScreenBatches[i]);
    }
    // Counted here once per batch, whichever camera took it; the six indices of a quad make two
    // triangles.
    for (const ScreenBatch* batch : m_ScreenBatches) {
        ++m_Stats.drawCalls;
        m_Stats.triangles += static_cast<int64_t>(batch->indices.size() / 3);
    }
    if (m_Backend) {
        m_Backend->EndFrame(m_GizmosVisible && gizmoView ? &m_GizmoLines : nullptr, gizmoView);
        // Only after EndFrame has finished the picture, and in the order the groups were made,
        // which is that of the cameras with the untaken batches last.
        for (size_t i = 0; i < m_OverScreenCount; ++i) m_Backend->DrawOverScreen(m_OverScreen[i]);
    }
    // From here on the owners of the batches may free them. The queued meshes give up their
    // references, while the screen quads keep their storage and only the count starts again.
    m_ScreenBatches.clear();
    m_QueuedMeshes.clear();
    m_ScreenQuadCount = 0;
}

bool RenderSystem::AnyCameraClearsTheScreen() const {
    return std::any_of(m_CameraSnapshot.begin(), m_CameraSnapshot.end(), [this](const Camera* camera) {
        const CameraClearFlags clear = camera->GetClearFlags();
        return std::find(m_Cameras.begin(), m_Cameras.end(), camera) != m_Cameras.end() &&
               camera->IsActiveAndEnabled() && !camera->GetTargetTexture() &&
               (clear == CameraClearFlags::SolidColor || clear == CameraClearFlags::Skybox);
    });
}

// The reference holds until the next call, which may grow m_OverScreen and move its groups. The
// inner vectors are cleared, not freed, so their storage serves the next frame.
std::vector<const ScreenBatch*>& RenderSystem::NextOverScreenGroup() {
    if (m_OverScreen.size() <= m_OverScreenCount) m_OverScreen.emplace_back();
    std::vector<const ScreenBatch*>& group = m_OverScreen[m_OverScreenCount++];
    group.clear();
    return group;
}

void RenderSystem::TakeInterfaceBatches(const Camera& camera, std::vector<const ScreenBatch*>& group) {
    group.clear();
    const uint32_t mask = camera.GetCullingMask();
    for (size_t i = 0; i < m_ScreenBatches.size(); ++i) {
        if (m_BatchTaken[i] || !InMask(mask, m_ScreenBatches[i]->layer)) continue;
        // The mark keeps the batch from later interface cameras and from the last group in Render.
        m_BatchTaken[i] = 1;
        group.push_back(m_ScreenBatches[i]);
    }
}

int RenderSystem::LastSceneCamera() const {
    // No index is below -1, so without a scene camera the batches of each interface camera wait
    // for the finished picture.
    int last = -1;
    for (size_t i = 0; i < m_CameraSnapshot.size(); ++i) {
        const Camera* camera = m_CameraSnapshot[i];
        if (std::find(m_Cameras.begin(), m_Cameras.end(), camera) == m_Cameras.end()) continue;
        if (camera->IsActiveAndEnabled() && !camera->DrawsInterface() && !camera->GetTargetTexture()) {
            last = static_cast<int>(i);
        }
    }
    return last;
}

// Uses a list of its own, so those of the last frame stay readable, but adds to the same
// statistics until Render resets them. Meshes queued so far are drawn here and stay queued for the
// frame; screen batches are not drawn.
void RenderSystem::RenderCamera(Camera& camera) {
    BuildDrawList(camera, m_ManualList);
    CountList(m_ManualList);
    Execute(m_ManualList);
}

void RenderSystem::ReadBack(RenderTexture& texture) {
    if (m_Backend) m_Backend->ReadBack(texture);
}

std::shared_ptr<Texture> RenderSystem::CaptureScreen() {
    if (m_Backend) return m_Backend->CaptureScreen();
    auto texture = std::make_shared<Texture>(static_cast<int>(m_ScreenSize.x), static_cast<int>(m_ScreenSize.y));
    texture->SetName("Screen");
    // The fill may hold channels above 1, so it is clamped before it becomes bytes; its alpha is
    // ignored.
    const glm::u8vec4 texel(glm::u8vec3(glm::round(glm::clamp(glm::vec3(m_ScreenFill), 0.0f, 1.0f) * 255.0f)), 255);
    std::fill(texture->MutablePixels().begin(), texture->MutablePixels().end(), texel);
    texture->Apply();
    return texture;
}

// Width, height and depth bits must all match: a free 512 by 512 texture does not serve a request
// for 256 by 256. A reused texture is not cleared here, so it may still show its former contents.
std::shared_ptr<RenderTexture> RenderSystem::TakeTemporary(int width, int height, int depthBits) {
    for (auto it = m_FreeTemporaries.begin(); it != m_FreeTemporaries.end(); ++it) {
        if ((*it)->GetWidth() == width && (*it)->GetHeight() == height && (*it)->GetDepthBits() == depthBits) {
            // Copied before the erase, which destroys the element and invalidates the iterator.
            std::shared_ptr<RenderTexture> texture = *it;
            m_FreeTemporaries.erase(it);
            return texture;
        }
    }
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

void RenderSystem::GiveBackTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // A texture given back twice is kept once; two entries would hand the same texture to two
    // users at a time.
    if (texture && std::find(m_FreeTemporaries.begin(), m_FreeTemporaries.end(), texture) == m_FreeTemporaries.end()) {
        m_FreeTemporaries.push_back(texture);
    }
}

}  // namespace engine
