#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace game::TamNetClient {

class TamNetSerialisable;

/// The value rules of the wire writer, each appending one value's text to `out`.
/// Strings are escaped as JSON requires and otherwise kept as UTF-8.
void ParseJSONValueElement(std::string& out, std::string_view text);
void ParseJSONValueElement(std::string& out, bool value);
void ParseJSONValueElement(std::string& out, int64_t value);
/// At most 15 significant digits, "." whatever the locale, no trailing zeros, exponent form ("1E-05") below
/// 1E-04 and from 1E+15. A value that is not finite has no JSON form and is written null.
void ParseJSONValueElement(std::string& out, double value);
/// A nested wire object in its own form, or null.
void ParseJSONValueElement(std::string& out, const TamNetSerialisable* object);
/// A parsed value: arrays with a bare ",", objects in the map form ({"key" : value,"key" : value}).
void ParseJSONValueElement(std::string& out, const engine::Json& value);
/// A string-keyed map in the map form.
void ParseJSONValueElement(std::string& out, const engine::Json::Object& map);

}  // namespace game::TamNetClient
