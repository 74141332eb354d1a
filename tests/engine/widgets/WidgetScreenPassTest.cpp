#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetDrawList.h"
#include "engine/widgets/WidgetScreenPass.h"

using namespace engine;

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

/// The texel that mirrors image pixel (x, y): textures keep rows from the bottom.
glm::u8vec4 TexelOf(const Texture& texture, int x, int y) {
    return texture.GetPixels()[static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)];
}

/// Writes a pixel behind the image's back, as a writer that touches only the rows it means to.
void Poke(Image& image, int x, int y, glm::u8vec4 colour) {
    uint8_t* at = image.MutablePixels() + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c) at[c] = colour[c];
}

TEST(ImageTest, TellsWhichRowsChangedSinceAVersion) {
    Image image(kWidth, kHeight);
    const uint32_t start = image.Version();
    EXPECT_EQ(image.ChangedSince(start).end, 0) << "nothing changed";
    image.Touch(2, 1);
    image.Set(0, 4, glm::u8vec4(9));
    const uint32_t middle = image.Version();
    image.Touch(1, 2);
    EXPECT_EQ(image.ChangedSince(start).first, 1);
    EXPECT_EQ(image.ChangedSince(start).end, 5);
    EXPECT_EQ(image.ChangedSince(middle).first, 1);
    EXPECT_EQ(image.ChangedSince(middle).end, 3);
    EXPECT_EQ(image.ChangedSince(0).end, kHeight) << "a copy from before the image knows nothing of it";
    image.Touch(kHeight - 1, 10);
    EXPECT_EQ(image.ChangedSince(image.Version() - 1).end, kHeight) << "clamped to the image";
    for (int i = 0; i < 100; ++i) image.Touch(3, 1);
    EXPECT_EQ(image.ChangedSince(middle).first, 0) << "too long ago to tell: every row";
    EXPECT_EQ(image.ChangedSince(middle).end, kHeight);
}

TEST(WidgetScreenPassTest, ATextureFollowsItsImageRowByRow) {
    Image image(kWidth, kHeight, glm::u8vec4(10));
    WidgetScreenPass pass;
    const Texture& texture = *pass.TextureFor(image);
    EXPECT_EQ(TexelOf(texture, 0, 0), glm::u8vec4(10)) << "a new texture copies the whole image";

    // A touched row is copied again, upside down; a row changed without a touch is left as it was.
    Poke(image, 1, 1, glm::u8vec4(1, 2, 3, 4));
    Poke(image, 5, 3, glm::u8vec4(50));
    image.Touch(1, 1);
    pass.TextureFor(image);
    EXPECT_EQ(TexelOf(texture, 1, 1), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(TexelOf(texture, 5, 3), glm::u8vec4(10)) << "only the changed rows are copied";

    // A texture that fell far behind copies everything.
    for (int i = 0; i < 100; ++i) image.Touch(0, 1);
    pass.TextureFor(image);
    EXPECT_EQ(TexelOf(texture, 5, 3), glm::u8vec4(50));
}

TEST(WidgetScreenPassTest, ATextureTakesTheSizeOfAnImageThatGrew) {
    Image image(kWidth, kHeight, glm::u8vec4(10));
    Poke(image, 2, 1, glm::u8vec4(1, 2, 3, 4));
    image.Touch(1, 1);
    WidgetScreenPass pass;
    const Texture& texture = *pass.TextureFor(image);
    image.Grow(kHeight * 2, glm::u8vec4(7));
    pass.TextureFor(image);
    ASSERT_EQ(texture.GetWidth(), kWidth);
    ASSERT_EQ(texture.GetHeight(), kHeight * 2);
    // Rows from the bottom of the taller texture: the image's top rows are now its upper half.
    const auto texel = [&](int x, int y) {
        return texture.GetPixels()[static_cast<size_t>(kHeight * 2 - 1 - y) * kWidth + static_cast<size_t>(x)];
    };
    EXPECT_EQ(texel(2, 1), glm::u8vec4(1, 2, 3, 4)) << "the rows it had keep their pixels";
    EXPECT_EQ(texel(0, 0), glm::u8vec4(10));
    EXPECT_EQ(texel(5, kHeight + 2), glm::u8vec4(7)) << "the new rows take the colour given";
}

TEST(WidgetScreenPassTest, ATextureLastsAsLongAsItsImage) {
    test::TestWorld world = test::MakeDrawingWorld();
    RenderSystem& renderer = *world->GetSystem<RenderSystem>();
    WidgetScreenPass pass;
    auto font = std::make_unique<Image>(kWidth, kHeight);
    auto picture = std::make_unique<Image>(kWidth, kHeight);
    const std::shared_ptr<Texture> atlas = pass.TextureFor(*font);
    const std::weak_ptr<Texture> shown = pass.TextureFor(*picture);
    picture.reset();
    const WidgetDrawList nothing;
    for (int frame = 0; frame < 2000; ++frame) pass.Submit(nothing, renderer);
    EXPECT_EQ(pass.TextureFor(*font), atlas) << "undrawn for a long while, yet its image lives: kept, not built again";
    EXPECT_TRUE(shown.expired()) << "its image is gone: let go";
}

}  // namespace
