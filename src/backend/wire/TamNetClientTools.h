#pragma once
#include "backend/wire/WireFields.h"
#include "engine/json/Json.h"

namespace game::TamNetClient {

/// Turns parsed JSON into wire objects through the registry.
class TamNetClientTools {
public:
    static constexpr const char* kCastingError =
        "[TamNet] Casting from long to anything other than int, float, double or long is not allowed.";

    /// A parsed object becomes the object its "$classname" names, read from the whole object; none when the name
    /// is not registered or `value` is no object. An object without a string "$classname" throws TamNetReadError.
    static WireRef<TamNetObject> ConvertObject(const engine::Json& value);

    /// One element per value, for T = WireString, int32_t (low 32 bits), int64_t, float or double; none for none.
    /// A value of another kind gives T's default; an integer where T is text, null where T is a number, and a
    /// registered object throw TamNetReadError.
    template <class T>
    static WireArray<T> ConvertArray(const engine::Json::Array* values);
    /// The same for records: each object must be of the class that `isExpected` accepts.
    static WireArray<WireRef<TamNetObject>> ConvertArray(const engine::Json::Array* values,
                                                         WireFields::TypeCheck isExpected);
};

}  // namespace game::TamNetClient
