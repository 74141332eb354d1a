/*
 * Checks the wrapping that balances line lengths, from its arithmetic up to finished labels.
 * SplitWords cuts a text into words and the gaps before them, MinRagged groups words into lines of
 * similar length, MinRaggedCost measures how far a line misses the target, and two registered wrap
 * styles bring this to labels. The arithmetic tests use fixed widths, so each expected result can
 * be worked out by hand; the label tests use a real font and compare styles with one another.
 */
#include "ui/localisation/TextWrapExtension.h"

#include <gtest/gtest.h>

#include "engine/widgets/Label.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/WidgetFixture.h"
#include "engine/widgets/WrapStyles.h"

namespace {

using game::TextWrapExtension;

// Letters 25 units wide and spaces 10, so "AAAA" is 100.
float BlockWidth(std::u32string_view text) {
    float width = 0;
    for (char32_t c : text) width += c == U' ' ? 10.0f : 25.0f;
    return width;
}

// Each space belongs to the word after it, so the first one is empty; the guard keeps front() off
// an empty list. A limit of 0 sets no line limit.
std::vector<std::u32string> Lines(const std::vector<std::u32string>& words, float target, int limit, bool& fits) {
    std::vector<std::u32string> spaces(words.size(), U" ");
    if (!spaces.empty()) spaces.front().clear();
    std::vector<std::u32string> lines;
    TextWrapExtension::MinRagged(words, spaces, target, limit, lines, fits, BlockWidth);
    return lines;
}

TEST(TextWrapExtension, SpreadsWordsEvenlyOverTheFewestLines) {
    bool fits = false;
    // Four words of 100 with spaces of 10 make 430, too wide for one line of 300. By MinRaggedCost
    // two and two cost 7921 + 6241 = 14162, against 484 + 36100 = 36584 for three and one.
    EXPECT_EQ(Lines({U"AAAA", U"BBBB", U"CCCC", U"DDDD"}, 300, 0, fits),
              (std::vector<std::u32string>{U"AAAA BBBB", U"CCCC DDDD"}));
    EXPECT_TRUE(fits);

    // A line limit of one keeps everything on it, reported as not fitting.
    EXPECT_EQ(Lines({U"AAAA", U"BBBB", U"CCCC", U"DDDD"}, 300, 1, fits),
              (std::vector<std::u32string>{U"AAAA BBBB CCCC DDDD"}));
    EXPECT_FALSE(fits);

    // One word wider than the region, within twice its width: the first line is left empty.
    EXPECT_EQ(Lines({U"AAAAAAAAAAAAAAAAAAAA"}, 300, 0, fits),
              (std::vector<std::u32string>{U"", U"AAAAAAAAAAAAAAAAAAAA"}));
    EXPECT_FALSE(fits);

    EXPECT_TRUE(Lines({}, 300, 0, fits).empty());
    EXPECT_TRUE(fits);
}

TEST(TextWrapExtension, LineCostCountsEachSpaceRunAndOneForEveryGap) {
    // cumulative[i] is the width of the first i words with the spaces before them. For (0, 2), 210
    // plus 1 for the single gap is 211, which is 89 short of 300, and 89 squared is 7921. For (0,
    // 4), 430 + 3 = 433 is 133 over. An empty range adds no gap, so it costs 300 squared.
    const std::vector<float> cumulative{0, 100, 210, 320, 430};
    EXPECT_FLOAT_EQ(TextWrapExtension::MinRaggedCost(0, 2, cumulative, 300), 7921);   // 89 short
    EXPECT_FLOAT_EQ(TextWrapExtension::MinRaggedCost(2, 4, cumulative, 300), 6241);   // 79 short
    EXPECT_FLOAT_EQ(TextWrapExtension::MinRaggedCost(0, 4, cumulative, 300), 17689);  // 133 too long
    EXPECT_FLOAT_EQ(TextWrapExtension::MinRaggedCost(1, 1, cumulative, 300), 90000);  // an empty line
}

TEST(TextWrapExtension, WordsBreakAtSpacesBetweenScriptsAndAfterNumbers) {
    const engine::TextLayout layout;
    struct Case {
        std::u32string text;
        std::vector<std::u32string> spaces;
        std::vector<std::u32string> words;
    };
    // spaces[i] is the gap before words[i], empty where a break needs no space, as between 10 and
    // km. Trailing spaces are dropped, a colour tag and a closing full stop stay with their word,
    // and a narrow no-break space does not split. Blanks alone give no word, but an empty text
    // gives one empty word.
    const Case cases[] = {
        {U"run 10km now  ", {U"", U" ", U"", U" "}, {U"run", U"10", U"km", U"now"}},
        {U"Hello[ff0000] World", {U"", U" "}, {U"Hello[ff0000]", U"World"}},
        {U"日本語です。", {U"", U"", U"", U"", U""}, {U"日", U"本", U"語", U"で", U"す。"}},
        {U"Vrok東京", {U"", U"", U""}, {U"Vrok", U"東", U"京"}},
        {U"Prêt\u202F? Go", {U"", U" "}, {U"Prêt\u202F?", U"Go"}},
        {U"   ", {}, {}},
        {U"", {U""}, {U""}},
    };
    for (const Case& c : cases) {
        std::vector<std::u32string> spaces;
        std::vector<std::u32string> words;
        TextWrapExtension::SplitWords(layout, c.text, spaces, words);
        EXPECT_EQ(words, c.words) << engine::EncodeUtf8(c.text);
        EXPECT_EQ(spaces, c.spaces) << engine::EncodeUtf8(c.text);
    }
}

class TextWrapLabelTest : public test::WidgetFixture {
protected:
    engine::Label& MakeLabel(std::string_view style, engine::TextAlignment alignment, std::string_view text) {
        engine::Label& label = Make<engine::Label>("Label");
        label.SetFont(BoldFont());
        label.SetFontSize(30);
        label.SetOverflow(engine::LabelOverflow::ResizeHeight);
        label.SetAlignment(alignment);
        label.SetWidth(300);
        label.SetWrapStyle(style);
        label.SetText(text);
        return label;
    }
};

TEST_F(TextWrapLabelTest, CentredLabelsAreBalancedAndOthersWrapAsTheDefault) {
    ASSERT_TRUE(BoldFont());
    const std::string_view text = "Collect fifty coins in one single run";
    const std::string greedy = MakeLabel("Default", engine::TextAlignment::Center, text).GetProcessedText();
    const engine::Label& balanced =
        MakeLabel(TextWrapExtension::MinRaggedWrap::kName, engine::TextAlignment::Center, text);
    EXPECT_EQ(balanced.GetLineCount(), 2);
    EXPECT_NE(balanced.GetProcessedText(), greedy);
    const std::string processed = balanced.GetProcessedText();
    const size_t lineBreak = processed.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    // The index of the break is the length of the first line. Of the 37 characters, a break after
    // "coins" leaves 19 and 17, and one after "in" leaves 22 and 14, just within the 8 allowed
    // below; one after "one" would leave 26 and 10 and fail.
    const auto firstLine = static_cast<int>(lineBreak);
    const auto secondLine = static_cast<int>(processed.size() - lineBreak - 1);
    EXPECT_LE(std::abs(firstLine - secondLine), 8) << processed;

    EXPECT_EQ(MakeLabel(TextWrapExtension::MinRaggedWrap::kName, engine::TextAlignment::Left, text).GetProcessedText(),
              MakeLabel("Default", engine::TextAlignment::Left, text).GetProcessedText());

    // Authored line breaks are kept by one style and re-balanced by the other.
    const std::string broken = "Collect fifty coins\nin one single run";
    EXPECT_EQ(
        MakeLabel(TextWrapExtension::MinRaggedWrap::kName, engine::TextAlignment::Center, broken).GetProcessedText(),
        MakeLabel("Default", engine::TextAlignment::Center, broken).GetProcessedText());
    EXPECT_EQ(MakeLabel(TextWrapExtension::MinRaggedOverrideLineBreaks::kName, engine::TextAlignment::Center, broken)
                  .GetProcessedText(),
              processed);

    *TextWrapExtension::minimumRaggednessLinebreaks = false;
    // With the switch off, the balancing style wraps even a centred text exactly as Default does.
    EXPECT_EQ(
        MakeLabel(TextWrapExtension::MinRaggedWrap::kName, engine::TextAlignment::Center, text).GetProcessedText(),
        greedy);
}

TEST(TextWrapExtension, BothStylesAreRegistered) {
    const std::vector<std::string>& names = TextWrapExtension::sanityPatchCheck();
    EXPECT_NE(std::find(names.begin(), names.end(), "Min Ragged"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Min Ragged - Override Linebreaks"), names.end());
    EXPECT_EQ(engine::WrapStyles::Find("Min Ragged").Name(), "Min Ragged");
}

}  // namespace
