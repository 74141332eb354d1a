/*
 * Builds sprites and textures in a test panel and checks the quads they produce: how many there
 * are, where the corners lie, which UVs they carry and how much area they cover. Geometry is read
 * straight from the widget without drawing; the missing sprite is the case that steps the world
 * and looks at the log and the draw list. A final test writes an atlas to disk and loads it
 * through a world's resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture.h"

#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class SpriteTest : public test::WidgetFixture {
protected:
    Sprite& MakeSprite(std::string_view name, SpriteType type = SpriteType::Simple) {
        Sprite& sprite = Make<Sprite>("Sprite");
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName(name);
        sprite.SetSpriteType(type);
        return sprite;
    }
    // The area the quads cover, in square units.
    static float Area(const WidgetGeometry& geometry) {
        // Reads whole groups of four vertices, so empty geometry gives 0. The absolute value makes
        // winding irrelevant, and a quad collapsed to a triangle still counts correctly;
        // overlapping quads would count twice.
        float area = 0;
        const auto& v = geometry.Vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            // Two triangles: 0-1-2 and 0-2-3.
            auto triangle = [](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
                return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            };
            area += triangle(v[i].position, v[i + 1].position, v[i + 2].position) +
                    triangle(v[i].position, v[i + 2].position, v[i + 3].position);
        }
        return area;
    }
};

TEST_F(SpriteTest, SlicedSpritesKeepTheirBordersAtAnySize) {
    Sprite& sprite = MakeSprite("Box", SpriteType::Sliced);
    sprite.SetDimensions(300, 100);
    const WidgetGeometry& geometry = sprite.GetGeometry();
    ASSERT_EQ(geometry.QuadCount(), 9u);
    const auto& corner = geometry.Vertices()[0];
    EXPECT_EQ(corner.position, glm::vec3(-150, -50, 0));
    // Vertex 0 is a quad's bottom-left and vertex 2 its top-right, so the pair gives the size of
    // the corner quad. It stays 8 units although the sprite is stretched to 300 x 100.
    EXPECT_EQ(geometry.Vertices()[2].position, glm::vec3(-142, -42, 0)) << "an 8-unit corner";
    EXPECT_FLOAT_EQ(geometry.Vertices()[2].uv.x, 8.0f / 64) << "from 8 pixels of the atlas";
    EXPECT_FLOAT_EQ(Area(geometry), 300 * 100);

    sprite.SetFillCenter(false);
    EXPECT_EQ(sprite.GetGeometry().QuadCount(), 8u);
}

TEST_F(SpriteTest, FlippingSwapsTheUvs) {
    Sprite& sprite = MakeSprite("Dot");
    // Copied by value, since the flip changes the widget's own vertices.
    const glm::vec2 bottomLeft = sprite.GetGeometry().Vertices()[0].uv;
    const glm::vec2 topRight = sprite.GetGeometry().Vertices()[2].uv;
    sprite.SetFlip(SpriteFlip::Both);
    EXPECT_EQ(sprite.GetGeometry().Vertices()[0].uv, topRight);
    EXPECT_EQ(sprite.GetGeometry().Vertices()[2].uv, bottomLeft);
}

TEST_F(SpriteTest, FilledSpritesCoverTheirShareHorizontallyAndRadially) {
    struct Case {
        FillDirection direction;
        float amount;
        bool invert;
        float share;
    };
    for (const Case& c :
         {Case{FillDirection::Horizontal, 0.3f, false, 0.3f}, Case{FillDirection::Horizontal, 0.3f, true, 0.3f},
          Case{FillDirection::Vertical, 0.6f, false, 0.6f}, Case{FillDirection::Radial360, 0.125f, false, 0.125f},
          Case{FillDirection::Radial360, 0.625f, true, 0.625f}, Case{FillDirection::Radial360, 1, false, 1},
          Case{FillDirection::Radial180, 0.5f, false, 0.5f}, Case{FillDirection::Radial90, 0.5f, false, 0.5f},
          Case{FillDirection::Radial360, 0, false, 0}}) {
        Sprite& sprite = MakeSprite("Dot", SpriteType::Filled);
        sprite.SetDimensions(100, 100);
        sprite.SetFillDirection(c.direction);
        sprite.SetInvertFill(c.invert);
        sprite.SetFillAmount(c.amount);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " " << c.amount << " " << c.invert);
        // A 100 x 100 sprite covers 10000 when full. Radial360 at 0.125 sweeps 45 degrees from
        // twelve o'clock, a triangle with two sides of 50: 50 * 50 / 2 = 1250, which is 10000 *
        // 0.125.
        EXPECT_NEAR(Area(sprite.GetGeometry()), 10000 * c.share, 1);
    }
    // A radial fill of an eighth from twelve o'clock covers the top right, and inverted the top left.
    Sprite& eighth = MakeSprite("Dot", SpriteType::Filled);
    eighth.SetFillAmount(0.125f);
    for (const WidgetVertex& vertex : eighth.GetGeometry().Vertices()) EXPECT_GE(vertex.position.x, 0);
    eighth.SetInvertFill(true);
    for (const WidgetVertex& vertex : eighth.GetGeometry().Vertices()) EXPECT_LE(vertex.position.x, 0);
}

TEST_F(SpriteTest, AnUnknownSpriteLogsOnceAndDrawsNothing) {
    MakeSprite("Missing");
    MakeSprite("Missing");
    world.Step();
    world.Step();
    // Two sprites over two steps give several chances to complain, so a count of one shows that
    // the report is made neither per widget nor per frame.
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Missing"));
    EXPECT_TRUE(ui->GetDrawList().Calls().empty());
}

TEST_F(SpriteTest, ATextureRepeatsThroughItsUvRectangle) {
    TextureWidget& texture = Make<TextureWidget>("Decal");
    texture.SetImage(std::make_shared<Image>(16, 16));
    texture.SetUvRect({0.25f, 0, 3, 2});
    const auto& vertices = texture.GetGeometry().Vertices();
    // V runs downwards: the rectangle starts at (0.25, 0) and is 3 wide and 2 high, so the
    // bottom-left gets v = 0 + 2 and the top-right u = 0.25 + 3.
    EXPECT_EQ(vertices[0].uv, glm::vec2(0.25f, 2)) << "bottom-left";
    EXPECT_EQ(vertices[2].uv, glm::vec2(3.25f, 0)) << "top-right";
    texture.MakePixelPerfect();
    EXPECT_EQ(texture.GetWidth(), 16);
}

}  // namespace

namespace {

TEST(SpriteAtlas, ReadsTheBakedIndexAndItsImage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rr-widgets-atlas";
    std::filesystem::create_directories(folder / "Sprites");
    engine::Texture sheet(32, 16);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the atlas is loaded.
    std::ofstream(folder / "Sprites/Hud.png", std::ios::binary) << sheet.EncodeToPng();
    std::ofstream(folder / "Sprites/Hud.json") << R"({"image": "Sprites/Hud.png", "width": 32, "height": 16,
        "sprites": {"Coin": {"rect": [2, 2, 12, 12]}, "Panel": {"rect": [16, 0, 16, 16], "border": [4, 5, 6, 7]}}})";
    test::TestWorld world(test::TestWorld::Options{.contentFolder = folder.string()});
    auto atlas = world->GetResources().Load<engine::SpriteAtlas>("Sprites/Hud.json");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetImage()->Width(), 32);
    const engine::SpriteData* panel = atlas->GetSprite("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, 16);
    // The border array reads left, top, right, bottom; four different numbers make a swapped pair
    // show.
    EXPECT_EQ(panel->borderLeft, 4);
    EXPECT_EQ(panel->borderTop, 5);
    EXPECT_EQ(panel->borderRight, 6);
    EXPECT_EQ(panel->borderBottom, 7);
    EXPECT_FALSE(atlas->GetSprite("Coin")->HasBorder());
    EXPECT_EQ(atlas->GetSprite("Nothing"), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
