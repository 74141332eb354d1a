/*
 * Describes a theme context's stored fields, gives checked access to its theme names and compares
 * contexts by their text. The hash is left out of the described fields because it follows from the
 * text.
 */
#include "spline/resources/ResourceManContext.h"

#include <stdexcept>

#include <fmt/format.h>

namespace game::ResourceMan {

DESCRIBE_NAMED(Context, void, "ResourceMan.Context") {
    FIELD(themeOrder);
    FIELD(toString);
}

const std::string& Context::Item(int32_t index) const {
    // Checked while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= count()) {
        throw std::out_of_range(fmt::format("Context {}: no theme at {} of {}", toString, index, count()));
    }
    return themeOrder[static_cast<size_t>(index)];
}

bool Context::Equals(const Context* other) const {
    // Hashes from the texts: a copy made by cloning has not run the after-load hook.
    return other && Hash(toString) == Hash(other->toString) && toString == other->toString;
}

int32_t Context::Hash(std::string_view text) {
    constexpr uint32_t kOffsetBasis = 2166136261u;
    constexpr uint32_t kPrime = 16777619u;
    uint32_t hash = kOffsetBasis;
    for (char c : text) {
        // Plain char may be signed, so without the cast a byte above 127 would also flip the upper
        // 24 bits.
        hash ^= static_cast<uint8_t>(c);
        hash *= kPrime;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace game::ResourceMan
