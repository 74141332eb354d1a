#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace game::TamNetClient {

class TamNetObject;

/// Text on the wire: none is written as null and differs from "".
using WireString = std::optional<std::string>;
/// An array on the wire: none (null) differs from an empty array.
template <class T>
using WireArray = std::optional<std::vector<T>>;
/// A nested record, shared by whoever read it; none is written as null.
template <class T>
using WireRef = std::shared_ptr<T>;
/// A string-keyed map taken over from a parsed reply, written in the map form.
using WireMap = std::optional<engine::Json::Object>;

/// Visits the fields of a wire object in written order: one visitor writes them, another reads them, so a
/// class lists its keys once.
class WireFields {
public:
    virtual ~WireFields() = default;

    /// A 32-bit field reads a 64-bit integer and keeps its low 32 bits.
    virtual void Field(std::string_view key, int32_t& value) = 0;
    virtual void Field(std::string_view key, int64_t& value) = 0;
    virtual void Field(std::string_view key, bool& value) = 0;
    /// A double field also takes an integer.
    virtual void Field(std::string_view key, double& value) = 0;
    virtual void Field(std::string_view key, WireString& value) = 0;
    virtual void Field(std::string_view key, WireArray<WireString>& value) = 0;
    virtual void Field(std::string_view key, WireArray<int32_t>& value) = 0;
    virtual void Field(std::string_view key, WireArray<int64_t>& value) = 0;
    virtual void Field(std::string_view key, WireMap& value) = 0;

    /// A nested record of class T (or derived); another class is a read failure.
    template <class T>
    void Field(std::string_view key, WireRef<T>& value) {
        WireRef<TamNetObject> object = value;
        Record(key, object, &IsA<T>);
        value = std::static_pointer_cast<T>(object);
    }
    /// An array of records of class T; elements may be none.
    template <class T>
    void Field(std::string_view key, WireArray<WireRef<T>>& value) {
        WireArray<WireRef<TamNetObject>> objects;
        if (value) objects.emplace(value->begin(), value->end());
        Records(key, objects, &IsA<T>);
        if (!objects) {
            value.reset();
            return;
        }
        value.emplace();
        value->reserve(objects->size());
        for (WireRef<TamNetObject>& object : *objects) value->push_back(std::static_pointer_cast<T>(object));
    }

    /// Whether `object` is a T: the check behind typed record fields and arrays.
    using TypeCheck = bool (*)(const TamNetObject& object);
    template <class T>
    static bool IsA(const TamNetObject& object) {
        return dynamic_cast<const T*>(&object) != nullptr;
    }

protected:
    virtual void Record(std::string_view key, WireRef<TamNetObject>& value, TypeCheck isExpected) = 0;
    virtual void Records(std::string_view key, WireArray<WireRef<TamNetObject>>& value, TypeCheck isExpected) = 0;
};

}  // namespace game::TamNetClient
