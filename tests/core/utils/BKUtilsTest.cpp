/*
 * Checks the helpers in BKUtils, from pure conversions to calls that reach into the engine.
 * Colour, casing, vector and hash helpers need no engine state and run as plain tests. Helpers
 * that draw, log, touch files or ask the platform run on a fixture with a full test world, and
 * their effect is read back from where it lands: the gizmo line list, the captured log, the screen
 * batches or a file in a scratch folder. That folder is made when a test first asks for a path and
 * is deleted with the fixture.
 */
#include "core/utils/BKUtils.h"

#include <filesystem>
#include <fstream>

#include "core/CoreTest.h"
#include "engine/debuggui/DebugGuiSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Texture.h"

namespace {

namespace BK = game::BKUtils;

// Rounds instead of truncating, so a channel such as 64/255, which may come back as 63.99999 after
// the multiplication, still compares equal to 64.
glm::ivec4 Bytes(const engine::Color& c) {
    return glm::ivec4(glm::round(glm::vec4(c.r, c.g, c.b, c.a) * 255.0f));
}

TEST(BKUtilsTest, HexColours) {
    struct Case {
        const char* text;
        glm::ivec4 rgba;
        glm::ivec4 argb;
    };
    // The same digits are read in both orders. In "#804020C0" the first pair is red for RGBA (128,
    // 64, 32, alpha 192) but alpha for ARGB, which leaves 64, 32, 192 as the colour. Short forms
    // double each digit, so 8C0 becomes 88 CC 00. Without alpha digits both orders agree and alpha
    // is 255. The second row shows that two leading hash signs are accepted.
    const Case cases[] = {
        {"#804020C0", {128, 64, 32, 192}, {64, 32, 192, 128}},
        {"##8C0", {0x88, 0xCC, 0x00, 255}, {0x88, 0xCC, 0x00, 255}},
        {"8C0F", {0x88, 0xCC, 0x00, 255}, {0xCC, 0x00, 0xFF, 0x88}},
        {"ff0080", {255, 0, 128, 255}, {255, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bytes(BK::RGBAHexToColor(c.text)), c.rgba) << c.text;
        EXPECT_EQ(Bytes(BK::ARGBHexToColor(c.text)), c.argb) << c.text;
    }
    // Written as a try block because the start of the message is checked as well as the exception
    // type.
    try {
        BK::RGBAHexToColor("12345");
        ADD_FAILURE() << "a five-digit colour parsed";
    } catch (const std::invalid_argument& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("Provided hex string did not match any valid length"));
    }
    // Three digits are a valid length, so this input gets as far as the G and fails on the digit
    // itself.
    EXPECT_THROW(BK::RGBAHexToColor("#12G"), std::invalid_argument);
}

TEST(BKUtilsTest, TextCasing) {
    EXPECT_EQ(BK::CamelCaseSplitToString("MyGameMode2"), "My Game Mode 2");
    EXPECT_EQ(BK::CamelCaseSplitToString(""), "");
    // Outer spaces are trimmed, and a letter that follows a full stop is raised as well as the
    // first one.
    EXPECT_EQ(BK::CapitalizeText("  hello. world  "), "Hello. World");
    // The rest of each sentence is lowered, and accented letters change case like plain ones.
    EXPECT_EQ(BK::CapitalizeText("ÉCOLE. été"), "École. Été");
    // The double space inside the name survives, while the leading spaces in the next case are
    // dropped.
    EXPECT_EQ(BK::CapitalizeNames("ann  lee"), "Ann  Lee");
    EXPECT_EQ(BK::CapitalizeNames("  bo"), "Bo");
    EXPECT_EQ(BK::CapitalizeFirst("x"), "X");
    // Only the first letter changes here; unlike CapitalizeText, the remaining capitals are kept.
    EXPECT_EQ(BK::CapitalizeFirst("éMILE"), "ÉMILE");
}

TEST(BKUtilsTest, VectorsAndColours) {
    // Each component has its own range: 5 is cut to the upper bound 1 of [0, 1], and -5 is raised
    // to the lower bound 2 of [2, 3].
    EXPECT_EQ(BK::ComponentClamp(glm::vec2(5, -5), glm::vec2(0, 2), glm::vec2(1, 3)), glm::vec2(1, 2));
    EXPECT_EQ(BK::ComponentDivision(glm::vec3(4, 9, 1), glm::vec3(2, 3, 4)), glm::vec3(2, 3, 0.25f));
    EXPECT_TRUE(BK::IsVectorNaN(glm::vec3(0, NAN, 0)));
    EXPECT_FALSE(BK::IsVectorInfinity(glm::vec4(1)));
    EXPECT_TRUE(BK::IsVectorZero(glm::vec2(0)));
    EXPECT_EQ(BK::ToVector3(glm::vec2(1, 2)), glm::vec3(1, 2, 0));
    // The last argument decides whether alpha takes part: these colours differ in alpha alone, so
    // they match without it and differ with it.
    EXPECT_TRUE(BK::ColourCompare({1, 0, 0, 0.5f}, {1, 0, 0, 1}, false));
    EXPECT_FALSE(BK::ColourCompare({1, 0, 0, 0.5f}, {1, 0, 0, 1}, true));
    // Red, green and blue become one minus their value, as in 1 - 0.25 = 0.75, while alpha stays
    // at 0.5.
    EXPECT_EQ(BK::InvertColour({1, 0.25f, 0, 0.5f}), engine::Color(0, 0.75f, 1, 0.5f));
}

TEST(BKUtilsTest, ScramblingAndHashes) {
    const std::vector<uint8_t> bytes{0, 1, 200, 255};
    // Applying the same key twice gives the input back, so one function both scrambles and
    // restores.
    EXPECT_EQ(BK::XORBytes(BK::XORBytes(bytes, 0x1234), 0x1234), bytes);
    EXPECT_EQ(BK::XORBytes(bytes, 0x100), bytes);  // cut to 8 bits
    const std::u16string text = u"Héllo";
    EXPECT_EQ(BK::XORString(BK::XORString(text, 0xD800), 0xD800), text);
    EXPECT_EQ(BK::XORString(u"a", 0xD800)[0], char16_t(0xD861));  // a lone surrogate is fine
    // This is the MD5 digest of "abc" in upper-case hex; GenerateChecksum further down gives the
    // same digest in lower case.
    EXPECT_EQ(BK::HashString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // A character outside ASCII is hashed as a question mark, so texts that differ only in such
    // characters share a hash.
    EXPECT_EQ(BK::HashString("é"), BK::HashString("?"));
}

/// A world that collects debug lines and has quality levels, with a scratch folder.
class BKUtilsWorldTest : public ::testing::Test {
protected:
    BKUtilsWorldTest() : world(test::TestWorld::WithSystems()) {}
    // remove_all does not fail on a folder that was never made, so tests that never call PathOf
    // need no special case.
    ~BKUtilsWorldTest() override { std::filesystem::remove_all(m_Folder); }

    std::string PathOf(const char* name) {
        std::filesystem::create_directories(m_Folder);
        return (m_Folder / name).string();
    }

    test::TestWorld world;
    // Bound to the world's log in its initialiser, so it has to stay declared after world.
    CapturedLog& log = world.Log();
    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path m_Folder =
        std::filesystem::temp_directory_path() / ("rr-bkutils-" + std::to_string(::getpid()));
};

TEST_F(BKUtilsWorldTest, PathsAndShapesDrawDebugLines) {
    const size_t before = engine::Gizmos::GetLines().size();
    const glm::vec3 one[] = {{0, 0, 0}};
    // A single point has no segment to draw, and asking for a closed path does not add one.
    BK::DrawPath(one, engine::Color::kRed, true);
    EXPECT_EQ(engine::Gizmos::GetLines().size(), before);

    const glm::vec3 three[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Two segments join the three points and a third closes the path, running from the first point
    // to the last.
    BK::DrawPath(three, engine::Color::kRed, true);
    const auto& lines = engine::Gizmos::GetLines();
    ASSERT_EQ(lines.size(), before + 3);
    EXPECT_EQ(lines.back().from, glm::vec3(0, 0, 0));
    EXPECT_EQ(lines.back().to, glm::vec3(1, 1, 0));
    EXPECT_EQ(lines.back().color, glm::vec4(1, 0, 0, 1));
    // The red used for the path does not stay behind as the current gizmo colour.
    EXPECT_NE(engine::Gizmos::GetColor(), glm::vec4(1, 0, 0, 1));

    // Size is the full length of an arm, so size 2 reaches 1 from the centre; the last line drawn
    // lies along z.
    BK::DrawCross({0, 0, 0}, 2, engine::Color::kBlue);
    EXPECT_EQ(engine::Gizmos::GetLines().back().to, glm::vec3(0, 0, 1));
    const size_t beforeEllipse = engine::Gizmos::GetLines().size();
    BK::DrawEllipse({-1, 0, 0}, {1, 0, 0}, 0.5f, {0, 1, 0});
    // 24 + 24 path lines, the chord and two crosses of two lines.
    EXPECT_EQ(engine::Gizmos::GetLines().size(), beforeEllipse + 24 + 24 + 1 + 4);
    EXPECT_NEAR(engine::Gizmos::GetLines()[beforeEllipse + 12].from.y, 0.5f, 0.01f);
}

TEST_F(BKUtilsWorldTest, FilesAndChecksums) {
    const std::string path = PathOf("data.txt");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read.
    std::ofstream(path) << "abc";
    EXPECT_EQ(BK::ReadTextFile(path), "abc");
    EXPECT_EQ(BK::GenerateChecksum(path), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Generating Checksum for file: " + path));

    BK::XORFile(path, 7);
    EXPECT_NE(BK::ReadTextFile(path), "abc");
    // The file was scrambled in place with key 7, so writing it out again with the same key
    // restores "abc" in the copy.
    BK::XORFile(path, PathOf("copy.txt"), 7);
    EXPECT_EQ(BK::ReadTextFile(PathOf("copy.txt")), "abc");

    const std::string missing = PathOf("missing.txt");
    // A missing file is treated differently by each helper: reading gives empty text and a log
    // line, the checksum throws, and XORFile returns without creating the file.
    EXPECT_EQ(BK::ReadTextFile(missing), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Filed to load file, unable to locate file: " + missing));
    EXPECT_THROW(BK::GenerateChecksum(missing), std::runtime_error);
    BK::XORFile(missing, 7);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(BKUtilsWorldTest, ImagesAndQualityLevels) {
    engine::RenderTexture target(4, 2);
    target.FillCpu({1, 0, 0, 0.5f});
    const auto copy = BK::RenderTextureToTexture2D(target);
    EXPECT_EQ(copy->GetWidth(), 4);
    EXPECT_FALSE(copy->HasMipMaps());
    // The target was filled with alpha 0.5, yet the copy is opaque: only its colour is carried
    // over.
    EXPECT_EQ(copy->GetPixel(3, 1), glm::u8vec4(255, 0, 0, 255));

    const std::string path = PathOf("shot.png");
    BK::SaveImage(target, path);
    engine::Texture loaded;
    // ReadTextFile returns the bytes unaltered, which is why it can also feed a PNG to the
    // decoder.
    ASSERT_TRUE(loaded.LoadImage(BK::ReadTextFile(path)));
    EXPECT_EQ(loaded.GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));

    EXPECT_EQ(BK::pixel(), BK::pixel());
    EXPECT_EQ(BK::pixel()->GetPixel(0, 0), glm::u8vec4(255));

    BK::SetQualityLevelByName("beautiful");
    EXPECT_EQ(engine::QualitySettings::Get().GetQualityLevel(), 4);
    // A name that matches no level leaves the current one in force.
    BK::SetQualityLevelByName("Ultra");
    EXPECT_EQ(engine::QualitySettings::Get().GetQualityLevel(), 4);
}

/// Draws the colour mark in the debug GUI pass.
class ColourMark final : public engine::Component {
    DESCRIBED(ColourMark);

public:
    void OnDebugGui() override { BK::SAGIT(engine::Color::kRed); }
};
DESCRIBE(ColourMark, engine::Component) {}

TEST_F(BKUtilsWorldTest, TheColourMarkAndTheFullScreenQuadReachTheScreen) {
    world.Make<ColourMark>();
    world.Step();
    const engine::DebugGuiSystem& gui = *world->GetSystem<engine::DebugGuiSystem>();
    int marked = 0;
    for (const engine::ScreenBatch& batch : gui.GetBatches()) {
        for (const engine::ScreenVertex& vertex : batch.vertices) {
            // Other vertices may share the batches, so the mark is picked out by its pure red.
            if (vertex.color != glm::u8vec4(255, 0, 0, 255)) continue;
            ++marked;
            // The GUI counts from the top left, the screen from the bottom left: the mark sits in the corner.
            EXPECT_LE(vertex.position.x, 15);
            EXPECT_LE(vertex.position.y, 15);
        }
    }
    // Without this check the position limits above would pass even if nothing red had been drawn.
    EXPECT_GT(marked, 0);

    auto material = std::make_shared<engine::Material>();
    BK::DrawFullScreenQuad(*material);
    ASSERT_EQ(engine::RenderSystem::Get().GetScreenBatches().size(), 1u);
    // Vertex 2 is the corner opposite the origin, so its position equals the screen size when the
    // quad covers everything.
    EXPECT_EQ(engine::RenderSystem::Get().GetScreenBatches()[0]->vertices[2].position,
              engine::RenderSystem::Get().GetScreenSize());
}

/// Keeps the addresses it is asked to open.
class RecordingOpener : public engine::UrlOpener {
public:
    // The list is held by reference and must still exist whenever an address is opened.
    explicit RecordingOpener(std::vector<std::string>& opened) : m_Opened(opened) {}
    bool Open(std::string_view url) override {
        m_Opened.emplace_back(url);
        return true;
    }

private:
    std::vector<std::string>& m_Opened;
};

TEST_F(BKUtilsWorldTest, ScreenConversionsAndLogLines) {
    engine::RenderSystem::Get().SetScreenSize(800, 600);
    // Each axis is multiplied by the screen size, 0.5 * 800 = 400 and 0.25 * 600 = 150; the depth
    // of 3 has no effect.
    EXPECT_EQ(BK::ViewportToScreen({0.5f, 0.25f, 3}), glm::vec2(400, 150));
    EXPECT_EQ(BK::ScreenToViewport({400, 150, 0}), glm::vec2(0.5f, 0.25f));
    const engine::Rect screen = BK::ViewportRectToScreenRect({0.5f, 0.5f, 0.25f, 0.5f});
    EXPECT_EQ(glm::vec4(screen.x, screen.y, screen.width, screen.height), glm::vec4(400, 300, 200, 300));

    BK::LogArray(std::vector<int>{1, 2, 3});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "ArrayData: (1, 2, 3)"));
    // std::map iterates in key order, which makes the logged text predictable.
    BK::LogDictionary(std::map<std::string, int>{{"a", 1}, {"b", 2}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[a, 1]\n[b, 2]\n"));
}

TEST_F(BKUtilsWorldTest, DeviceFactsAndTheStore) {
    engine::PlatformServices& platform = world->GetPlatform();
    platform.device.languageCode = "pt_BR";
    EXPECT_EQ(BK::GetLanguageCode(), "pt_BR");

    std::vector<std::string> opened;
    // Replacing the platform's opener keeps the test from launching a browser and records the
    // address instead.
    platform.urlOpener = std::make_unique<RecordingOpener>(opened);
    BK::OpenAppStore("12345");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with("/WebObjects/MZStore.woa/wa/viewSoftware?id=12345&mt=8"));
    EXPECT_TRUE(opened[0].starts_with("https://"));
}

}  // namespace
