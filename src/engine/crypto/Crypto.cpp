/*
 * Hashing, Base64 and random bytes, as thin wrappers over OpenSSL's EVP and RAND calls. The text
 * overloads view their characters as bytes and call the byte versions without copying.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine::Crypto {

std::array<uint8_t, 16> Md5(std::span<const uint8_t> data) {
    std::array<uint8_t, 16> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

std::array<uint8_t, 16> Md5(std::string_view text) {
    return Md5(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Md5Hex(std::string_view text, bool upperCase) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* digits = upperCase ? kUpper : kLower;
    std::string out;
    for (uint8_t byte : Md5(text)) {
        // The high half of the byte comes first: 0x3F gives 3, then F or f.
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string Base64Encode(std::span<const uint8_t> data) {
    // Each started group of three bytes takes four characters: 5 bytes give 4 * (7 / 3) = 8. The
    // encoder also writes a closing zero, which it leaves out of its count and which lands on the
    // string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // The block decoder counts padding as zero bytes; take them off again.
    size_t length = static_cast<size_t>(written);
    // "TQ==" decodes to 3 bytes, and its two padding signs bring the length down to 1.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && length > 0; --i) --length;
    out.resize(length);
    return out;
}

bool RandomBytes(std::span<uint8_t> buffer) {
    // RAND_bytes can answer 0 or -1 on failure, so only 1 counts as success. An empty buffer
    // succeeds without asking.
    return buffer.empty() || RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) == 1;
}

}  // namespace engine::Crypto
