#pragma once
#include <string_view>

namespace engine {

/// The glyph that draws the Thai character at `index` of a line, where a font places its marks for a consonant
/// with an upper vowel and a tone mark: a tone mark with no vowel above its consonant sits lower, the marks of
/// a tall consonant (ป ฝ ฟ ฬ) move left of its stem, a lower vowel under ฎ or ฏ moves below its tail, and ญ or ฐ
/// over a lower vowel drops its tail. The other forms are the font's own, in the private-use block that Thai fonts
/// keep for them (U+F700 to U+F71A); any other character is returned as it stands. A font without those glyphs
/// draws the character itself.
char32_t ThaiGlyphAt(std::u32string_view line, size_t index);

}  // namespace engine
