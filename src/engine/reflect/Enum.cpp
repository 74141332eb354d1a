/*
 * Turns enumeration values into text and back using a table of names, falling back to plain
 * numbers where no name fits, and cuts the text of a macro's argument list into the names that
 * fill such tables.
 */
#include "engine/reflect/Enum.h"

#include <charconv>

namespace engine {

std::string EnumInfo::ToString(int64_t value) const {
    // Most enumerations number their values from 0 without gaps, so the value is usually its own index.
    if (value >= 0 && static_cast<uint64_t>(value) < m_Values.size() && m_Values[value].value == value) {
        return m_Values[value].name;
    }
    // Tables with gaps, negative values or another order end up in this scan.
    for (const Value& entry : m_Values) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(value);
}

// Bits that no entry covers are left out once some name has matched: with A = 1 and B = 2, 5 gives
// "A" but 4 gives "4".
std::string EnumInfo::FlagsToString(int64_t value) const {
    if (value == 0) return ToString(0);
    std::string text;
    for (const Value& entry : m_Values) {
        if (entry.value == 0 || (value & entry.value) != entry.value) continue;
        if (!text.empty()) text += ", ";
        text += entry.name;
    }
    return text.empty() ? std::to_string(value) : text;
}

std::optional<int64_t> EnumInfo::FromString(std::string_view name) const {
    for (const Value& entry : m_Values) {
        if (entry.name == name) return entry.value;
    }
    int64_t number = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole text must be a number: "12" gives 12, "12a" gives none.
    if (error == std::errc() && end == name.data() + name.size() && !name.empty()) return number;
    return std::nullopt;
}

namespace detail {
std::vector<std::string> SplitEnumNames(std::string_view names) {
    std::vector<std::string> result;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop; empty text still gives one empty
    // name.
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string_view::npos) comma = names.size();
        std::string_view name = names.substr(start, comma - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
        result.emplace_back(name);
        start = comma + 1;
    }
    return result;
}
}  // namespace detail

}  // namespace engine
