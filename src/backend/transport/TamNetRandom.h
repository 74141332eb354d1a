#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

/// The keystream generator of body scrambling: xorshift128 with shifts 11, 19 and 8, whose right shifts copy the
/// sign bit in. Both ends of the wire must use this variant.
class TamNetRandom {
public:
    /// A seed that cannot start the generator.
    class SeedNotAcceptableException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// A fixed non-zero start; every use reseeds first.
    TamNetRandom() = default;

    /// One step; the new w.
    int32_t Next();
    /// One step, as four bytes, most significant first.
    std::array<uint8_t, 4> NextAsBytes();
    /// x, y, z, w as eight lower-case hex digits each.
    std::string ExportSeedHash() const;
    /// Reads 32 hex characters into x, y, z, w.
    void ReSeed(std::string_view hash);
    /// Takes exactly four words, not all zero.
    void ReSeed(std::span<const int32_t> words);

    /// Scrambles `bytes` in place with the keystream of `key`; the same call unscrambles.
    static void Encrypt(std::string& bytes, std::string_view key);
    /// The four seed words made from a tick count: low half, high half, low half of ticks times high half, low
    /// half of ticks minus high half.
    static std::array<int32_t, 4> SeedWordsFromTicks(int64_t ticks);

private:
    int32_t x = 123456789;
    int32_t y = 362436069;
    int32_t z = 521288629;
    int32_t w = 88675123;
    int32_t t = 0;
};

}  // namespace game
