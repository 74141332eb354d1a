#include "engine/text/ThaiMarks.h"

namespace engine {

namespace {

constexpr char32_t kYoYing = 0x0E0D;
constexpr char32_t kThoThan = 0x0E10;
constexpr char32_t kSaraAm = 0x0E33;
constexpr char32_t kFirstTone = 0x0E48;  // the four tone marks, then the silencer (U+0E4C)
constexpr char32_t kSilencer = 0x0E4C;
constexpr char32_t kFirstLower = 0x0E38;  // sara u, sara uu, phinthu
constexpr char32_t kLastLower = 0x0E3A;

// The forms of the private-use block.
constexpr char32_t kToneLowLeft = 0xF705;
constexpr char32_t kToneLow = 0xF70A;
constexpr char32_t kToneLeft = 0xF713;
constexpr char32_t kLowerLow = 0xF718;
constexpr char32_t kYoYingNoTail = 0xF70F;
constexpr char32_t kThoThanNoTail = 0xF700;

bool IsConsonant(char32_t c) {
    return c >= 0x0E01 && c <= 0x0E2E;
}
bool IsTall(char32_t c) {
    return c == 0x0E1B || c == 0x0E1D || c == 0x0E1F || c == 0x0E2C;
}
bool HasTail(char32_t c) {
    return c == 0x0E0E || c == 0x0E0F;
}
bool IsTone(char32_t c) {
    return c >= kFirstTone && c <= kSilencer;
}
bool IsLower(char32_t c) {
    return c >= kFirstLower && c <= kLastLower;
}
bool IsUpper(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47 || c == 0x0E4D;
}
/// An upper vowel moved left of a tall consonant's stem.
char32_t UpperLeft(char32_t c) {
    switch (c) {
        case 0x0E31:
            return 0xF710;
        case 0x0E47:
            return 0xF712;
        case 0x0E4D:
            return 0xF711;
        default:
            return 0xF701 + (c - 0x0E34);
    }
}

}  // namespace

char32_t ThaiGlyphAt(std::u32string_view line, size_t index) {
    const char32_t c = line[index];
    if (c == kYoYing || c == kThoThan) {
        const bool under = index + 1 < line.size() && IsLower(line[index + 1]);
        return !under ? c : c == kYoYing ? kYoYingNoTail : kThoThanNoTail;
    }
    if (!IsTone(c) && !IsLower(c) && !IsUpper(c)) return c;
    // The consonant that carries the mark, and whether a vowel stands above it already.
    bool upperBefore = false;
    size_t at = index;
    while (at > 0 && !IsConsonant(line[at - 1])) {
        const char32_t mark = line[at - 1];
        if (!IsTone(mark) && !IsLower(mark) && !IsUpper(mark)) return c;
        upperBefore = upperBefore || IsUpper(mark);
        --at;
    }
    if (at == 0) return c;
    const char32_t base = line[at - 1];
    if (IsUpper(c)) return IsTall(base) ? UpperLeft(c) : c;
    if (IsLower(c)) return HasTail(base) ? kLowerLow + (c - kFirstLower) : c;
    // Sara am draws its own ring where an upper vowel would stand: the tone mark stays above it.
    const bool high = upperBefore || (index + 1 < line.size() && line[index + 1] == kSaraAm);
    const char32_t offset = c - kFirstTone;
    if (high) return IsTall(base) ? kToneLeft + offset : c;
    return (IsTall(base) ? kToneLowLeft : kToneLow) + offset;
}

}  // namespace engine
