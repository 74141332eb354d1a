#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/platform/AllocationCounter.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/WidgetFixture.h"
#include "engine/widgets/WrapStyle.h"
#include "engine/widgets/WrapStyles.h"

using namespace engine;

namespace {

class LabelTest : public test::WidgetFixture {
protected:
    Label& MakeLabel(std::string_view text, LabelOverflow overflow = LabelOverflow::ResizeFreely) {
        Label& label = Make<Label>("Label");
        label.SetFont(BoldFont());
        label.SetFontSize(30);
        label.SetOverflow(overflow);
        label.SetText(text);
        return label;
    }
};

TEST_F(LabelTest, WidthIsRightAtOnceAndIndependentOfTheWindow) {
    ASSERT_TRUE(BoldFont());
    Label& label = MakeLabel("Rumble");
    const int width = label.GetWidth();
    EXPECT_GT(width, 60);
    EXPECT_LT(width, 200);
    label.SetText("Rumble Run");
    EXPECT_GT(label.GetWidth(), width) << "no frame needed";
    const int longer = label.GetWidth();
    label.SetFontSize(60);
    EXPECT_NEAR(label.GetWidth(), longer * 2, 2);

    ui->SetScreenSize({2560, 1440});
    world.Step();
    EXPECT_NEAR(label.GetWidth(), longer * 2, 2) << "the layout does not depend on pixels";
}

TEST_F(LabelTest, GlyphsAreRasterisedAtTheWindowsPixelSize) {
    Label& label = MakeLabel("H");
    world.Step();
    const float small = label.GetGeometry().Vertices()[2].uv.x - label.GetGeometry().Vertices()[0].uv.x;
    ui->SetScreenSize({2560, 1440});
    world.Step();
    const float large = label.GetGeometry().Vertices()[2].uv.x - label.GetGeometry().Vertices()[0].uv.x;
    EXPECT_NEAR(large / small, 2, 0.3f) << "twice the pixels, twice the texels: crisp at any size";
}

TEST_F(LabelTest, AScoreThatChangesEveryFrameDrawsWithoutAllocating) {
    Label& score = MakeLabel("0", LabelOverflow::ClampContent);
    score.SetDimensions(400, 40);
    score.SetEffect(LabelEffect::Outline);
    const auto show = [&](int value) {
        score.SetText(std::to_string(value));
        world.Step();
    };
    for (int value = 1000000; value < 1000100; ++value) show(value);  // every digit met, every list grown
    const int64_t before = AllocationCounter::ThisThreadCount();
    for (int value = 1000100; value < 1000200; ++value) show(value);
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0);
    EXPECT_EQ(score.GetGeometry().Vertices().size(), 7u * 4 * 5) << "seven glyphs, drawn and outlined four times";
}

TEST_F(LabelTest, WrapsShrinksAndClampsToItsRectangle) {
    Label& wrapped = MakeLabel("one two three four five six", LabelOverflow::ResizeHeight);
    wrapped.SetWidth(150);
    EXPECT_GE(wrapped.GetLineCount(), 3);
    EXPECT_EQ(wrapped.GetHeight(), 30 * wrapped.GetLineCount());

    Label& shrunk = MakeLabel("a rather long title", LabelOverflow::ShrinkContent);
    shrunk.SetDimensions(120, 30);
    EXPECT_LT(shrunk.GetPrintedSize(), 30);
    EXPECT_TRUE(shrunk.Fits());

    // A word is never cut to fit: the label shrinks it instead.
    for (const char* word : {"100000", "Guarda-roupa", "Desactivado"}) {
        Label& number = MakeLabel(word, LabelOverflow::ShrinkContent);
        number.SetDimensions(60, 60);
        EXPECT_EQ(number.GetProcessedText(), word);
        EXPECT_LT(number.GetPrintedSize(), 30) << word;
        EXPECT_TRUE(number.Fits()) << word;
        EXPECT_LE(number.GetPrintedSizeOfText().x, 60.001f) << word;
    }

    Label& clamped = MakeLabel("one two three four five six", LabelOverflow::ClampContent);
    clamped.SetDimensions(150, 65);
    EXPECT_EQ(clamped.GetLineCount(), 2);
    EXPECT_FALSE(clamped.Fits());
    clamped.SetMaxLineCount(1);
    EXPECT_EQ(clamped.GetLineCount(), 1);
}

