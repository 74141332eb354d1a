#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetDrawList.h"
#include "engine/widgets/WidgetScreenPass.h"

using namespace engine;

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

/// The texel that a texture uploads for image pixel (x, y) of an RGBA image.
glm::u8vec4 TexelOf(const Texture& texture, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    const std::span<const uint8_t> bytes = texture.Texels().bytes;
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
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

// The texture that draws an image reads the image's own pixels when it is uploaded: no second copy.
TEST(WidgetScreenPassTest, ATextureReadsItsImageAtEachUpload) {
    auto image = std::make_unique<Image>(kWidth, kHeight, glm::u8vec4(10));
    WidgetScreenPass pass;
    const std::shared_ptr<Texture> texture = pass.TextureFor(*image);
    EXPECT_TRUE(texture->GetPixels().empty()) << "no copy held";
    ASSERT_EQ(texture->Texels().bytes.size(), static_cast<size_t>(kWidth * kHeight * 4));
    EXPECT_EQ(TexelOf(*texture, 0, 0), glm::u8vec4(10));

    // Rows from the top, as the image keeps them; a change reaches the card at the next upload.
    const uint32_t uploaded = texture->GetVersion();
    Poke(*image, 1, 1, glm::u8vec4(1, 2, 3, 4));
    image->Touch(1, 1);
    pass.TextureFor(*image);
    EXPECT_EQ(TexelOf(*texture, 1, 1), glm::u8vec4(1, 2, 3, 4));
    EXPECT_NE(texture->GetVersion(), uploaded) << "sent again";
    const uint32_t same = texture->GetVersion();
    pass.TextureFor(*image);
    EXPECT_EQ(texture->GetVersion(), same) << "an unchanged image is not sent again";

    // An image that grew (a font's atlas) gives its new size; one gone gives nothing to read.
    image->Grow(kHeight * 2, glm::u8vec4(7));
    pass.TextureFor(*image);
    EXPECT_EQ(texture->GetHeight(), kHeight * 2);
    EXPECT_EQ(TexelOf(*texture, 5, kHeight + 2), glm::u8vec4(7));
    image.reset();
    EXPECT_TRUE(texture->Texels().bytes.empty());

    // A coverage image (a font's atlas) goes as its one byte a texel.
    Image glyphs(kWidth, kHeight, glm::u8vec4(255, 255, 255, 0), Image::Format::Coverage);
    glyphs.Set(2, 1, glm::u8vec4(255, 255, 255, 200));
    EXPECT_EQ(glyphs.At(2, 1), glm::u8vec4(255, 255, 255, 200)) << "read as white with its alpha";
    const Texture::TexelBytes coverage = pass.TextureFor(glyphs)->Texels();
    EXPECT_TRUE(coverage.coverage);
    ASSERT_EQ(coverage.bytes.size(), static_cast<size_t>(kWidth * kHeight));
    EXPECT_EQ(coverage.bytes[kWidth + 2], 200);
    glyphs.Grow(kHeight + 1, glm::u8vec4(255, 255, 255, 9));
    EXPECT_EQ(pass.TextureFor(glyphs)->Texels().bytes.back(), 9);
}

// An image read from a content file lets its pixels go once they are uploaded, and reads the file again for the
// next upload (a new context) or a reader on the CPU. One written to, or made in memory (a font's atlas), keeps them.
TEST(WidgetScreenPassTest, AFilesImageLetsItsPixelsGoOnceUploadedAndReadsThemAgain) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "screen-pass-file-image";
    std::filesystem::create_directories(folder);
    Texture red(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) red.SetPixel(x, y, {255, 0, 0, 255});
    }
    std::ofstream(folder / "Red.png", std::ios::binary) << red.EncodeToPng();
    Resources resources(folder.string());
    const std::shared_ptr<Image> image = resources.Load<Image>("Red.png");
    ASSERT_NE(image, nullptr);
    WidgetScreenPass pass;
    const std::shared_ptr<Texture> texture = pass.TextureFor(*image);
    // What the back end does at an upload.
    const auto upload = [&] {
        const glm::u8vec4 texel = TexelOf(*texture, 3, 2);
        texture->UploadDone();
        return texel;
    };

    EXPECT_EQ(upload(), glm::u8vec4(255, 0, 0, 255));
    EXPECT_FALSE(image->HoldsPixels()) << "the graphics card holds them";
    EXPECT_EQ(upload(), glm::u8vec4(255, 0, 0, 255)) << "read again for the next upload";
    EXPECT_EQ(image->At(1, 1), glm::u8vec4(255, 0, 0, 255)) << "and on the CPU";

    image->Set(0, 0, {0, 0, 255, 255});
    pass.TextureFor(*image);
    EXPECT_EQ(TexelOf(*texture, 0, 0), glm::u8vec4(0, 0, 255, 255));
    texture->UploadDone();
    EXPECT_TRUE(image->HoldsPixels()) << "once written to, the pixels are the image's own";

    Image atlas(kWidth, kHeight, glm::u8vec4(10));
    pass.TextureFor(atlas)->UploadDone();
    EXPECT_TRUE(atlas.HoldsPixels());
    std::filesystem::remove_all(folder);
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
