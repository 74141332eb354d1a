/*
 * Bakes small folders of SVGs in temporary trees and checks what comes out. One test reads the
 * index and decodes the sheet to compare the two, pixels included; the other gives the baker one
 * bad SVG at a time and looks for the expected words among the faults.
 */
#include "bake/AtlasConverter.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "engine/json/Json.h"
#include "tools/bake/BakeTree.h"

using engine::Json;
using test::BakeTree;

namespace {

// `extra` lands inside the svg start tag, which is how a test adds a data-nine-slice attribute to
// the picture.
std::string Square(int width, int height, const char* colour, const char* extra = "") {
    return fmt::format(R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" {3}>
  <rect width="{0}" height="{1}" fill="{2}"/>
</svg>)",
                       width, height, colour, extra);
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Rows run from the top with 4 bytes a pixel and no range check: in an image 10 wide, At(2, 1)
    // starts at byte (1 * 10 + 2) * 4 = 48.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Decoded DecodePng(const std::string& bytes) {
    Decoded image;
    int channels = 0;
    // The final 4 makes stb expand the pixels to RGBA whatever the file stores, and the stride in
    // At relies on it. `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &image.width, &image.height, &channels, 4);
    // A failed decode leaves `rgba` empty, so the callers compare the sizes with the index before
    // they read a pixel.
    if (!pixels) return image;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

TEST(AtlasConverter, PacksAFolderOfSvgsIntoOneSheetWithAnIndex) {
    BakeTree tree;
    tree.Write("Sprites/Hud/heart.svg", Square(10, 12, "#ff0000"));
    tree.Write("Sprites/Hud/panel.svg", Square(40, 20, "#0000ff", R"(data-nine-slice="4 3 2 1")"));
    tree.Write("Sprites/Hud/button.svg", Square(16, 16, "#00ff00", R"(data-nine-slice="5")"));
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::optional<Json> index = Json::Parse(tree.Read("Sprites/Hud.json"));
    ASSERT_TRUE(index);
    EXPECT_EQ((*index)["image"].AsString(), "Sprites/Hud.png");
    const Json& sprites = (*index)["sprites"];
    EXPECT_EQ(sprites.Size(), 3u);
    EXPECT_EQ(sprites["panel"]["border"], *Json::Parse("[4, 3, 2, 1]"));
    // A single number stands for all four sides, while four numbers keep the order in which they
    // were written.
    EXPECT_EQ(sprites["button"]["border"], *Json::Parse("[5, 5, 5, 5]"));
    // A sprite without the attribute has no border key at all, rather than a border of zeros.
    EXPECT_FALSE(sprites["heart"].Contains("border"));

    const Decoded sheet = DecodePng(tree.Read("Sprites/Hud.png"));
    ASSERT_EQ(sheet.width, (*index)["width"].AsInt());
    ASSERT_EQ(sheet.height, (*index)["height"].AsInt());
    const Json& heart = sprites["heart"]["rect"];
    ASSERT_EQ(heart.Size(), 4u);
    const int x = static_cast<int>(heart[0].AsInt()), y = static_cast<int>(heart[1].AsInt());
    EXPECT_EQ(heart[2].AsInt(), 10);
    EXPECT_EQ(heart[3].AsInt(), 12);
    // The rect is x, y, width, height. For a 10 by 12 sprite the first two points are its opposite
    // corners, and the last two lie one pixel diagonally outside them, where the padding must
    // repeat the red edge instead of being transparent.
    for (auto [px, py] : {std::pair{x, y}, {x + 9, y + 11}, {x - 1, y - 1}, {x + 10, y + 12}}) {
        const uint8_t* pixel = sheet.At(px, py);
        EXPECT_EQ(std::vector<int>(pixel, pixel + 4), (std::vector<int>{255, 0, 0, 255}))
            << "at " << px << ", " << py << ": the sprite, and its edge repeated into the padding";
    }
}

TEST(AtlasConverter, RefusesAnSvgWithoutASizeABadBorderOrNoFolder) {
    struct Case {
        const char* path;
        std::string text;
        const char* expected;
    };
    // The wide case is 10 pixels across with opposite borders of 5 and 5, which use up all 10 and
    // leave 0 to stretch.
    const Case cases[] = {
        {"Sprites/Hud/free.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
         "Sprites/Hud/free.svg: needs a width and height in pixels"},
        {"Sprites/Hud/wide.svg", Square(10, 10, "red", R"(data-nine-slice="5 0 5 0")"), "leaves no middle"},
        {"Sprites/Hud/odd.svg", Square(10, 10, "red", R"(data-nine-slice="1 2")"), "is one number or four"},
        {"Sprites/Hud/text.svg", "not an image", "Sprites/Hud/text.svg: is not an SVG"},
        {"loose.svg", Square(4, 4, "red"), "loose.svg: an SVG belongs in a folder"},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that the faults come from this one file.
        BakeTree tree;
        tree.Write(c.path, c.text);
        const bake::BakeReport report = tree.Bake();
        EXPECT_NE(BakeTree::Faults(report).find(c.expected), std::string::npos)
            << c.path << ": expected \"" << c.expected << "\" in\n"
            << BakeTree::Faults(report);
    }
}

}  // namespace
