/*
 * Stateless account helpers: a pattern check for e-mail addresses and a random pick from a fixed
 * name table.
 */
#include "backend/account/AccountExtensions.h"

#include <array>
#include <regex>

#include "engine/math/Random.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 8> kDisplayNames{"Dusty Dash", "Mesa Runner",    "Canyon Comet",
                                                        "Cactus Kid", "Railway Rocket", "Sunset Sprinter",
                                                        "Neon Nomad", "Boulevard Blur"};

}  // namespace

bool AccountExtensions::IsValidEmailAddress(std::string_view address) {
    static const std::regex kPattern(R"(^[a-z0-9._%+\-]+@[a-z0-9.\-]+\.[a-z]{2,}$)", std::regex::icase);
    return std::regex_match(address.begin(), address.end(), kPattern);
}

std::string AccountExtensions::RandomDisplayName() {
    // The result indexes the table directly, so it must stay below 8.
    const int index = engine::Random::Global().Range(0, static_cast<int>(kDisplayNames.size()));
    return std::string(kDisplayNames[static_cast<size_t>(index)]);
}

}  // namespace game
