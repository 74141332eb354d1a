/*
 * Bakes thumbnail recipes over a small rig and a hat made for it, then decodes the PNG files and
 * checks pixels. The same palette, rig and hat texts are written into a new BakeTree in each test,
 * so a test can alter its own copy freely. The tests cover framing, colour and repeatability, then
 * redrawing after a model changes, and last the faults for bad recipes.
 */
#include "bake/ThumbnailConverter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/widgets/Image.h"
#include "tools/bake/BakeTree.h"

using test::BakeTree;

namespace {

// In Red the red channel is 224 against 32 for blue, and in Blue it is the other way round. That
// sevenfold gap lets the tests tell the parts apart after lighting by comparing two channels.
const char* const kPalette = R"(colors:
  Red: "#E02020"
  Blue: "#2040E0"
)";

// A two-bone rig with a body, and a hat made for it that sits on its head.
const char* const kRig = R"(budget: 100
skin:
  bones:
    - name: Root
      children:
        - name: Head
          position: [0, 1.5, 0]
parts:
  - name: Body
    bone: Root
    color: Blue
    shapes:
      - box: {size: [0.6, 1, 0.4]}
        position: [0, 0.5, 0]
)";
// The hat has no bones of its own but names those of Models/Rig.yaml, so that file has to be in
// the tree as well. The repaint test searches this text for "color: Red", so that wording must
// stay.
const char* const kHat = R"(budget: 100
skin: {bones: Models/Rig.yaml}
parts:
  - name: Hat
    bone: Head
    color: Red
    shapes:
      - box: {size: [0.5, 0.3, 0.5]}
)";

std::shared_ptr<engine::Image> Picture(const BakeTree& tree, const std::string& path) {
    return engine::Image::Decode(tree.Read(path));
}

/// The rows that hold a pixel of at least half cover.
std::pair<int, int> FilledRows(const engine::Image& image) {
    // The starting values form an empty range: an image without a pixel that counts returns
    // {height, -1}, with top below bottom. Otherwise both rows are inclusive.
    int top = image.Height(), bottom = -1;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Alpha runs from 0 to 255, so faint pixels along a smoothed edge do not widen the
            // range.
            if (image.At(x, y).w < 128) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {top, bottom};
}

TEST(ThumbnailConverter, DrawsTheModelsLitAndFramedOnAClearSquareTheSameEveryTime) {
    BakeTree tree;
    tree.Write("Palette.yaml", kPalette);
    tree.Write("Models/Rig.yaml", kRig);
    tree.Write("Models/Hat.yaml", kHat);
    tree.Write("Characters/Rig/Thumbnails/Dressed.yaml", "models: [Models/Rig.yaml, Models/Hat.yaml]\nturn: 0\n");
    tree.Write("Characters/Rig/Thumbnails/Hat.yaml", "models: [Models/Hat.yaml]\nturn: 0\ntilt: 0\n");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const auto dressed = Picture(tree, "Characters/Rig/Thumbnails/Dressed.png");
    ASSERT_NE(dressed, nullptr);
    constexpr int kSize = bake::ThumbnailConverter::kSize;
    ASSERT_EQ(dressed->Width(), kSize);
    ASSERT_EQ(dressed->Height(), kSize);
    EXPECT_EQ(dressed->At(0, 0).w, 0) << "the backdrop is clear";
    EXPECT_EQ(dressed->At(kSize - 1, kSize - 1).w, 0);
    // The figure is taller than wide, so it fills the square from top to bottom, inside a small margin.
    const auto [top, bottom] = FilledRows(*dressed);
    // A tenth of the side is allowed as margin at either end. An empty picture fails here too,
    // since top would then be the full height.
    EXPECT_LT(top, kSize / 10);
    EXPECT_GT(bottom, kSize - kSize / 10);
    // The hat sits on the head bone, above the body: red at the top, blue below, each still its own colour.
    const glm::u8vec4 hat = dressed->At(kSize / 2, top + 4);
    const glm::u8vec4 body = dressed->At(kSize / 2, bottom - 10);
    // Shading changes the brightness, so only the ratio of the channels is tested. The
    // multiplication is done in int, so doubling a channel above 127 does not wrap.
    EXPECT_GT(hat.x, 2 * hat.z) << "hat " << int(hat.x) << "," << int(hat.y) << "," << int(hat.z);
    EXPECT_GT(body.z, 2 * body.x) << "body " << int(body.x) << "," << int(body.y) << "," << int(body.z);
    EXPECT_EQ(hat.w, 255);

    // The hat alone is framed on its own, wider than tall, and so fills the square from side to side.
    const auto alone = Picture(tree, "Characters/Rig/Thumbnails/Hat.png");
    ASSERT_NE(alone, nullptr);
    // Column 4 is clear and column kSize / 10 is covered, so the hat's left edge must fall between
    // them: a margin is there, but a small one.
    EXPECT_EQ(alone->At(4, kSize / 2).w, 0);
    EXPECT_EQ(alone->At(kSize / 2, kSize / 2).w, 255);
    EXPECT_GT(alone->At(kSize / 10, kSize / 2).w, 0);

    // Baking again from scratch writes the very same bytes.
    const std::string first = tree.Read("Characters/Rig/Thumbnails/Dressed.png");
    // The first bytes are held in a string before this bake writes to the same path. Comparing
    // whole files covers the PNG encoding as well as the pixels.
    ASSERT_TRUE(tree.Bake("another baker").Succeeded());
    EXPECT_EQ(tree.Read("Characters/Rig/Thumbnails/Dressed.png"), first);
}

