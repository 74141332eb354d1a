#pragma once
#include <type_traits>

namespace game {

/// Marks an enumeration as a set of bit flags: `template <> struct IsFlagEnum<E> : std::true_type {};` beside it
/// gives it `|`, `&`, `~` and `HasAny`.
template <class E>
struct IsFlagEnum : std::false_type {};

template <class E>
concept FlagEnum = std::is_enum_v<E> && IsFlagEnum<E>::value;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <FlagEnum E>
constexpr E operator&(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(a) & static_cast<Bits>(b));
}

template <FlagEnum E>
constexpr E operator~(E a) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(~static_cast<Bits>(a)));
}

/// True when the two sets share a flag.
template <FlagEnum E>
constexpr bool HasAny(E a, E b) {
    return static_cast<std::underlying_type_t<E>>(a & b) != 0;
}

}  // namespace game
