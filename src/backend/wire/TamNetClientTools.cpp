#include "backend/wire/TamNetClientTools.h"

#include <type_traits>

#include <fmt/format.h>

#include "backend/wire/TamNetObjectCreator.h"
#include "backend/wire/TamNetReadError.h"
#include "backend/wire/TamNetSerialisable.h"

namespace game::TamNetClient {

namespace {

// A parsed object inside an array: a registered class must be the one expected, an unknown one gives the default.
template <class T>
T ObjectElement(const engine::Json& element, WireFields::TypeCheck isExpected) {
    WireRef<TamNetObject> object = TamNetClientTools::ConvertObject(element);
    if (!object) return T{};
    if constexpr (std::is_same_v<T, WireRef<TamNetObject>>) {
        if (isExpected(*object)) return object;
    }
    throw TamNetReadError(fmt::format("[TamNet] {} is not of the class this array holds.", object->WireName()));
}

template <class T>
T ConvertElement(const engine::Json& element, WireFields::TypeCheck isExpected) {
    constexpr bool kNumber = std::is_arithmetic_v<T>;
    if (element.IsObject()) return ObjectElement<T>(element, isExpected);
    if (element.IsInt()) {
        if constexpr (kNumber) {
            return static_cast<T>(element.AsInt());  // a 32-bit element keeps the low 32 bits
        } else {
            throw TamNetReadError(TamNetClientTools::kCastingError);
        }
    }
    if (element.IsNull()) {
        if constexpr (kNumber) throw TamNetReadError("[TamNet] null in an array of numbers.");
        return T{};
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (element.IsDouble()) return static_cast<T>(element.AsDouble());
    } else if constexpr (std::is_same_v<T, WireString>) {
        if (element.IsString()) return element.AsString();
    }
    return T{};
}

template <class T>
WireArray<T> Convert(const engine::Json::Array* values, WireFields::TypeCheck isExpected) {
    if (!values) return std::nullopt;
    std::vector<T> result;
    result.reserve(values->size());
    for (const engine::Json& element : *values) result.push_back(ConvertElement<T>(element, isExpected));
    return result;
}

}  // namespace

WireRef<TamNetObject> TamNetClientTools::ConvertObject(const engine::Json& value) {
    if (!value.IsObject()) return nullptr;
    const engine::Json* name = value.Find("$classname");
    if (!name || !name->IsString()) throw TamNetReadError("[TamNet] Object has no \"$classname\" text.");
    WireRef<TamNetObject> object = TamNetObjectCreator::CreateObject(name->AsString());
    if (object) object->Deserialise(value);
    return object;
}

template <class T>
WireArray<T> TamNetClientTools::ConvertArray(const engine::Json::Array* values) {
    return Convert<T>(values, nullptr);
}

template WireArray<WireString> TamNetClientTools::ConvertArray<WireString>(const engine::Json::Array*);
template WireArray<int32_t> TamNetClientTools::ConvertArray<int32_t>(const engine::Json::Array*);
template WireArray<int64_t> TamNetClientTools::ConvertArray<int64_t>(const engine::Json::Array*);
template WireArray<float> TamNetClientTools::ConvertArray<float>(const engine::Json::Array*);
template WireArray<double> TamNetClientTools::ConvertArray<double>(const engine::Json::Array*);

WireArray<WireRef<TamNetObject>> TamNetClientTools::ConvertArray(const engine::Json::Array* values,
                                                                 WireFields::TypeCheck isExpected) {
    return Convert<WireRef<TamNetObject>>(values, isExpected);
}

}  // namespace game::TamNetClient
