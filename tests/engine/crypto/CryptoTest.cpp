/*
 * Checks hashing, Base64 and random bytes against known answers, and that malformed Base64 gives
 * no value.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"

using namespace engine;

TEST(Crypto, Md5MatchesKnownDigestsInBothCases) {
    EXPECT_EQ(Crypto::Md5Hex("", false), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex("The quick brown fox jumps over the lazy dog", true), "9E107D9D372BB6826BD81D3542A419D6");
}

TEST(Crypto, Base64RoundTripsAndRefusesBadText) {
    struct Case {
        std::string_view plain, encoded;
    };
    // The lengths cover each padding: one byte left over ends in two signs, two bytes in one,
    // three in none.
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Crypto::Base64Encode(c.plain), c.encoded);
        auto decoded = Crypto::Base64Decode(c.encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
    // Three characters are no whole group of four; the next text has a character outside the
    // alphabet.
    EXPECT_FALSE(Crypto::Base64Decode("abc"));
    EXPECT_FALSE(Crypto::Base64Decode("ab!="));
}

TEST(Crypto, RandomBytesDiffer) {
    std::array<uint8_t, 16> a{}, b{};
    ASSERT_TRUE(Crypto::RandomBytes(a));
    ASSERT_TRUE(Crypto::RandomBytes(b));
    // Two honest 16-byte draws agree with a chance of 1 in 2^128.
    EXPECT_NE(a, b);
}
