#include <gtest/gtest.h>

#include <string>

#include "engine/text/ThaiMarks.h"
#include "engine/widgets/TextLayout.h"

namespace {

// Each text as drawn: the glyph of every character, with the forms that sit a mark where the reader expects it.
TEST(ThaiMarks, EachMarkTakesTheFormThatFitsItsConsonant) {
    struct Case {
        std::u32string_view text;
        std::u32string_view drawn;
    };
    const Case cases[] = {
        {U"ค่า", U"ค\uF70Aา"},                                // a tone mark alone over its consonant sits low
        {U"บูสต์", U"บูสต\uF70E"},                              // the silencer too
        {U"ตั้ง", U"ตั้ง"},                                      // above a vowel it keeps its high place
        {U"น้ำ", U"น้ำ"},                                      // and above the ring of sara am
        {U"ป่า", U"ป\uF705า"},                                // a tall consonant's marks move left of its stem
        {U"ปี้", U"ป\uF702\uF714"},                            // the vowel and the tone above it
        {U"ฎุ", U"ฎ\uF718"},                                  // a lower vowel goes below a tail
        {U"ญู", U"\uF70Fู"},                                   // or the tail gives way to it
        {U"ญา", U"ญา"},           {U"Rumble ่", U"Rumble ่"},  // a mark with no consonant stays as it is
    };
    for (const Case& c : cases) {
        std::u32string drawn;
        for (size_t i = 0; i < c.text.size(); ++i) drawn.push_back(engine::ThaiGlyphAt(c.text, i));
        EXPECT_EQ(engine::EncodeUtf8(drawn), engine::EncodeUtf8(c.drawn)) << engine::EncodeUtf8(c.text);
    }
}

}  // namespace
