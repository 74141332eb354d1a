#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// The names of an enumeration's values, registered once by DESCRIBE_ENUM.
class EnumInfo {
public:
    struct Value {
        std::string name;
        int64_t value;
    };

    EnumInfo(std::string name, std::vector<Value> values) : m_Name(std::move(name)), m_Values(std::move(values)) {}

    const std::string& Name() const { return m_Name; }
    const std::vector<Value>& Values() const { return m_Values; }
    /// The name of a value; for a value without one, its number as text.
    std::string ToString(int64_t value) const;
    /// A set of bit flags: the names of the non-zero values wholly in it, in registration order, joined by ", ";
    /// the name of 0 (or its number) for an empty set.
    std::string FlagsToString(int64_t value) const;
    std::optional<int64_t> FromString(std::string_view name) const;

private:
    std::string m_Name;
    std::vector<Value> m_Values;
};

template <class E>
struct EnumRegistry {
    static inline const EnumInfo* info = nullptr;
};

/// The registered names of E, or null when E has none.
template <class E>
const EnumInfo* GetEnumInfo() {
    return EnumRegistry<std::remove_cv_t<E>>::info;
}

/// The name of an enumeration value ("Endless"), or its number when it has no name.
template <class E>
    requires std::is_enum_v<E>
std::string EnumToString(E value) {
    const auto number = static_cast<int64_t>(value);
    if (const EnumInfo* info = GetEnumInfo<E>()) return info->ToString(number);
    return std::to_string(number);
}

/// The names of the flags set in a flag enumeration value ("Grind, Trains"), or its number without names.
template <class E>
    requires std::is_enum_v<E>
std::string EnumFlagsToString(E value) {
    const auto number = static_cast<int64_t>(value);
    if (const EnumInfo* info = GetEnumInfo<E>()) return info->FlagsToString(number);
    return std::to_string(number);
}

/// The value of that name, or none. A number in text form is accepted too.
template <class E>
    requires std::is_enum_v<E>
std::optional<E> EnumFromString(std::string_view name) {
    if (const EnumInfo* info = GetEnumInfo<E>()) {
        if (auto number = info->FromString(name)) return static_cast<E>(*number);
    }
    return std::nullopt;
}

/// Registers names for the values 0, 1, 2 ... of an enumeration too long for DESCRIBE_ENUM, in a .cpp. The names
/// come in value order; call it from a static initialiser, as DESCRIBE_ENUM does.
template <class E>
    requires std::is_enum_v<E>
const EnumInfo* RegisterEnumNames(std::string_view typeName, std::span<const std::string_view> names) {
    std::vector<EnumInfo::Value> list;
    list.reserve(names.size());
    for (std::string_view name : names) list.push_back({std::string(name), static_cast<int64_t>(list.size())});
    static const EnumInfo info(std::string(typeName), std::move(list));
    EnumRegistry<E>::info = &info;
    return &info;
}

namespace detail {
std::vector<std::string> SplitEnumNames(std::string_view names);

template <class E, class... V>
const EnumInfo* MakeEnumInfo(std::string_view typeName, std::string_view names, V... values) {
    std::vector<std::string> split = SplitEnumNames(names);
    std::vector<EnumInfo::Value> list;
    size_t i = 0;
    ((list.push_back({split[i++], static_cast<int64_t>(values)})), ...);
    static const EnumInfo info(std::string(typeName), std::move(list));
    EnumRegistry<E>::info = &info;
    return &info;
}
}  // namespace detail

}  // namespace engine