TEST_F(LabelTest, MarkupColoursRunsAndWhatDoesNotParseShowsAsText) {
    Label& label = MakeLabel("[FF0000]R[-]W");
    world.Step();
    const auto& vertices = label.GetGeometry().Vertices();
    ASSERT_EQ(vertices.size(), 8u) << "two glyphs";
    EXPECT_EQ(vertices[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(vertices[4].colour, glm::vec4(1));

    for (const std::string text : {"[FF00", "[GG0000]x", "[-", "50% [off]"}) {
        label.SetText(text);
        EXPECT_EQ(label.GetProcessedText(), text);
        world.Step();
        EXPECT_GE(label.GetGeometry().QuadCount(), 2u) << text;
    }
    label.SetText("[80FF0080]half");
    world.Step();
    EXPECT_NEAR(label.GetGeometry().Vertices()[0].colour.w, 0.5f, 0.01f);
}

TEST_F(LabelTest, InvalidUtf8ShowsAsReplacementCharacters) {
    Label& label = MakeLabel(
        "a\xff\xfe"
        "b");
    const std::string processed = label.GetProcessedText();
    EXPECT_TRUE(processed ==
                    "a\xEF\xBF\xBD\xEF\xBF\xBD"
                    "b" ||
                processed == "a??b")
        << processed;
    world.Step();
    EXPECT_EQ(label.GetGeometry().QuadCount(), 4u);
}

TEST_F(LabelTest, MarksThatTakeNoRoomStillDraw) {
    Label& label = MakeLabel("");
    auto thai = Font::FromFile("/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf");
    ASSERT_TRUE(thai);
    label.SetFont(thai);
    label.SetText("\u0e0a\u0e31\u0e48\u0e27");  // "ชั่ว": a consonant, a vowel and a tone mark above, a consonant
    const float width = label.GetPrintedSizeOfText().x;
    label.SetText("\u0e0a\u0e27");
    EXPECT_FLOAT_EQ(label.GetPrintedSizeOfText().x, width) << "the marks add no width";
    label.SetText("\u0e0a\u0e31\u0e48\u0e27");
    world.Step();
    EXPECT_EQ(label.GetGeometry().QuadCount(), 4u) << "every mark has its glyph";
}

TEST_F(LabelTest, OtherScriptsComeFromTheFallbackFont) {
    Label& label = MakeLabel("跑");
    world.Step();
    ASSERT_EQ(label.GetGeometry().Runs().size(), 1u);
    EXPECT_EQ(label.GetGeometry().Runs()[0].image, &BoldFont()->GetFallback()->GetAtlas());
    EXPECT_GT(label.GetWidth(), 20);
}

TEST_F(LabelTest, AFontsAtlasGrowsAsGlyphsComeAndWhatWasDrawnKeepsItsGlyphs) {
    const std::shared_ptr<Font> font = Font::FromFile(kBoldFont);  // an atlas of its own, still empty
    ASSERT_TRUE(font);
    const Image& atlas = font->GetAtlas();
    const int firstRows = atlas.Height();
    EXPECT_LE(firstRows * 8, atlas.Width()) << "a font that draws little costs a strip, not a square";
    // Where the panel draws the first label's one glyph from, in atlas pixels, by the uvs it holds now.
    const auto place = [&] {
        const std::vector<WidgetVertex>& vertices = panel->Vertices();
        const glm::vec2 size(atlas.Width(), atlas.Height());
        return glm::vec4(vertices[0].uv * size, vertices[2].uv * size);
    };
    MakeLabel("H").SetFont(font);
    world.Step();
    const glm::vec4 before = place();

    Label& large = MakeLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    large.SetFont(font);
    large.SetFontSize(200);
    world.Step();
    EXPECT_GT(atlas.Height(), firstRows);
    EXPECT_TRUE(test::Near(place(), before)) << "drawn again in the frame the atlas grew, at its glyph";
    const glm::ivec2 middle((before.x + before.z) / 2, (before.y + before.w) / 2);
    EXPECT_GT(atlas.At(middle.x, middle.y).w, 0) << "the glyph kept its pixels";
    EXPECT_GT(large.GetGeometry().Vertices()[0].uv.y, 0) << "and the large glyphs lie within the grown atlas";
    EXPECT_LE(large.GetGeometry().Vertices()[0].uv.y, 1);
}

// A font file is read as FreeType needs it, never mapped whole: a font for other scripts runs to megabytes, of
// which the game draws a few characters, and a mapped page read once stays counted against the game.
TEST_F(LabelTest, AFontFileIsReadAsNeededNotMappedWhole) {
    const std::shared_ptr<Font> font = Font::FromFile(kFallbackFont);
    ASSERT_TRUE(font);
    Label& label = MakeLabel("\xe4\xbd\xa0\xe5\xa5\xbd");  // two Chinese characters
    label.SetFont(font);
    world.Step();
    ASSERT_FALSE(label.GetGeometry().IsEmpty());
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        EXPECT_EQ(line.find("DroidSansFallback"), std::string::npos) << line;
    }
}

// A font whose texts fill a large atlas takes it at once: drawing them then never grows it (each growth copies the
// atlas and sends it to the graphics card again, in the middle of play). It never grows past square.
TEST_F(LabelTest, AFontGivenItsAtlasRowsAtLoadDrawsWithoutGrowingIt) {
    const std::shared_ptr<Font> font = Font::FromFile(kBoldFont);
    ASSERT_TRUE(font);
    font->ReserveAtlasRows(1024);
    const Image& atlas = font->GetAtlas();
    EXPECT_EQ(atlas.Height(), 1024);
    const uint64_t changes = Font::AtlasChanges();
    for (const int size : {40, 90}) {
        Label& label = MakeLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        label.SetFont(font);
        label.SetFontSize(size);
    }
    world.Step();
    EXPECT_EQ(Font::AtlasChanges(), changes);
    EXPECT_EQ(atlas.Height(), 1024);
    font->ReserveAtlasRows(1 << 20);
    EXPECT_EQ(atlas.Height(), atlas.Width());
}

TEST_F(LabelTest, AFullAtlasStartsOverAndTheTextThatFilledItKeepsEveryGlyph) {
    // Large letters fill a fresh atlas to some point, then go; the digits that come next overflow it, at some
    // fillings part way through their own text. Whatever the filling, every digit shows.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    bool startedOver = false;
    for (size_t filling = 12; filling <= alphabet.size(); filling += 2) {
        SCOPED_TRACE(filling);
        const std::shared_ptr<Font> font = Font::FromFile(kBoldFont);
        ASSERT_TRUE(font);
        Label& letters = MakeLabel(alphabet.substr(0, filling));
        letters.SetFont(font);
        letters.SetFontSize(250);
        world.Step();
        letters.GetSceneObject().SetActive(false);
        const uint64_t changes = Font::AtlasChanges();
        Label& digits = MakeLabel("0123456789");
        digits.SetFont(font);
        digits.SetFontSize(250);
        world.Step();
        startedOver = startedOver || Font::AtlasChanges() > changes;
        // Some pixel of the atlas where each quad reads from is drawn.
        const Image& atlas = font->GetAtlas();
        const std::vector<WidgetVertex>& quads = digits.GetGeometry().Vertices();
        ASSERT_EQ(quads.size(), 40u);
        for (size_t quad = 0; quad < quads.size(); quad += 4) {
            const glm::vec2 size(atlas.Width(), atlas.Height());
            const glm::ivec2 low = glm::min(quads[quad].uv, quads[quad + 2].uv) * size;
            const glm::ivec2 high = glm::max(quads[quad].uv, quads[quad + 2].uv) * size;
            int drawn = 0;
            for (int y = low.y; y < high.y; ++y) {
                for (int x = low.x; x < high.x; ++x) drawn += atlas.At(x, y).w > 0 ? 1 : 0;
            }
            EXPECT_GT(drawn, 0) << "digit " << quad / 4;
        }
        digits.GetSceneObject().SetActive(false);
    }
    EXPECT_TRUE(startedOver) << "some filling overflowed the atlas";
}

TEST_F(LabelTest, NoTextHangsTheLayout) {
    std::string huge;
    for (int i = 0; i < 20'000; ++i) huge += "word ";
    huge += std::string(20'000, 'x');
    const auto start = std::chrono::steady_clock::now();
    Label& label = MakeLabel(huge, LabelOverflow::ShrinkContent);
    label.SetDimensions(300, 200);
    label.SetText(huge + "!");
    world.Step();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "a hang, not a slow machine";
    EXPECT_GE(label.GetPrintedSize(), 1);
}

TEST_F(LabelTest, OutlineShadowAndGradientDrawExtraCopiesAndShades) {
    Label& label = MakeLabel("O");
    label.SetEffect(LabelEffect::Outline, {0, 0, 0, 1}, {2, 2});
    world.Step();
    EXPECT_EQ(label.GetGeometry().QuadCount(), 5u) << "four outline copies under the glyph";
    EXPECT_EQ(label.GetGeometry().Vertices()[0].colour, glm::vec4(0, 0, 0, 1));
    label.SetEffect(LabelEffect::Shadow);
    label.SetGradient(true, glm::vec4(1), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    world.Step();
    const auto& vertices = label.GetGeometry().Vertices();
    ASSERT_EQ(label.GetGeometry().QuadCount(), 2u);
    EXPECT_GT(vertices[5].colour.x, vertices[4].colour.x) << "lighter at the top";
}

TEST_F(LabelTest, AnUnknownFontLogsOnceAndDrawsNothing) {
    Label& label = Make<Label>("Nameless");
    label.SetText("text");
    world.Step();
    label.SetText("more text");
    world.Step();
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Nameless"));
    EXPECT_TRUE(ui->GetDrawList().Calls().empty());
}

// The kind of style the game adds: every word on its own line.
class WordPerLine final : public WrapStyle {
public:
    std::string_view Name() const override { return "Word Per Line"; }
    bool Wrap(const TextLayout& layout, std::u32string_view text, std::u32string& out, int maxLineCount, bool,
              bool) const override {
        out = text;
        std::replace(out.begin(), out.end(), U' ', U'\n');
        widthSeen = layout.regionWidth;
        linesSeen = maxLineCount;
        return true;
    }
    mutable float widthSeen = 0;
    mutable int linesSeen = 0;
};

TEST_F(LabelTest, NamedWrapStylesComeFromTheRegistry) {
    auto style = std::make_shared<WordPerLine>();
    ASSERT_TRUE(WrapStyles::Register(style));
    EXPECT_FALSE(WrapStyles::Register(std::make_shared<WordPerLine>())) << "a second style of one name";
    Label& label = MakeLabel("a b c", LabelOverflow::ClampContent);
    label.SetDimensions(400, 100);
    label.SetWrapStyle("Word Per Line");
    EXPECT_EQ(label.GetProcessedText(), "a\nb\nc");
    EXPECT_EQ(style->widthSeen, 400);
    EXPECT_EQ(style->linesSeen, 3);

    label.SetWrapStyle("Nonsense");
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Duplicate Wrap Text style: Word Per Line"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Unknown Wrap Text style: Nonsense"));
    EXPECT_EQ(label.GetProcessedText(), "a b c") << "the default style instead";
    const auto names = WrapStyles::Names();
    EXPECT_EQ(names.front(), "Default");
    WrapStyles::Unregister("Word Per Line");
    EXPECT_EQ(WrapStyles::Names().size(), names.size() - 1);
}

TEST(TextLayout, KernedAdvancesAndGreedyWrapAgree) {
    auto font = Font::FromFile("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf");
    ASSERT_TRUE(font);
    TextLayout layout;
    layout.font = font.get();
    layout.fontSize = 20;
    layout.spacingX = 1;
    const float a = layout.GlyphAdvance(U'A', 0);
    const float v = layout.GlyphAdvance(U'V', 0);
    EXPECT_FLOAT_EQ(layout.MeasureLine(U"AV"), a + 1 + layout.GlyphAdvance(U'V', U'A') + 1);
    EXPECT_FLOAT_EQ(layout.MeasureLine(U"[FF0000]A[-]"), a + 1) << "markup has no width";
    EXPECT_EQ(layout.GlyphAdvance(0x200B, U'A'), 0) << "zero-width space";
    layout.regionWidth = (a + 1) * 2 + v;
    std::u32string out;
    EXPECT_TRUE(layout.WrapDefault(U"AA AA", out, 0));
    EXPECT_EQ(out, U"AA\nAA");
    EXPECT_FALSE(layout.WrapDefault(U"AA AA AA", out, 2)) << "a third line does not fit";
    EXPECT_FALSE(layout.WrapDefault(U"AAAAAAA", out, 0)) << "a word wider than the line does not fit";
    EXPECT_EQ(out, U"AAAAAAA") << "and stays whole";
}

// Where the default wrap may break a line, in a region about eight capitals wide: a word or a number never
// breaks, eastern text breaks between characters but keeps punctuation with the character before it.
TEST(TextLayout, TheDefaultWrapBreaksOnlyBetweenWords) {
    auto font = Font::FromFile("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf");
    ASSERT_TRUE(font);
    font->SetFallback(Font::FromFile("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"));
    TextLayout layout;
    layout.font = font.get();
    layout.fontSize = 20;
    // Each text wraps in a region as wide as `region` is long.
    struct Case {
        std::u32string_view text;
        std::u32string_view expected;
        bool fits;
        std::u32string_view region = U"HHHHHHHH";
    };
    const Case cases[] = {
        {U"10000000000000000000", U"10000000000000000000", false},
        {U"Guarda-roupa", U"Guarda-roupa", false},
        {U"Desactivado", U"Desactivado", false},
        {U"HHHH HHHH HH", U"HHHH\nHHHH HH", true},
        {U"HH 10000000000000000000 HH", U"HH\n10000000000000000000\nHH", false},
        {U"HHHHHHH 10km", U"HHHHHHH\n10km", true},
        {U"[FF0000]HHHH[-] HHHH", U"[FF0000]HHHH[-]\nHHHH", true},
        {U"HHHH\u200BHHHH\u200BHH", U"HHHH\u200BHHHH\nHH", true},
        // A mark that closes what precedes it never starts a line, even after a space, and spaced guillemets
        // hold to the words they enclose; the marks that open a Spanish sentence still start one.
        {U"HHHH HHH !", U"HHHH\nHHH !", true, U"HHHH HHH"},
        {U"HHHH HHH :", U"HHHH\nHHH :", true, U"HHHH HHH"},
        {U"HHHH « HHH »", U"HHHH\n« HHH »", true, U"HHHH HHH"},
        {U"HHHH HHH ¿HH?", U"HHHH HHH\n¿HH?", true, U"HHHH HHH"},
    };
    for (const Case& c : cases) {
        std::u32string out;
        layout.regionWidth = layout.MeasureLine(c.region);
        EXPECT_EQ(layout.WrapDefault(c.text, out, 0), c.fits) << EncodeUtf8(c.text);
        EXPECT_EQ(EncodeUtf8(out), EncodeUtf8(c.expected));
    }

    // A number and the letters after it are two words.
    std::u32string out;
    layout.regionWidth = layout.MeasureLine(U"HHHHHHH10") + 0.5f;
    EXPECT_TRUE(layout.WrapDefault(U"HHHHHHH10km", out, 0));
    EXPECT_EQ(EncodeUtf8(out), "HHHHHHH10\nkm");

    // Japanese: any character may start a line, but "。" and "、" stay with the one before them.
    const std::u32string japanese = U"今日も走ろう。明日も、走ろう。";
    layout.regionWidth = layout.MeasureLine(U"今日も走ろ");
    EXPECT_TRUE(layout.WrapDefault(japanese, out, 0));
    EXPECT_GT(std::count(out.begin(), out.end(), U'\n'), 1);
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        EXPECT_FALSE(out[i] == U'\n' && (out[i + 1] == U'。' || out[i + 1] == U'、')) << EncodeUtf8(out);
    }
    std::u32string joined = out;
    std::erase(joined, U'\n');
    EXPECT_EQ(joined, japanese) << "breaks add line feeds and take nothing away";

    // One kana alone under a full line reads as a slip: the line before gives it company, where a break is
    // allowed; a last line that is a whole western word stays as the greedy wrap left it.
    layout.regionWidth = layout.MeasureLine(U"今日も走ろ");
    EXPECT_TRUE(layout.WrapDefault(U"今日も走ろう", out, 0));
    EXPECT_EQ(EncodeUtf8(out), "今日も走\nろう");
    EXPECT_TRUE(layout.WrapDefault(U"今日も走ろう。", out, 0));
    EXPECT_EQ(EncodeUtf8(out), "今日も走\nろう。") << "punctuation is no company";
    EXPECT_TRUE(layout.WrapDefault(U"今日も走ろうよ", out, 0));
    EXPECT_EQ(EncodeUtf8(out), "今日も走ろ\nうよ") << "two kana need none";
    // Korean spaces its words: the whole word comes down rather than one syllable of it.
    layout.regionWidth = layout.MeasureLine(U"가나다 라마바");
    EXPECT_TRUE(layout.WrapDefault(U"가나다 라마바사", out, 0));
    EXPECT_EQ(EncodeUtf8(out), "가나다\n라마바사");
    layout.regionWidth = layout.MeasureLine(U"HHHHHHHH");
    EXPECT_TRUE(layout.WrapDefault(U"HHHH HHH H", out, 0));
    EXPECT_EQ(EncodeUtf8(out), "HHHH HHH\nH");

    // At the line limit the text is cut where the last line ends, not inside the next word.
    layout.regionWidth = layout.MeasureLine(U"HHHHHHHH");
    EXPECT_FALSE(layout.WrapDefault(U"HHHH HHHH HHHH", out, 2));
    EXPECT_EQ(EncodeUtf8(out), "HHHH\nHHHH");
}

// Every place where each script may break, shown by a region narrower than any character: "|" marks a break (one
// that takes a space's place too). Western words and numbers stay whole; Japanese keeps punctuation, small kana
// and the long vowel mark with the character before them and an opening bracket with the one after it; Korean
// and Chinese break between characters; Thai only where its texts carry a space or a zero-width space; French
// never at the narrow no-break space that keeps its marks with their words.
TEST(TextLayout, EachScriptBreaksOnlyWhereItsRulesAllow) {
    auto font = Font::FromFile("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf");
    auto eastern = Font::FromFile("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    auto thai = Font::FromFile("/usr/share/fonts/truetype/tlwg/Loma.ttf");
    ASSERT_TRUE(font && eastern && thai);
    eastern->SetFallback(thai);
    font->SetFallback(eastern);
    TextLayout layout;
    layout.font = font.get();
    layout.fontSize = 20;
    layout.regionWidth = 1;
    struct Case {
        std::u32string_view text;
        std::u32string_view breaks;
    };
    const Case cases[] = {
        {U"Use 1 start boost", U"Use|1|start|boost"},
        {U"Guarda-roupa 100000", U"Guarda-roupa|100000"},
        {U"スタートブースト", U"ス|ター|ト|ブー|ス|ト"},
        {U"ジェムをチェック", U"ジェ|ム|を|チェッ|ク"},
        {U"「ロケット」を取る。", U"「ロ|ケッ|ト」|を|取|る。"},
        {U"人々の3,000枚", U"人々|の|3,000|枚"},
        {U"Rumble Runを起動", U"Rumble|Run|を|起|動"},
        {U"一大摞滑板，应付（最长）", U"一|大|摞|滑|板，|应|付（最|长）"},
        {U"보드 5개 받으세요!", U"보|드|5|개|받|으|세|요!"},
        {U"ยังไม่มีกิจกรรม", U"ยังไม่มีกิจกรรม"},
        {U"ตอนนี้\u200Bยังไม่มี กิจกรรม", U"ตอนนี้|ยังไม่มี|กิจกรรม"},
        {U"3,000 เหรียญ", U"3,000|เหรียญ"},
        {U"Prêt\u202F? «\u202FVrok\u202F»\u202F!", U"Prêt\u202F?|«\u202FVrok\u202F»\u202F!"},
    };
    for (const Case& c : cases) {
        std::u32string out;
        layout.WrapDefault(c.text, out, 0);
        std::replace(out.begin(), out.end(), U'\n', U'|');
        EXPECT_EQ(EncodeUtf8(out), EncodeUtf8(c.breaks));
    }
}

}  // namespace
