/*
 * Checks the camera's conversions between world and screen, its viewport and projection, rendering
 * into a texture and the choice of the main camera. The drawing world has a screen of 1280 by 720
 * and no graphics context, so a rendered target holds the clear colour while draw calls are still
 * counted.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTestScene.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(a, b), tolerance)
        << fmt::format("({}, {}, {}) vs ({}, {}, {})", a.x, a.y, a.z, b.x, b.y, b.z);
}

TEST(Camera, ConvertsBetweenWorldAndScreenFarFromTheOrigin) {
    test::TestWorld world = test::MakeDrawingWorld();
    const glm::vec3 origin(40000, 10, -30000);
    Camera& camera = test::MakeCamera(origin);
    // The quarter turn about y takes forward from +z to +x and right from +x to -z.
    camera.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // looking along +x

    // The centre of the screen, with the distance along the view as z.
    ExpectNear(camera.WorldToScreenPoint(origin + glm::vec3(10, 0, 0)), {640, 360, 10});
    const glm::vec3 screen = camera.WorldToScreenPoint(origin + glm::vec3(20, 3, 0));
    EXPECT_GT(screen.y, 360);
    // Near 40000 neighbouring floats lie about 0.004 apart, so the way back gets a wider
    // tolerance.
    ExpectNear(camera.ScreenToWorldPoint(screen), origin + glm::vec3(20, 3, 0), 0.02f);

    const CameraRay ray = camera.ScreenPointToRay({640, 360});
    ExpectNear(ray.direction, {1, 0, 0});
    EXPECT_NEAR(ray.origin.x - origin.x, camera.GetNearClipPlane(), 0.02f);
    // In the left-handed frame, a point to the camera's right is on the right of the screen.
    EXPECT_GT(camera.WorldToScreenPoint(origin + glm::vec3(10, 0, -2)).x, 640);
}

TEST(Camera, CustomProjectionAndViewportAndTargetSize) {
    test::TestWorld world = test::MakeDrawingWorld();
    Camera& camera = test::MakeCamera({0, 0, 0});
    camera.SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(camera.GetPixelRect(), glm::vec4(640, 0, 640, 720));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 640.0f / 720.0f);

    auto target = std::make_shared<RenderTexture>(256, 128);
    camera.SetTargetTexture(target);
    // The fractions now apply to the target's size: 0.5 * 256 = 128 for both x and width.
    EXPECT_EQ(camera.GetPixelRect(), glm::vec4(128, 0, 128, 128));

    const glm::mat4 standard = camera.GetProjectionMatrix();
    glm::mat4 shifted = standard;
    // glm indexes by column and then row, so this is row 0 of column 2, which moves the picture
    // sideways.
    shifted[2][0] = 0.5f;
    camera.SetProjectionMatrix(shifted);
    EXPECT_EQ(camera.GetProjectionMatrix(), shifted);
    camera.ResetProjectionMatrix();
    EXPECT_EQ(camera.GetProjectionMatrix(), standard);
}

TEST(Camera, RendersIntoATextureWithoutAGraphicsContext) {
    test::TestWorld world = test::MakeDrawingWorld();
    Camera& camera = test::MakeCamera({0, 0, 0});
    camera.SetBackgroundColor({1, 0.5f, 0, 1});
    // An explicit Render works on a disabled camera as well.
    camera.SetEnabled(false);
    test::MakeRenderer({0, 0, 4}, test::MakeCube(), std::make_shared<Material>());
    auto target = RenderTexture::GetTemporary(8, 8);
    camera.SetTargetTexture(target);

    camera.Render();
    Texture copy(8, 8);
    target->ReadPixels(copy, 0, 0, 8, 8);

    // 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(copy.GetPixel(3, 3), glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(world->GetSystem<RenderSystem>()->GetLastFrameStats().drawCalls, 1);
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), target) << "temporaries are pooled";
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedSo) {
    test::TestWorld world = test::MakeDrawingWorld();
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera& other = test::MakeCamera({0, 0, 0}, "Other");
    Camera& main = test::MakeCamera({0, 0, 0}, "Main");
    main.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::GetMain(), &main);
    // An inactive object takes its camera out, and the untagged one does not step in.
    main.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    (void)other;
}

}  // namespace
