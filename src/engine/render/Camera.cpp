/*
 * Works out a camera's pixel view, projection and view matrix, and carries points between world,
 * viewport and screen space with them. The screen functions scale by GetPixelRect and leave the
 * rest to the viewport ones, which subtract the camera's position before applying a matrix, or add
 * it back last. Matrices are computed anew at each call, so a changed setting counts at once. The
 * camera joins the render system when enabled and leaves it when disabled or destroyed.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

DESCRIBE(Camera, Component) {
    FIELD(m_Depth);
    FIELD(m_ClearFlags);
    FIELD(m_BackgroundColor);
    FIELD(m_CullingMask);
    FIELD(m_FieldOfView);
    FIELD(m_Near);
    FIELD(m_Far);
    FIELD(m_Orthographic);
    FIELD(m_OrthographicSize);
    FIELD(m_Rect);
    FIELD(m_DrawsInterface);
}

namespace {

/// The world is left-handed and GL's eye space right-handed: mirror z between them.
const glm::mat4 kMirrorZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
// The projection stays invertible whatever the settings: a near plane above zero, a far plane beyond it, and a
// field of view short of both zero and a half turn.
constexpr float kNearestPlane = 1e-4f;
// With the near plane at 10 and the far plane set to 5, the far plane used is 10.01.
constexpr float kFarBeyondNear = 1.001f;
constexpr float kNarrowestView = 1e-3f;
constexpr float kWidestView = 179.9f;

}  // namespace

glm::vec4 Camera::GetPixelRect() const {
    glm::vec2 size;
    if (m_TargetTexture) {
        size = {m_TargetTexture->GetWidth(), m_TargetTexture->GetHeight()};
    } else if (const RenderSystem* system = RenderSystem::Find()) {
        size = system->GetScreenSize();
    } else {
        size = RenderSystem::kDefaultScreenSize;
    }
    // Each component is clamped by itself, then scaled: (0.5, 0, 0.5, 1) on an 800 by 600 target
    // gives the pixels (400, 0, 400, 600).
    const glm::vec4 rect = glm::clamp(m_Rect, 0.0f, 1.0f);
    return {rect.x * size.x, rect.y * size.y, rect.z * size.x, rect.w * size.y};
}

float Camera::GetAspect() const {
    if (m_Aspect) return *m_Aspect;
    const glm::vec4 pixels = GetPixelRect();
    // A view without height has no ratio, and 1 avoids dividing by zero.
    return pixels.w > 0 ? pixels.z / pixels.w : 1.0f;
}

glm::mat4 Camera::GetProjectionMatrix() const {
    // A custom projection is returned as it was set; the limits and the aspect below do not touch
    // it.
    if (m_CustomProjection) return *m_CustomProjection;
    const float aspect = GetAspect();
    const float nearPlane = std::max(m_Near, kNearestPlane);
    const float farPlane = std::max(m_Far, nearPlane * kFarBeyondNear);
    if (m_Orthographic) {
        return glm::ortho(-m_OrthographicSize * aspect, m_OrthographicSize * aspect, -m_OrthographicSize,
                          m_OrthographicSize, nearPlane, farPlane);
    }
    const float fov = glm::clamp(m_FieldOfView, kNarrowestView, kWidestView);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

glm::mat4 Camera::GetWorldToCameraMatrix() const {
    if (m_CustomWorldToCamera) return *m_CustomWorldToCamera;
    const Transform& transform = GetTransform();
    // Applied right to left: move the camera to the origin, undo its rotation, then mirror z. For
    // an unrotated camera at the origin, a point at (0, 0, 5) lands at (0, 0, -5), in front of the
    // eye.
    return kMirrorZ * glm::mat4_cast(glm::inverse(transform.GetRotation())) *
           glm::translate(glm::mat4(1), -transform.GetPosition());
}

glm::mat4 RenderSystem::RelativeView(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    if (camera.m_CustomWorldToCamera) {
        // Callers pass positions with the camera's own already subtracted, but a custom matrix
        // expects full world positions. Adding the translation back first makes the two agree;
        // without a custom matrix only the turn and the mirror remain.
        return *camera.m_CustomWorldToCamera * glm::translate(glm::mat4(1), transform.GetPosition());
    }
    return kMirrorZ * glm::mat4_cast(glm::inverse(transform.GetRotation()));
}

void Camera::Render() {
    RenderSystem::Get().RenderCamera(*this);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 origin = GetTransform().GetPosition();
    const glm::vec4 eye = RenderSystem::RelativeView(*this) * glm::vec4(world - origin, 1);
    const glm::vec4 clip = GetProjectionMatrix() * eye;
    // A point in the plane of a perspective camera has w of zero and is reported at the view's
    // centre. Behind the camera w is negative and x and y come out flipped, so check that the
    // returned z is positive before using them.
    const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    const glm::vec4 pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::mat4 inverseProjection = glm::inverse(GetProjectionMatrix());
    const glm::vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    auto unproject = [&](float z) {
        const glm::vec4 eye = inverseProjection * glm::vec4(ndc, z, 1);
        return glm::vec3(eye) / eye.w;
    };
    const glm::vec3 nearEye = unproject(-1), farEye = unproject(1);
    const float span = nearEye.z - farEye.z;
    // Eye z is negative in front, so this is (distance - near) / (far - near). With planes at 0.3
    // and 1000, a distance of 10 gives 9.7 / 999.7, about 0.0097 of the way. Going along the line
    // between the two unprojected points serves perspective and orthographic views alike, and t is
    // not clamped, so distances outside the planes extrapolate.
    const float t = span != 0 ? (viewport.z + nearEye.z) / span : 0;
    const glm::vec3 eye = nearEye + (farEye - nearEye) * t;
    const glm::vec4 relative = glm::inverse(RenderSystem::RelativeView(*this)) * glm::vec4(eye, 1);
    return glm::vec3(relative) + GetTransform().GetPosition();
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 pixels = GetPixelRect();
    // The divisor is at least one pixel, so an empty view does not divide by zero.
    const glm::vec2 fraction((screen.x - pixels.x) / std::max(pixels.z, 1.0f),
                             (screen.y - pixels.y) / std::max(pixels.w, 1.0f));
    return ViewportToWorldPoint({fraction, screen.z});
}

CameraRay Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, m_Near});
    const glm::vec3 farPoint = ScreenToWorldPoint({screen, m_Far});
    const glm::vec3 along = farPoint - nearPoint;
    const float length = glm::length(along);
    // Equal near and far settings put both points in one place, which leaves no direction to
    // normalize; the camera's forward stands in.
    return {nearPoint, length > 0 ? along / length : GetTransform().Forward()};
}

Camera* Camera::GetMain() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    for (Camera* camera : system->GetCameras()) {
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

Camera::~Camera() {
    // The render system lists cameras by plain pointer, so a destroyed one must not stay in its
    // list.
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

void Camera::OnEnabled() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void Camera::OnDisabled() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
