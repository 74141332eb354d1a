/*
 * Pins the random stream that also scrambles messages: the arithmetic of one step, the text and
 * array forms of a seed, and the XOR applied to a text. The expected values were worked out by
 * hand or follow from a round trip.
 */
#include <gtest/gtest.h>

#include <array>

#include "backend/transport/TamNetRandom.h"

using game::TamNetRandom;

TEST(TamNetRandomTest, RightShiftsCopyTheSignBit) {
    TamNetRandom random;
    random.ReSeed(std::array<int32_t, 4>{1, 2, 3, -1});
    // t = 1 ^ (1 << 11) = 2049; w = -1 ^ (-1 >> 19) ^ t ^ (t >> 8) = 0 ^ 2049 ^ 8. A logical shift gives 0xffffe809.
    EXPECT_EQ(random.Next(), 2057);
    // The state moves down one word per step: 2, 3 and -1 shift forward and the new 2057 (0x809)
    // becomes the last word.
    EXPECT_EQ(random.ExportSeedHash(), "0000000200000003ffffffff00000809");
}

TEST(TamNetRandomTest, SeedsRoundTripAndBadSeedsAreRefused) {
    TamNetRandom random;
    random.ReSeed("0123abcdffffffff0000000180000000");
    EXPECT_EQ(random.ExportSeedHash(), "0123abcdffffffff0000000180000000");

    // One seed is too short, one has the right length but ends in letters that are not hex digits.
    const struct {
        const char* seed;
        const char* message;
    } bad[] = {{"0123", "Seed hash must be 32 hex characters exactly"},
               {"0123abcdffffffff00000001800000zz", "Seed hash must be 32 hex characters exactly"},
               {"00000000000000000000000000000000", "Seed hash must be non zero"}};
    for (const auto& c : bad) {
        try {
            random.ReSeed(c.seed);
            ADD_FAILURE() << c.seed;
        } catch (const TamNetRandom::SeedNotAcceptableException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(random.ReSeed(std::array<int32_t, 3>{1, 2, 3}), TamNetRandom::SeedNotAcceptableException);
}

// Encrypt works in place. The first four keystream bytes cover bytes 0 to 3, so indexes 0 and 3
// check the byte order within a word.
TEST(TamNetRandomTest, ScramblingXorsTheKeystreamAndUndoesItself) {
    const std::string key = "0123abcdffffffff0000000180000000";
    std::string bytes = "{\"r\": []}";
    TamNetRandom::Encrypt(bytes, key);
    TamNetRandom stream;
    stream.ReSeed(key);
    const std::array<uint8_t, 4> first = stream.NextAsBytes();
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>('{' ^ first[0]));
    EXPECT_EQ(static_cast<uint8_t>(bytes[3]), static_cast<uint8_t>('"' ^ first[3]));
    TamNetRandom::Encrypt(bytes, key);
    EXPECT_EQ(bytes, "{\"r\": []}");
}

TEST(TamNetRandomTest, TickSeedsKeepTheLowHalvesOfProductAndDifference) {
    const int64_t ticks = 0x0000'0002'0000'0005;
    // The low word is 5 and the high word 2, so the product is 10 and the difference 3.
    EXPECT_EQ(TamNetRandom::SeedWordsFromTicks(ticks), (std::array<int32_t, 4>{5, 2, 10, 3}));
}
