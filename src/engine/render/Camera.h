#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;
class Texture;

/// What a camera clears before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A half line into the scene through a point of the screen.
struct CameraRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

/// Draws the renderers of the layers in its mask, from its object's pose, to the screen or into a render texture.
/// Cameras draw in depth order, lowest first. Before culling the components of its object get OnPreCull; image
/// effects on its object run after it has drawn.
///
/// An interface camera draws the interface instead of renderers: at its place in the order it clears as its flags
/// say and then draws the screen batches of the layers in its mask, so that cameras of a greater depth draw over
/// that part of the interface. Batches that no interface camera takes are drawn over every camera.
class Camera final : public Component {
    DESCRIBED(Camera);

public:
    ~Camera() override;

    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    const glm::vec4& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { m_BackgroundColor = color; }
    /// Bit n set: objects on layer n are drawn.
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    /// Whether it draws the interface's batches of its mask's layers rather than renderers.
    bool DrawsInterface() const { return m_DrawsInterface; }
    void SetDrawsInterface(bool drawsInterface) { m_DrawsInterface = drawsInterface; }

    /// Vertical, in degrees.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetNearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance; }
    float GetFarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }
    bool IsOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    /// Half the view's height in world units, when orthographic.
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    /// The part of the screen or target drawn to, in fractions: x, y, width, height.
    const glm::vec4& GetRect() const { return m_Rect; }
    void SetRect(const glm::vec4& rect) { m_Rect = rect; }

    /// Width over height: the one set, or that of the view.
    float GetAspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect.reset(); }

    /// Eye space is right-handed as GL expects: x right, y up, looking down -z.
    glm::mat4 GetProjectionMatrix() const;
    /// Replaces the projection until ResetProjectionMatrix.
    void SetProjectionMatrix(const glm::mat4& projection) { m_CustomProjection = projection; }
    void ResetProjectionMatrix() { m_CustomProjection.reset(); }
    bool HasCustomProjection() const { return m_CustomProjection.has_value(); }
    /// World to eye space; z is mirrored, as the world is left-handed.
    glm::mat4 GetWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const glm::mat4& worldToCamera) { m_CustomWorldToCamera = worldToCamera; }
    void ResetWorldToCameraMatrix() { m_CustomWorldToCamera.reset(); }

    /// Null draws to the screen.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_TargetTexture = std::move(target); }

    /// Draws now, even when disabled (its object's components get OnPreCull as in a frame).
    void Render();

    /// The view in pixels of the screen or target: x, y, width, height.
    glm::vec4 GetPixelRect() const;
    /// Pixels from the bottom left of the screen; z is the distance in front of the camera in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The inverse of WorldToScreenPoint: z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// From the near plane through a pixel.
    CameraRay ScreenPointToRay(const glm::vec2& screen) const;
    /// Fractions of the view (0 to 1) instead of pixels.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

    /// The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* GetMain();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderSystem;

    float m_Depth = 0;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    glm::vec4 m_BackgroundColor{0.19f, 0.30f, 0.47f, 0};
    uint32_t m_CullingMask = 0xffffffffu;
    bool m_DrawsInterface = false;
    float m_FieldOfView = 60;
    float m_Near = 0.3f;
    float m_Far = 1000;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    glm::vec4 m_Rect{0, 0, 1, 1};
    std::optional<float> m_Aspect;
    std::optional<glm::mat4> m_CustomProjection;
    std::optional<glm::mat4> m_CustomWorldToCamera;
    std::shared_ptr<RenderTexture> m_TargetTexture;
    uint64_t m_Order = 0;  // ties in depth keep the order of enabling
};

}  // namespace engine
