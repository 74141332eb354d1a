/*
 * Checks that enum values convert to names and back, singly and as flag sets. Two enums get their
 * names from DESCRIBE_ENUM, a third from a list registered during static initialization, before
 * the tests run. Where no name fits, the text is the number itself.
 */
#include "engine/reflect/Enum.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum class Gapped { First = 2, Second = 5 };
DESCRIBE_ENUM(Gapped, First, Second);

// Both is 1 | 2, so it shares its bits with Lost and Late, and bit 4 is left without a name.
enum class Reasons : uint32_t { None = 0, Lost = 1, Late = 2, Both = 3, Far = 8 };
DESCRIBE_ENUM(Reasons, None, Lost, Late, Both, Far);

enum class Long : int { Start };

// Past the 64 names that DESCRIBE_ENUM takes.
const std::vector<std::string> kLongNames = [] {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("Name" + std::to_string(i));
    return names;
}();
// The views point into the strings of kLongNames, which must therefore be initialized first and
// stay unchanged.
const std::vector<std::string_view> kLongViews(kLongNames.begin(), kLongNames.end());
// A name's position is its value: entry 299 names 299, and 300 falls past the end.
[[maybe_unused]] const engine::EnumInfo* const kLong = engine::RegisterEnumNames<Long>("Long", kLongViews);

TEST(Enum, NamesAndNumbersReadBothWays) {
    EXPECT_EQ(engine::EnumToString(Gapped::Second), "Second");
    EXPECT_EQ(engine::EnumToString(static_cast<Gapped>(0)), "0");  // a value without a name gives its number
    EXPECT_EQ(engine::EnumFromString<Gapped>("First"), Gapped::First);
    EXPECT_EQ(engine::EnumFromString<Gapped>("5"), Gapped::Second);
    EXPECT_EQ(engine::EnumFromString<Gapped>("first"), std::nullopt);
    EXPECT_EQ(engine::EnumFromString<Gapped>(""), std::nullopt);
}

TEST(Enum, FlagSetsNameEveryFlagWhollySet) {
    EXPECT_EQ(engine::EnumFlagsToString(Reasons::None), "None");
    // 9 is 1 + 8. Both needs bit 2 as well, so it is left out, and so is None, which stands for
    // zero.
    EXPECT_EQ(engine::EnumFlagsToString(static_cast<Reasons>(9)), "Lost, Far");
    // A named combination counts once all of its bits are there.
    EXPECT_EQ(engine::EnumFlagsToString(static_cast<Reasons>(11)), "Lost, Late, Both, Far");
    EXPECT_EQ(engine::EnumFlagsToString(static_cast<Reasons>(16)), "16");  // no name fits
    EXPECT_EQ(engine::EnumFlagsToString(static_cast<Gapped>(0)), "0");
}

TEST(Enum, ALongEnumerationIsNamedFromAList) {
    EXPECT_EQ(engine::GetEnumInfo<Long>()->Name(), "Long");
    EXPECT_EQ(engine::EnumToString(static_cast<Long>(0)), "Name0");
    EXPECT_EQ(engine::EnumToString(static_cast<Long>(299)), "Name299");
    EXPECT_EQ(engine::EnumToString(static_cast<Long>(300)), "300");
    EXPECT_EQ(engine::EnumToString(static_cast<Long>(-1)), "-1");
    EXPECT_EQ(engine::EnumFromString<Long>("Name123"), static_cast<Long>(123));
}

}  // namespace
