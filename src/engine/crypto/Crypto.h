#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Crypto {

/// The MD5 digest of some bytes.
std::array<uint8_t, 16> Md5(std::span<const uint8_t> data);
std::array<uint8_t, 16> Md5(std::string_view text);
/// The digest as 32 hexadecimal digits, in upper or lower case.
std::string Md5Hex(std::string_view text, bool upperCase);

/// Standard Base64 with padding.
std::string Base64Encode(std::span<const uint8_t> data);
std::string Base64Encode(std::string_view text);
/// None when the text is not valid Base64.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

/// Fills the buffer from the system's cryptographic random source; false when it cannot.
bool RandomBytes(std::span<uint8_t> buffer);

}  // namespace engine::Crypto
