/*
 * Takes pictures by setting up the camera, the blur or a panel, leaving the drawing to DoCapture
 * and then undoing the setup. DoCapture renders into a temporary target and reads the pixels back
 * within the same call. A texture returned by one capture can be passed to the next to be filled
 * again.
 */
#include "core/debug/ScreenCapture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/BlurEffect.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UISystem.h"

namespace game {

DESCRIBE(ScreenCapture, engine::Component) {
    FIELD(m_BlurEffect);
}

void ScreenCapture::SetBlur(bool enabled) {
    // With no blur effect assigned, a blurred capture comes out plain.
    if (engine::BlurEffect* blur = m_BlurEffect.Get()) blur->SetEnabled(enabled);
}

std::shared_ptr<engine::Texture> ScreenCapture::CaptureScreenshot(engine::Camera& camera, int32_t size,
                                                                  std::shared_ptr<engine::Texture> texture, bool blur) {
    SetBlur(blur);
    texture = DoCapture(camera, std::move(texture), size, size);
    // The effect ends switched off, whatever its state was before the call.
    SetBlur(false);
    return texture;
}

std::shared_ptr<engine::Texture> ScreenCapture::CaptureScreenshot(engine::Camera& camera, int32_t size, float aspect) {
    SetBlur(false);
    const float oldAspect = camera.GetAspect();
    const engine::CameraClearFlags oldClear = camera.GetClearFlags();
    camera.SetAspect(aspect);
    // Reset after the aspect is set, so that the projection follows the new value.
    camera.ResetProjectionMatrix();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    // The texture stays square: at aspect 2 and size 256, a view twice as wide as high is squeezed
    // into 256 by 256 pixels.
    std::shared_ptr<engine::Texture> texture = DoCapture(camera, nullptr, size, size);
    camera.SetAspect(oldAspect);
    camera.SetClearFlags(oldClear);
    // The aspect has to be back in place before this reset, or the camera would keep the picture's
    // projection.
    camera.ResetProjectionMatrix();
    return texture;
}

std::shared_ptr<engine::Texture> ScreenCapture::CaptureScreenshotUI(engine::Camera& camera, engine::Panel& panel,
                                                                    int32_t size,
                                                                    std::shared_ptr<engine::Texture> texture) {
    engine::SceneObject& object = panel.GetSceneObject();
    object.SetActive(true);
    // Laid out now rather than at the end of the frame, so that the picture shows it.
    engine::UISystem::Get().BuildDrawList();
    texture = DoCapture(camera, std::move(texture), size, size);
    object.SetActive(false);
    return texture;
}

std::shared_ptr<engine::Texture> ScreenCapture::DoCapture(engine::Camera& camera,
                                                          std::shared_ptr<engine::Texture> texture, int32_t width,
                                                          int32_t height) {
    engine::SceneObject& object = camera.GetSceneObject();
    const bool wasActive = object.IsActiveSelf();
    object.SetActive(true);
    if (!texture) {
        texture = std::make_shared<engine::Texture>(width, height);
        texture->SetMipMaps(false);
    } else {
        // A texture passed in decides the size, and the size asked for is ignored: a 256 by 256
        // texture stays so even when 512 is requested.
        width = texture->GetWidth();
        height = texture->GetHeight();
    }
    const std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::GetTemporary(width, height);
    target->DiscardContents();
    camera.SetTargetTexture(target);
    camera.Render();
    // The pixels have to be read while the target is still held, before it is released below.
    target->ReadPixels(*texture, 0, 0, width, height, 0, 0);
    texture->Apply();
    texture->SetName("ScreenCapture");
    // The camera lets go of the target before the release, so that it does not go on drawing into
    // it. It ends with no target, even if it had one before.
    camera.SetTargetTexture(nullptr);
    engine::RenderTexture::ReleaseTemporary(target);
    object.SetActive(wasActive);
    return texture;
}

}  // namespace game
