#pragma once
#include <string_view>

#include "backend/wire/WireFields.h"
#include "engine/json/Json.h"

namespace game::TamNetClient {

/// Typed reads of one key of a parsed object, for the wire classes and the readers of cached replies.
class SafeDeserialisation {
public:
    /// The value under `key` as a T, or T's default (0, false, none) when the key is missing. T is int64_t,
    /// double (an integer converts), bool, WireString, `const engine::Json::Array*` or `const engine::Json::Object*`
    /// (null gives none for the last three). Any other kind of value, and null for a number or a boolean, throws
    /// TamNetReadError.
    template <class T>
    static T GetValueOrDefault(const engine::Json& object, std::string_view key);

    /// The list's elements as an array: the list itself, or none for none.
    static const engine::Json::Array* SafelyToArray(const engine::Json::Array* list) { return list; }
};

template <>
int64_t SafeDeserialisation::GetValueOrDefault<int64_t>(const engine::Json& object, std::string_view key);
template <>
double SafeDeserialisation::GetValueOrDefault<double>(const engine::Json& object, std::string_view key);
template <>
bool SafeDeserialisation::GetValueOrDefault<bool>(const engine::Json& object, std::string_view key);
template <>
WireString SafeDeserialisation::GetValueOrDefault<WireString>(const engine::Json& object, std::string_view key);
template <>
const engine::Json::Array* SafeDeserialisation::GetValueOrDefault<const engine::Json::Array*>(
    const engine::Json& object, std::string_view key);
template <>
const engine::Json::Object* SafeDeserialisation::GetValueOrDefault<const engine::Json::Object*>(
    const engine::Json& object, std::string_view key);

}  // namespace game::TamNetClient
