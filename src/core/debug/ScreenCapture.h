#pragma once
#include <cstdint>
#include <memory>

#include "core/singleton/SingletonComponent.h"

namespace engine {
class BlurEffect;
class Camera;
class Panel;
class Texture;
}  // namespace engine

namespace game {

/// Renders a camera into a texture: a plain or blurred picture of the scene, or of one UI panel.
class ScreenCapture final : public SingletonComponent<ScreenCapture> {
    DESCRIBED(ScreenCapture);

public:
    /// A `size` by `size` picture into `texture` (a new one when none), blurred when asked.
    std::shared_ptr<engine::Texture> CaptureScreenshot(engine::Camera& camera, int32_t size,
                                                       std::shared_ptr<engine::Texture> texture, bool blur);
    /// A new square picture drawn at the aspect ratio given, with the camera's own settings put back after.
    std::shared_ptr<engine::Texture> CaptureScreenshot(engine::Camera& camera, int32_t size, float aspect);
    /// The panel alone, laid out at once and switched off again after.
    std::shared_ptr<engine::Texture> CaptureScreenshotUI(engine::Camera& camera, engine::Panel& panel, int32_t size,
                                                         std::shared_ptr<engine::Texture> texture);
    /// Draws the camera into a temporary target and reads it back into `texture`, or into a new one of the size
    /// given; the camera's object is active for the draw and as it was after.
    static std::shared_ptr<engine::Texture> DoCapture(engine::Camera& camera, std::shared_ptr<engine::Texture> texture,
                                                      int32_t width, int32_t height);

    // Authored.
    engine::Ref<engine::BlurEffect> m_BlurEffect;

private:
    void SetBlur(bool enabled);
};

}  // namespace game
