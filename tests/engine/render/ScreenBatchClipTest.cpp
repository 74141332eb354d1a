// Screen batches clipped hard and softly, drawn through a real GL ES context.
#include <gtest/gtest.h>

#include "engine/render/RenderTestScene.h"
#include "engine/render/ScreenBatch.h"
#include "support/OffscreenContext.h"

using namespace engine;

namespace {

constexpr int kSize = 128;

// Two triangles over the whole kSize square, reaching past the clip on its sides, so whatever is
// missing from the picture was taken away by the clip.
ScreenBatch WhiteSquare(glm::vec4 clip, glm::vec2 softness) {
    ScreenBatch batch;
    const glm::u8vec4 white{255, 255, 255, 255};
    batch.vertices = {{{0, 0}, {0, 0}, white},
                      {{kSize, 0}, {1, 0}, white},
                      {{kSize, kSize}, {1, 1}, white},
                      {{0, kSize}, {0, 1}, white}};
    batch.indices = {0, 1, 2, 0, 2, 3};
    batch.clip = clip;
    batch.clipSoftness = softness;
    return batch;
}

TEST(ScreenBatchClip, ASoftClipFadesInsideItsEdgesAndAHardOneCuts) {
    // Locals are destroyed in reverse order, so the context made here outlasts the world whose
    // system draws through it.
    test::OffscreenContext context(kSize, kSize);
    if (!context.Ok()) GTEST_SKIP() << "no GL ES context: " << context.Error();
    test::TestWorld world = test::MakeDrawingWorld();
    RenderSystem& system = *world->GetSystem<RenderSystem>();
    ASSERT_TRUE(system.AttachGraphics(kSize, kSize));
    // Opaque black behind a white square makes red the measure of how much of the square shows.
    test::MakeCamera({0, 0, -10}).SetBackgroundColor({0, 0, 0, 1});

    const ScreenBatch square = WhiteSquare({16, 16, 96, 96}, {32, 0});  // the system keeps a pointer to it
    system.AddScreenBatch(square);
    world.Step();
    std::shared_ptr<Texture> picture = system.CaptureScreen();
    ASSERT_NE(picture, nullptr);
    const auto red = [&](int x, int y) { return static_cast<int>(picture->GetPixel(x, y).x); };
    EXPECT_LT(red(8, 64), 40) << "outside the clip nothing is drawn";
    // The left edge is at 16 and the fade is 32 wide: x = 20 is 4 into it, x = 40 is 24 into it,
    // and x = 64 is past it.
    EXPECT_LT(red(20, 64), red(40, 64)) << "the colour fades in from the left edge";
    EXPECT_GT(red(64, 64), 220) << "the middle is whole";
    // y = 18 is just 2 inside the edge at 16, where a fade would still be dark.
    EXPECT_GT(red(64, 18), 220) << "no softness across y: the bottom edge stays hard";
}

}  // namespace