TEST(ThumbnailConverter, APictureIsDrawnAgainWhenAModelItShowsChanges) {
    BakeTree tree;
    tree.Write("Palette.yaml", kPalette);
    tree.Write("Models/Rig.yaml", kRig);
    tree.Write("Models/Hat.yaml", kHat);
    // This recipe stays untouched between the two bakes. Only the hat's file changes, so a new
    // picture can come only from the bake following the recipe to the models it lists.
    tree.Write("Thumbnails/Hat.yaml", "models: [Models/Hat.yaml]\nrig: Models/Rig.yaml\n");
    ASSERT_TRUE(tree.Bake().Succeeded());
    const auto red = Picture(tree, "Thumbnails/Hat.png");
    ASSERT_NE(red, nullptr);
    EXPECT_GT(red->At(64, 64).x, red->At(64, 64).z);

    std::string blue = kHat;
    // The 10 is the length of "color: Red". If the text were not found, replace would throw
    // std::out_of_range instead of quietly baking the same hat again.
    blue.replace(blue.find("color: Red"), 10, "color: Blue");
    tree.Write("Models/Hat.yaml", blue);
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    const auto repainted = Picture(tree, "Thumbnails/Hat.png");
    ASSERT_NE(repainted, nullptr);
    EXPECT_GT(repainted->At(64, 64).z, repainted->At(64, 64).x);
}

TEST(ThumbnailConverter, FaultsNameTheFileAndLine) {
    struct Case {
        const char* recipe;
        const char* expected;
    };
    const Case cases[] = {
        {"models: [Models/Hat.yaml,\n         Models/Cap.yaml]\n",
         "Thumbnails/Bad.yaml:2: no model recipe \"Models/Cap.yaml\""},
        {"models: []\n", "Thumbnails/Bad.yaml:1: models is a list"},
        {"models: [Models/Hat.yaml]\ntrun: 30\n", "Thumbnails/Bad.yaml:2: "},
        {"models: [Models/Hat.yaml]\nrig: Models/Plain.yaml\n",
         "Thumbnails/Bad.yaml:2: Models/Plain.yaml has no bones"},
        {"models: [Models/Hat.yaml]\nrig: Models/Headless.yaml\n",
         "Thumbnails/Bad.yaml:1: Models/Headless.yaml has no bone \"Head\" for Hat"},
    };
    for (const Case& c : cases) {
        BakeTree tree;
        tree.Write("Palette.yaml", kPalette);
        tree.Write("Models/Rig.yaml", kRig);
        tree.Write("Models/Hat.yaml", kHat);
        // Plain has no skin at all, while Headless has a Root but not the Head that the hat hangs
        // on. Both must bake without faults themselves, or the count of one below would fail in
        // every case.
        tree.Write("Models/Plain.yaml",
                   "budget: 20\nparts:\n  - name: Box\n    color: Red\n    shapes:\n      - box: {size: 1}\n");
        tree.Write("Models/Headless.yaml",
                   "budget: 20\nskin:\n  bones:\n    - name: Root\nparts:\n  - name: Box\n    bone: Root\n"
                   "    color: Red\n    shapes:\n      - box: {size: 1}\n");
        tree.Write("Thumbnails/Bad.yaml", c.recipe);
        const bake::BakeReport report = tree.Bake();
        ASSERT_EQ(report.faults.size(), 1u) << c.recipe << "\n" << BakeTree::Faults(report);
        EXPECT_NE(report.faults[0].find(c.expected), std::string::npos) << c.recipe << "\n" << report.faults[0];
        // A faulty recipe must leave no picture behind.
        EXPECT_FALSE(tree.Baked("Thumbnails/Bad.png")) << c.recipe;
    }
}

}  // namespace