/// Registers the names of an enumeration's values, in a .cpp: DESCRIBE_ENUM(GameController::State, Null, Loading).
#define DESCRIBE_ENUM(E, ...)                                                                                    \
    [[maybe_unused]] static const ::engine::EnumInfo* const RR_CONCAT(rr_enum_info_, __COUNTER__) = [] {         \
        using rr_enum = E;                                                                                       \
        return ::engine::detail::MakeEnumInfo<rr_enum>(#E, #__VA_ARGS__, RR_ENUM_QUALIFY(rr_enum, __VA_ARGS__)); \
    }()

#define RR_CONCAT_INNER(a, b) a##b
#define RR_CONCAT(a, b) RR_CONCAT_INNER(a, b)

// Puts `E::` before each of up to 64 names.
#define RR_Q1(E, x) E::x
#define RR_Q2(E, x, ...) E::x, RR_Q1(E, __VA_ARGS__)
#define RR_Q3(E, x, ...) E::x, RR_Q2(E, __VA_ARGS__)
#define RR_Q4(E, x, ...) E::x, RR_Q3(E, __VA_ARGS__)
#define RR_Q5(E, x, ...) E::x, RR_Q4(E, __VA_ARGS__)
#define RR_Q6(E, x, ...) E::x, RR_Q5(E, __VA_ARGS__)
#define RR_Q7(E, x, ...) E::x, RR_Q6(E, __VA_ARGS__)
#define RR_Q8(E, x, ...) E::x, RR_Q7(E, __VA_ARGS__)
#define RR_Q9(E, x, ...) E::x, RR_Q8(E, __VA_ARGS__)
#define RR_Q10(E, x, ...) E::x, RR_Q9(E, __VA_ARGS__)
#define RR_Q11(E, x, ...) E::x, RR_Q10(E, __VA_ARGS__)
#define RR_Q12(E, x, ...) E::x, RR_Q11(E, __VA_ARGS__)
#define RR_Q13(E, x, ...) E::x, RR_Q12(E, __VA_ARGS__)
#define RR_Q14(E, x, ...) E::x, RR_Q13(E, __VA_ARGS__)
#define RR_Q15(E, x, ...) E::x, RR_Q14(E, __VA_ARGS__)
#define RR_Q16(E, x, ...) E::x, RR_Q15(E, __VA_ARGS__)
#define RR_Q17(E, x, ...) E::x, RR_Q16(E, __VA_ARGS__)
#define RR_Q18(E, x, ...) E::x, RR_Q17(E, __VA_ARGS__)
#define RR_Q19(E, x, ...) E::x, RR_Q18(E, __VA_ARGS__)
#define RR_Q20(E, x, ...) E::x, RR_Q19(E, __VA_ARGS__)
#define RR_Q21(E, x, ...) E::x, RR_Q20(E, __VA_ARGS__)
#define RR_Q22(E, x, ...) E::x, RR_Q21(E, __VA_ARGS__)
#define RR_Q23(E, x, ...) E::x, RR_Q22(E, __VA_ARGS__)
#define RR_Q24(E, x, ...) E::x, RR_Q23(E, __VA_ARGS__)
#define RR_Q25(E, x, ...) E::x, RR_Q24(E, __VA_ARGS__)
#define RR_Q26(E, x, ...) E::x, RR_Q25(E, __VA_ARGS__)
#define RR_Q27(E, x, ...) E::x, RR_Q26(E, __VA_ARGS__)
#define RR_Q28(E, x, ...) E::x, RR_Q27(E, __VA_ARGS__)
#define RR_Q29(E, x, ...) E::x, RR_Q28(E, __VA_ARGS__)
#define RR_Q30(E, x, ...) E::x, RR_Q29(E, __VA_ARGS__)
#define RR_Q31(E, x, ...) E::x, RR_Q30(E, __VA_ARGS__)
#define RR_Q32(E, x, ...) E::x, RR_Q31(E, __VA_ARGS__)
#define RR_Q33(E, x, ...) E::x, RR_Q32(E, __VA_ARGS__)
#define RR_Q34(E, x, ...) E::x, RR_Q33(E, __VA_ARGS__)
#define RR_Q35(E, x, ...) E::x, RR_Q34(E, __VA_ARGS__)
#define RR_Q36(E, x, ...) E::x, RR_Q35(E, __VA_ARGS__)
#define RR_Q37(E, x, ...) E::x, RR_Q36(E, __VA_ARGS__)
#define RR_Q38(E, x, ...) E::x, RR_Q37(E, __VA_ARGS__)
#define RR_Q39(E, x, ...) E::x, RR_Q38(E, __VA_ARGS__)
#define RR_Q40(E, x, ...) E::x, RR_Q39(E, __VA_ARGS__)
#define RR_Q41(E, x, ...) E::x, RR_Q40(E, __VA_ARGS__)
#define RR_Q42(E, x, ...) E::x, RR_Q41(E, __VA_ARGS__)
#define RR_Q43(E, x, ...) E::x, RR_Q42(E, __VA_ARGS__)
#define RR_Q44(E, x, ...) E::x, RR_Q43(E, __VA_ARGS__)
#define RR_Q45(E, x, ...) E::x, RR_Q44(E, __VA_ARGS__)
#define RR_Q46(E, x, ...) E::x, RR_Q45(E, __VA_ARGS__)
#define RR_Q47(E, x, ...) E::x, RR_Q46(E, __VA_ARGS__)
#define RR_Q48(E, x, ...) E::x, RR_Q47(E, __VA_ARGS__)
#define RR_Q49(E, x, ...) E::x, RR_Q48(E, __VA_ARGS__)
#define RR_Q50(E, x, ...) E::x, RR_Q49(E, __VA_ARGS__)
#define RR_Q51(E, x, ...) E::x, RR_Q50(E, __VA_ARGS__)
#define RR_Q52(E, x, ...) E::x, RR_Q51(E, __VA_ARGS__)
#define RR_Q53(E, x, ...) E::x, RR_Q52(E, __VA_ARGS__)
#define RR_Q54(E, x, ...) E::x, RR_Q53(E, __VA_ARGS__)
#define RR_Q55(E, x, ...) E::x, RR_Q54(E, __VA_ARGS__)
#define RR_Q56(E, x, ...) E::x, RR_Q55(E, __VA_ARGS__)
#define RR_Q57(E, x, ...) E::x, RR_Q56(E, __VA_ARGS__)
#define RR_Q58(E, x, ...) E::x, RR_Q57(E, __VA_ARGS__)
#define RR_Q59(E, x, ...) E::x, RR_Q58(E, __VA_ARGS__)
#define RR_Q60(E, x, ...) E::x, RR_Q59(E, __VA_ARGS__)
#define RR_Q61(E, x, ...) E::x, RR_Q60(E, __VA_ARGS__)
#define RR_Q62(E, x, ...) E::x, RR_Q61(E, __VA_ARGS__)
#define RR_Q63(E, x, ...) E::x, RR_Q62(E, __VA_ARGS__)
#define RR_Q64(E, x, ...) E::x, RR_Q63(E, __VA_ARGS__)
#define RR_NARGS_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, \
                      _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40,  \
                      _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59,  \
                      _60, _61, _62, _63, _64, N, ...)                                                                \
    N
#define RR_NARGS(...)                                                                                                  \
    RR_NARGS_PICK(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, \
                  42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,  \
                  17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define RR_ENUM_QUALIFY(E, ...) RR_CONCAT(RR_Q, RR_NARGS(__VA_ARGS__))(E, __VA_ARGS__)
