#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/time/DateTime.h"

namespace engine {

/// One argument of `Format`: a number, a bool, text, a character or a date-time, kept by value.
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
                 !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            m_Value = Integer{static_cast<int64_t>(value), static_cast<int>(sizeof(T) * 8)};
        } else {
            m_Value = Unsigned{static_cast<uint64_t>(value)};
        }
    }
    FormatArg(float value) : m_Value(Real{value, true}) {}
    FormatArg(double value) : m_Value(Real{value, false}) {}
    FormatArg(bool value) : m_Value(value) {}
    FormatArg(char value) : m_Value(static_cast<char32_t>(static_cast<unsigned char>(value))) {}
    FormatArg(char32_t value) : m_Value(value) {}
    FormatArg(const char* value) : m_Value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : m_Value(std::string(value)) {}
    FormatArg(std::string value) : m_Value(std::move(value)) {}
    /// `utcOffset` is the zone for "zzz" in the pattern.
    FormatArg(DateTime value, TimeSpan utcOffset = TimeSpan()) : m_Value(Moment{value, utcOffset}) {}

    /// Appends the value as `format` (the text after ":" in the pattern) says. Text, bools and characters
    /// ignore `format`; bools read "True" and "False".
    void AppendTo(std::string& out, std::string_view format) const;

private:
    struct Integer {
        int64_t value;
        int bits;
    };
    struct Unsigned {
        uint64_t value;
    };
    struct Real {
        double value;
        bool isSingle;
    };
    struct Moment {
        DateTime time;
        TimeSpan utcOffset;
    };

    std::variant<Integer, Unsigned, Real, bool, char32_t, std::string, Moment> m_Value;
};

}  // namespace engine
