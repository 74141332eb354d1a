#include "backend/transport/TamNetRandom.h"

#include <charconv>

#include <fmt/format.h>

namespace game {

namespace {

constexpr size_t kHashLength = 32;
constexpr size_t kWordDigits = 8;

int32_t ShiftLeft(int32_t value, int bits) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << bits);
}

int32_t ShiftRightArithmetic(int32_t value, int bits) {
    return value >> bits;  // C++20 defines >> on a negative value as arithmetic
}

}  // namespace

int32_t TamNetRandom::Next() {
    t = x ^ ShiftLeft(x, 11);
    x = y;
    y = z;
    z = w;
    w = w ^ ShiftRightArithmetic(w, 19) ^ t ^ ShiftRightArithmetic(t, 8);
    return w;
}

std::array<uint8_t, 4> TamNetRandom::NextAsBytes() {
    const auto word = static_cast<uint32_t>(Next());
    return {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
            static_cast<uint8_t>(word)};
}

std::string TamNetRandom::ExportSeedHash() const {
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                       static_cast<uint32_t>(z), static_cast<uint32_t>(w));
}

void TamNetRandom::ReSeed(std::string_view hash) {
    if (hash.size() != kHashLength) throw SeedNotAcceptableException("Seed hash must be 32 hex characters exactly");
    std::array<int32_t, 4> words{};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view digits = hash.substr(i * kWordDigits, kWordDigits);
        uint32_t value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            throw SeedNotAcceptableException("Seed hash must be 32 hex characters exactly");
        }
        words[i] = static_cast<int32_t>(value);
    }
    ReSeed(words);
}

void TamNetRandom::ReSeed(std::span<const int32_t> words) {
    if (words.size() != 4) throw SeedNotAcceptableException("Seed hash must be 4 ints exactly");
    if (words[0] == 0 && words[1] == 0 && words[2] == 0 && words[3] == 0) {
        throw SeedNotAcceptableException("Seed hash must be non zero");
    }
    x = words[0];
    y = words[1];
    z = words[2];
    w = words[3];
    t = 0;
}

void TamNetRandom::Encrypt(std::string& bytes, std::string_view key) {
    TamNetRandom stream;
    stream.ReSeed(key);
    std::array<uint8_t, 4> block{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 4 == 0) block = stream.NextAsBytes();
        bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ block[i % 4]);
    }
}

std::array<int32_t, 4> TamNetRandom::SeedWordsFromTicks(int64_t ticks) {
    const auto count = static_cast<uint64_t>(ticks);
    const uint64_t high = count >> 32;
    // The product and the difference wrap; only their low halves are kept.
    return {static_cast<int32_t>(static_cast<uint32_t>(count)), static_cast<int32_t>(static_cast<uint32_t>(high)),
            static_cast<int32_t>(static_cast<uint32_t>(count * high)),
            static_cast<int32_t>(static_cast<uint32_t>(count - high))};
}

}  // namespace game
