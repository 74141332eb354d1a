#include "backend/wire/SafeDeserialisation.h"

#include <fmt/format.h>

#include "backend/wire/TamNetReadError.h"

namespace game::TamNetClient {

namespace {

[[noreturn]] void WrongKind(std::string_view key, std::string_view expected) {
    throw TamNetReadError(fmt::format("[TamNet] \"{}\" does not hold {}.", key, expected));
}

}  // namespace

template <>
int64_t SafeDeserialisation::GetValueOrDefault<int64_t>(const engine::Json& object, std::string_view key) {
    const engine::Json* value = object.Find(key);
    if (!value) return 0;
    if (!value->IsInt()) WrongKind(key, "an integer");
    return value->AsInt();
}

template <>
double SafeDeserialisation::GetValueOrDefault<double>(const engine::Json& object, std::string_view key) {
    const engine::Json* value = object.Find(key);
    if (!value) return 0;
    if (!value->IsNumber()) WrongKind(key, "a number");
    return value->AsDouble();
}

template <>
bool SafeDeserialisation::GetValueOrDefault<bool>(const engine::Json& object, std::string_view key) {
    const engine::Json* value = object.Find(key);
    if (!value) return false;
    if (!value->IsBool()) WrongKind(key, "a boolean");
    return value->AsBool();
}

template <>
WireString SafeDeserialisation::GetValueOrDefault<WireString>(const engine::Json& object, std::string_view key) {
    const engine::Json* value = object.Find(key);
    if (!value || value->IsNull()) return std::nullopt;
    if (!value->IsString()) WrongKind(key, "a string");
    return value->AsString();
}

template <>
const engine::Json::Array* SafeDeserialisation::GetValueOrDefault<const engine::Json::Array*>(
    const engine::Json& object, std::string_view key) {
    const engine::Json* value = object.Find(key);
    if (!value || value->IsNull()) return nullptr;
    if (!value->IsArray()) WrongKind(key, "a list");
    return &value->AsArray();
}

template <>
const engine::Json::Object* SafeDeserialisation::GetValueOrDefault<const engine::Json::Object*>(
    const engine::Json& object, std::string_view key) {
    const engine::Json* value = object.Find(key);
    if (!value || value->IsNull()) return nullptr;
    if (!value->IsObject()) WrongKind(key, "an object");
    return &value->AsObject();
}

}  // namespace game::TamNetClient
