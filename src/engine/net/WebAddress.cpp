/*
 * Decides whether an address or a header may be sent, returning the first reason against it or an
 * empty string. Check rejects control characters before it lets curl parse the address, then tests
 * scheme and host; CheckHeader applies HTTP's grammar to the name and a looser rule to the value.
 */
#include "engine/net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr unsigned char kDelete = 0x7f;
constexpr unsigned char kTab = '\t';

bool IsControl(char c) {
    // Without the cast a byte of a UTF-8 letter such as 0xC3 could be negative and count as a
    // control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == kDelete;
}

// The characters of a header name (a token in HTTP's grammar).
bool IsTokenCharacter(char c) {
    constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(c)) || kSymbols.find(c) != std::string_view::npos;
}

}  // namespace

std::string WebAddress::Check(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (std::ranges::any_of(url, IsControl)) return "the address holds a line break or another control character";

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed) return "no memory to read the address";
    // Curl needs a null-terminated copy; an embedded null was already ruled out above.
    const std::string text(url);
    // No flags are given, so an address without a scheme, such as "host/path", fails here.
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return fmt::format("{} is not a valid address", text);
    }
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "the address has no scheme";
    std::string lowered(scheme);
    curl_free(scheme);
    std::ranges::transform(lowered, lowered.begin(),
                           [](char c) { return std::tolower(static_cast<unsigned char>(c)); });
    if (lowered != "http" && lowered != "https") return fmt::format("the scheme {} is not http or https", lowered);
    char* host = nullptr;
    const bool hasHost = curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    if (!hasHost) return "the address has no host";
    return {};
}

std::string WebAddress::CheckHeader(std::string_view name, std::string_view value) {
    if (name.empty()) return "a header has no name";
    if (!std::ranges::all_of(name, IsTokenCharacter)) return fmt::format("the header name {:?} is not allowed", name);
    // A tab is legal inside a value; an empty value passes.
    const bool badValue = std::ranges::any_of(value, [](char c) { return IsControl(c) && c != kTab; });
    if (badValue) return fmt::format("the header {} holds a line break or another control character", name);
    return {};
}

}  // namespace engine
