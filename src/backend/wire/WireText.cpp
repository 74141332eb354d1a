/*
 * Appends the JSON text of one value to a string, with an overload for each kind. The overload for
 * a parsed value switches on its kind and passes it to the others, and arrays and maps come back
 * to it for their elements, so nesting of any depth is handled by recursion.
 */
#include "backend/wire/WireText.h"

#include <cmath>

#include <fmt/format.h>

#include "backend/wire/TamNetSerialisable.h"

namespace game::TamNetClient {

void ParseJSONValueElement(std::string& out, std::string_view text) {
    // A temporary Json string supplies both the quotes and the escapes.
    out += engine::Json(text).Dump();
}

void ParseJSONValueElement(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void ParseJSONValueElement(std::string& out, int64_t value) {
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void ParseJSONValueElement(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // "G" with 15 digits is the general form asked for: exponent below -4 or above 14, at least two digits.
    fmt::format_to(std::back_inserter(out), "{:.15G}", value);
}

void ParseJSONValueElement(std::string& out, const TamNetSerialisable* object) {
    out += object ? object->Serialise() : "null";
}

void ParseJSONValueElement(std::string& out, const engine::Json& value) {
    switch (value.GetKind()) {
        case engine::Json::Kind::Null:
            out += "null";
            return;
        case engine::Json::Kind::Bool:
            ParseJSONValueElement(out, value.AsBool());
            return;
        case engine::Json::Kind::Int:
            ParseJSONValueElement(out, value.AsInt());
            return;
        case engine::Json::Kind::Double:
            ParseJSONValueElement(out, value.AsDouble());
            return;
        case engine::Json::Kind::String:
            ParseJSONValueElement(out, std::string_view(value.AsString()));
            return;
        case engine::Json::Kind::Array: {
            out += '[';
            bool first = true;
            for (const engine::Json& element : value.AsArray()) {
                if (!first) out += ',';
                first = false;
                ParseJSONValueElement(out, element);
            }
            out += ']';
            return;
        }
        case engine::Json::Kind::Object:
            ParseJSONValueElement(out, value.AsObject());
            return;
    }
}

void ParseJSONValueElement(std::string& out, const engine::Json::Object& map) {
    out += '{';
    bool first = true;
    for (const auto& [key, element] : map) {
        if (!first) out += ',';
        first = false;
        // Keys take the string overload and so are quoted and escaped. One entry a with value 1
        // gives {"a" : 1}, with a space on both sides of the colon.
        ParseJSONValueElement(out, std::string_view(key));
        out += " : ";
        ParseJSONValueElement(out, element);
    }
    out += '}';
}

}  // namespace game::TamNetClient
