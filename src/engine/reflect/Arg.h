#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// The one argument of a call by name: nothing, a number, a bool, a text, a Ref or any other value.
/// Numbers convert to the parameter's kind; a Ref converts to a Ref of any type that its target has.
class Arg {
public:
    Arg() = default;
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Arg>)
    Arg(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (IsRef<V>::value) {
            m_Value = value.GetHandle();
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            m_Value = std::string(value);
        } else if constexpr (std::is_same_v<V, bool>) {
            m_Value = value;
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            m_Value = static_cast<int64_t>(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            m_Value = static_cast<double>(value);
        } else {
            m_Value = std::forward<T>(value);
        }
    }

    bool IsEmpty() const { return !m_Value.has_value(); }
    const std::type_info& Type() const { return m_Value.type(); }

    /// The value as a parameter of type P. Throws std::bad_any_cast (an ordinary exception of the call) when the
    /// argument cannot be one.
    template <class P>
    P To() const {
        using V = std::remove_cvref_t<P>;
        if constexpr (IsRef<V>::value) {
            return V::FromHandle(std::any_cast<Handle>(m_Value));
        } else if constexpr (std::is_same_v<V, bool>) {
            if (auto* b = std::any_cast<bool>(&m_Value)) return *b;
            return Number() != 0;
        } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
            if (auto* i = std::any_cast<int64_t>(&m_Value)) return static_cast<V>(*i);
            if (auto* b = std::any_cast<bool>(&m_Value)) return static_cast<V>(*b);
            if constexpr (std::is_arithmetic_v<V>) return static_cast<V>(std::any_cast<double>(m_Value));
            throw std::bad_any_cast();
        } else if constexpr (std::is_same_v<V, std::string_view>) {
            return std::any_cast<const std::string&>(m_Value);
        } else {
            return std::any_cast<const V&>(m_Value);
        }
    }

private:
    double Number() const {
        if (auto* i = std::any_cast<int64_t>(&m_Value)) return static_cast<double>(*i);
        return std::any_cast<double>(m_Value);
    }

    std::any m_Value;
};

}  // namespace engine
