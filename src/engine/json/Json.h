#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A JSON value. Objects keep their keys in insertion order, and integers stay apart from doubles.
class Json {
public:
    enum class Kind { Null, Bool, Int, Double, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : m_Value(value) {}
    Json(int value) : m_Value(int64_t{value}) {}
    Json(int64_t value) : m_Value(value) {}
    Json(uint32_t value) : m_Value(int64_t{value}) {}
    Json(float value) : m_Value(double{value}) {}
    Json(double value) : m_Value(value) {}
    Json(const char* value) : m_Value(std::string(value)) {}
    Json(std::string_view value) : m_Value(std::string(value)) {}
    Json(std::string value) : m_Value(std::move(value)) {}
    Json(Array value) : m_Value(std::move(value)) {}
    Json(Object value) : m_Value(std::move(value)) {}

    static Json MakeArray() { return Json(Array{}); }
    static Json MakeObject() { return Json(Object{}); }

    /// Parses JSON text. Bad text, or nesting deeper than `maxDepth`, gives no value.
    static std::optional<Json> Parse(std::string_view text, int maxDepth = 256);
    /// Compact text, keys in order; doubles in the shortest form that reads back the same.
    std::string Dump() const;
    /// Indented text, for files that people read.
    std::string DumpPretty(int indent = 2) const;

    Kind GetKind() const { return static_cast<Kind>(m_Value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsDouble() const { return GetKind() == Kind::Double; }
    bool IsNumber() const { return IsInt() || IsDouble(); }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    /// Typed reads. Each gives `fallback` when the value is of another kind; numbers convert between int and double.
    bool AsBool(bool fallback = false) const;
    int64_t AsInt(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    const std::string& AsString() const;  ///< empty text when not a string
    const Array& AsArray() const;         ///< empty when not an array
    const Object& AsObject() const;       ///< empty when not an object
    Array& MutableArray();                ///< turns a null into an empty array first
    Object& MutableObject();              ///< turns a null into an empty object first

    /// Object member by key, or none.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Member by key, or a null value when missing.
    const Json& operator[](std::string_view key) const;
    /// Member by key, added (as null, at the end) when missing. Turns a null into an object first.
    Json& operator[](std::string_view key);
    /// Array element, or a null value when out of range (a negative index too). Read-only even on a mutable
    /// value: edit elements through `MutableArray`. Integer overloads, so that `value[0]` is not taken for a
    /// null key.
    template <std::integral Index>
    const Json& operator[](Index index) const {
        if constexpr (std::is_signed_v<Index>) {
            if (index < 0) return At(SIZE_MAX);
        }
        return At(static_cast<size_t>(index));
    }
    template <std::integral Index>
    const Json& operator[](Index index) {
        return std::as_const(*this)[index];
    }
    /// Array element, or a null value when out of range.
    const Json& At(size_t index) const;
    /// Sets a member, keeping its place when it exists.
    void Set(std::string_view key, Json value);
    bool Erase(std::string_view key);
    void Push(Json value);
    size_t Size() const;  ///< elements of an array or members of an object, else 0

    bool operator==(const Json& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> m_Value;
};

}  // namespace engine
