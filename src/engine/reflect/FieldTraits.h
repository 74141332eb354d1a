/*
 * Chooses at compile time, from a field's C++ type, how it becomes JSON, is read back and is
 * copied. Containers, optionals and records pass their contents on to the traits of the inner
 * types, so a vector of references works from those two pieces. Load writes into an existing value
 * and reports a mismatch to the LoadContext. Clone exists just where the value or its contents may
 * need more than assignment, and CloneField picks between the two. A reference may be filled in by
 * deferred work, so a loaded field must stay at its address until that has run.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/json/Json.h"
#include "engine/reflect/CloneContext.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/SaveContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/resources/Resource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"

namespace engine {

/// How a value of type V is saved, loaded and cloned as a described field. Specialise it for a new kind of field
/// next to that type. There is deliberately no general form: a field of an unknown kind does not compile.
template <class V, class Enable = void>
struct FieldTraits;

// StaticType must return exactly const TypeInfo&. Types derived from Referent are kept out even
// when they have one: fields point at those through Ref and a handle, not by value or shared_ptr.
template <class V>
concept DescribedRecord = requires {
    { V::StaticType() } -> std::same_as<const TypeInfo&>;
} && !std::is_base_of_v<Referent, V>;

// A type without a specialisation makes this false instead of stopping the build. A vector passes
// whatever its element, as just its own kKind is looked at; an unknown element fails once Save or
// Load is instantiated.
template <class V>
concept Field = requires { FieldTraits<V>::kKind; };

namespace detail {
// These take void pointers so that one compiled body serves every record; the pointer must address
// an object of the given type.
void LoadRecordFields(const TypeInfo& type, void* object, const Json& in, LoadContext& context);
void SaveRecordFields(const TypeInfo& type, const void* object, Json& out, SaveContext& context);
void CloneRecordFields(const TypeInfo& type, void* target, const void* source, CloneContext& context);
bool ExpectKind(const Json& in, Json::Kind kind, LoadContext& context, const char* what);
bool ExpectNumber(const Json& in, LoadContext& context);
// Calls assign at most once: at once for null or a template, from deferred work for an id, and not
// at all after an error. Whatever assign refers to must live that long.
void LoadRefHandle(const Json& in, LoadContext& context, std::function<void(Handle)> assign);
/// The first component of the object behind `handle` that passes `test`; lets a file name an object where a
/// component of it is wanted.
Handle FirstComponentWhere(Handle handle, bool (*test)(Referent*));
Json SaveRefHandle(Handle handle, SaveContext& context);
}  // namespace detail

// Like the other plain values below, this has no Clone, which is how CloneField and the containers
// know that assignment is enough.
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
    static void Save(const bool& value, Json& out, SaveContext&) { out = value; }
    static void Load(bool& value, const Json& in, LoadContext& context) {
        if (detail::ExpectKind(in, Json::Kind::Bool, context, "true or false")) value = in.AsBool();
    }
};

// The standard library counts bool as integral, so it is excluded here and keeps its own form,
// which takes true or false and no number.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static void Save(const V& value, Json& out, SaveContext&) { out = static_cast<int64_t>(value); }
    static void Load(V& value, const Json& in, LoadContext& context) {
        if (!in.IsInt()) {
            context.Error("expected a whole number");
            return;
        }
        value = static_cast<V>(in.AsInt());
    }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr FieldKind kKind = FieldKind::Float;
    static void Save(const V& value, Json& out, SaveContext&) { out = static_cast<double>(value); }
    static void Load(V& value, const Json& in, LoadContext& context) {
        if (detail::ExpectNumber(in, context)) value = static_cast<V>(in.AsDouble());
    }
};

/// Enumerations are written by name when they have names, and read by name or number.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    static constexpr FieldKind kKind = FieldKind::Enum;
    static void Save(const V& value, Json& out, SaveContext&) {
        // Without registered names the value is written as a number, because EnumFromString finds
        // nothing for such a type and could not read "3" back. With names, a value lacking one is
        // written as text such as "7", which FromString parses again.
        if (GetEnumInfo<V>()) {
            out = EnumToString(value);
        } else {
            out = static_cast<int64_t>(value);
        }
    }
    static void Load(V& value, const Json& in, LoadContext& context) {
        // A whole number is accepted whether or not the enumeration has a name for it.
        if (in.IsInt()) {
            value = static_cast<V>(in.AsInt());
        } else if (auto named = in.IsString() ? EnumFromString<V>(in.AsString()) : std::nullopt) {
            value = *named;
        } else {
            context.Error(fmt::format("unknown value {}", in.Dump()));
        }
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kKind = FieldKind::Text;
    static void Save(const std::string& value, Json& out, SaveContext&) { out = value; }
    static void Load(std::string& value, const Json& in, LoadContext& context) {
        if (detail::ExpectKind(in, Json::Kind::String, context, "text")) value = in.AsString();
    }
};

/// Vectors and quaternions as arrays of numbers; a quaternion as [x, y, z, w].
template <class V>
struct VectorFieldTraits {
    static constexpr FieldKind kKind = FieldKind::Vector;
    // V must be nothing but packed floats: a vec3 of 12 bytes gives 12 / 4 = 3. The order in
    // memory is also the order in the JSON array.
    static constexpr int kSize = sizeof(V) / sizeof(float);
    static float& At(V& value, int i) { return reinterpret_cast<float*>(&value)[i]; }
    static float At(const V& value, int i) { return reinterpret_cast<const float*>(&value)[i]; }
    static void Save(const V& value, Json& out, SaveContext&) {
        out = Json::MakeArray();
        for (int i = 0; i < kSize; ++i) out.Push(static_cast<double>(At(value, i)));
    }
    static void Load(V& value, const Json& in, LoadContext& context) {
        // The length is checked before anything is written, but the numbers are stored one by one,
        // so a bad third entry leaves the first two already set.
        if (!in.IsArray() || in.Size() != static_cast<size_t>(kSize)) {
            context.Error(fmt::format("expected {} numbers", kSize));
            return;
        }
        for (int i = 0; i < kSize; ++i) {
            if (!in[i].IsNumber()) {
                context.Error("expected a number");
                return;
            }
            At(value, i) = static_cast<float>(in[i].AsDouble());
        }
    }
};
template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<glm::vec2> {};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<glm::vec3> {};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<glm::vec4> {};
template <>
struct FieldTraits<glm::quat> : VectorFieldTraits<glm::quat> {
    // glm can be configured to store w first; the build then stops here, as At would otherwise put
    // the numbers in files in another order.
    static_assert(offsetof(glm::quat, x) == 0, "quaternions are stored x, y, z, w");
};

/// A reference is null, {"ref": id} for a target in the same file, or {"asset": path} for a template's root.
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kKind = FieldKind::Ref;
    static void Save(const Ref<T>& value, Json& out, SaveContext& context) {
        out = detail::SaveRefHandle(value.Live(), context);
    }
    static void Load(Ref<T>& value, const Json& in, LoadContext& context) {
        // Holds references to the field and the context because it may run after Load has
        // returned.
        detail::LoadRefHandle(in, context, [&value, &context](Handle handle) {
            value = Ref<T>::FromHandle(handle);
            // A null reference or a handle that already gives a T is finished here. Otherwise the
            // handle may name an object where one of its components is wanted, as {"asset": path}
            // does for a template's root, and its first component that is a T is taken.
            if (handle.generation == 0 || !value.IsEmpty()) return;
            auto isTarget = [](Referent* target) { return dynamic_cast<T*>(target) != nullptr; };
            value = Ref<T>::FromHandle(detail::FirstComponentWhere(handle, isTarget));
            if (value.IsEmpty()) context.Error(fmt::format("the reference does not point at a {}", typeid(T).name()));
        });
    }
    // Assignment would keep the source's handle; going through Remap lets the context replace it
    // with the handle the copy should hold.
    static void Clone(Ref<T>& target, const Ref<T>& source, CloneContext& context) {
        target = Ref<T>::FromHandle(context.Remap(source.GetHandle()));
    }
};

/// An asset is its path; the same path always gives the same object.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
    static constexpr FieldKind kKind = FieldKind::Asset;
    static void Save(const std::shared_ptr<T>& value, Json& out, SaveContext&) {
        out = value ? Json(value->Path()) : Json();
    }
    static void Load(std::shared_ptr<T>& value, const Json& in, LoadContext& context) {
        if (in.IsNull()) {
            value.reset();
            return;
        }
        if (!detail::ExpectKind(in, Json::Kind::String, context, "an asset path")) return;
        Resources* resources = context.GetResources();
        // Without a Resources the result is null too, so the asset is reported as missing and the
        // field ends up empty.
        value = resources ? resources->Load<T>(in.AsString()) : nullptr;
        if (!value) context.Error(fmt::format("missing asset \"{}\"", in.AsString()));
    }
};

/// A described record nested by value, as an object of its fields.
template <DescribedRecord V>
struct FieldTraits<V> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static void Save(const V& value, Json& out, SaveContext& context) {
        detail::SaveRecordFields(V::StaticType(), &value, out, context);
    }
    // The type is fixed by the field, so "$type" is neither written nor needed; LoadRecordFields
    // skips one if it is there.
    static void Load(V& value, const Json& in, LoadContext& context) {
        detail::LoadRecordFields(V::StaticType(), &value, in, context);
    }
    static void Clone(V& target, const V& source, CloneContext& context) {
        detail::CloneRecordFields(V::StaticType(), &target, &source, context);
    }
};

/// A described record held by pointer, so it may be of a derived type: {"$type": name, fields...}.
template <DescribedRecord V>
struct FieldTraits<std::shared_ptr<V>> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static void Save(const std::shared_ptr<V>& value, Json& out, SaveContext& context) {
        if (!value) {
            out = Json();
            return;
        }
        // The type is asked of the object, not of V, so the fields of a derived record are saved
        // as well.
        const TypeInfo& type = value->GetType();
        out = Json::MakeObject();
        out.Set("$type", type.Name());
        detail::SaveRecordFields(type, value.get(), out, context);
    }
    static void Load(std::shared_ptr<V>& value, const Json& in, LoadContext& context) {
        if (in.IsNull()) {
            value.reset();
            return;
        }
        // Input without "$type" is read as V itself.
        const TypeInfo* type = &V::StaticType();
        if (const Json* name = in.Find("$type")) {
            type = TypeInfo::Find(name->AsString());
            // The name must be known, derive from V and be creatable. The IsA test is what makes
            // the cast to V below valid; on failure the field keeps its old pointer.
            if (!type || !type->IsA(V::StaticType()) || !type->CanCreate()) {
                context.Error(fmt::format("unknown type \"{}\"", name->AsString()));
                return;
            }
        }
        // A new object replaces the one held before, so fields missing from the input have the
        // values of a fresh record, not the old ones.
        value.reset(static_cast<V*>(type->CreateRaw()));
        if (value) detail::LoadRecordFields(*type, value.get(), in, context);
    }
    static void Clone(std::shared_ptr<V>& target, const std::shared_ptr<V>& source, CloneContext& context) {
        if (!source) {
            target.reset();
            return;
        }
        const TypeInfo& type = source->GetType();
        // The copy gets a record of its own. Two fields that share one record in the source hold
        // separate records after cloning.
        target.reset(static_cast<V*>(type.CreateRaw()));
        detail::CloneRecordFields(type, target.get(), source.get(), context);
    }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static constexpr FieldKind kKind = FieldKind::List;
    static void Save(const std::vector<V>& value, Json& out, SaveContext& context) {
        out = Json::MakeArray();
        for (const V& element : value) {
            Json item;
            // A vector of bool packs its elements and hands out proxies instead of bool
            // references, hence the cast here and the local variable in Load.
            if constexpr (std::is_same_v<V, bool>) {
                FieldTraits<bool>::Save(static_cast<bool>(element), item, context);
            } else {
                FieldTraits<V>::Save(element, item, context);
            }
            out.Push(std::move(item));
        }
    }
    static void Load(std::vector<V>& value, const Json& in, LoadContext& context) {
        if (!detail::ExpectKind(in, Json::Kind::Array, context, "a list")) return;
        value.clear();
        // The final size is set before any element loads. Growing the vector inside the loop could
        // move the elements, and deferred reference loads keep the address of theirs. Clearing
        // first makes every element start from its default.
        value.resize(in.Size());
        for (size_t i = 0; i < in.Size(); ++i) {
            // Marks the element, as [2] for the third, while it is being loaded.
            LoadContext::Place place(context, fmt::format("[{}]", i));
            if constexpr (std::is_same_v<V, bool>) {
                bool element = false;
                FieldTraits<bool>::Load(element, in[i], context);
                value[i] = element;
            } else {
                FieldTraits<V>::Load(value[i], in[i], context);
            }
        }
    }
    static void Clone(std::vector<V>& target, const std::vector<V>& source, CloneContext& context) {
        // Elements with a Clone, such as references or records, are cloned one by one; for the
        // rest, the whole vector is assigned.
        if constexpr (requires(V& a, const V& b, CloneContext& c) { FieldTraits<V>::Clone(a, b, c); }) {
            target.resize(source.size());
            for (size_t i = 0; i < source.size(); ++i) FieldTraits<V>::Clone(target[i], source[i], context);
        } else {
            target = source;
        }
    }
};

template <class V, size_t N>
struct FieldTraits<std::array<V, N>> {
    static constexpr FieldKind kKind = FieldKind::List;
    static void Save(const std::array<V, N>& value, Json& out, SaveContext& context) {
        out = Json::MakeArray();
        for (const V& element : value) {
            Json item;
            FieldTraits<V>::Save(element, item, context);
            out.Push(std::move(item));
        }
    }
    static void Load(std::array<V, N>& value, const Json& in, LoadContext& context) {
        // The size is part of the type, so a list of 3 for an array of 4 is refused and the array
        // stays untouched.
        if (!in.IsArray() || in.Size() != N) {
            context.Error(fmt::format("expected a list of {}", N));
            return;
        }
        for (size_t i = 0; i < N; ++i) {
            LoadContext::Place place(context, fmt::format("[{}]", i));
            FieldTraits<V>::Load(value[i], in[i], context);
        }
    }
    static void Clone(std::array<V, N>& target, const std::array<V, N>& source, CloneContext& context) {
        if constexpr (requires(V& a, const V& b, CloneContext& c) { FieldTraits<V>::Clone(a, b, c); }) {
            for (size_t i = 0; i < N; ++i) FieldTraits<V>::Clone(target[i], source[i], context);
        } else {
            target = source;
        }
    }
};

/// A value that may be absent, written as null. Its kind is the value's.
template <class V>
struct FieldTraits<std::optional<V>> {
    static constexpr FieldKind kKind = FieldTraits<V>::kKind;
    // An absent value and a present but null one, such as an empty reference, are both written as
    // null, and both read back as absent.
    static void Save(const std::optional<V>& value, Json& out, SaveContext& context) {
        if (value) {
            FieldTraits<V>::Save(*value, out, context);
        } else {
            out = Json();
        }
    }
    static void Load(std::optional<V>& value, const Json& in, LoadContext& context) {
        if (in.IsNull()) {
            value.reset();
            return;
        }
        // The value is created afresh before loading, so nothing of an earlier one remains; it
        // stays present even if its load reports an error.
        FieldTraits<V>::Load(value.emplace(), in, context);
    }
    static void Clone(std::optional<V>& target, const std::optional<V>& source, CloneContext& context) {
        if (!source) {
            target.reset();
            return;
        }
        if constexpr (requires(V& a, const V& b, CloneContext& c) { FieldTraits<V>::Clone(a, b, c); }) {
            FieldTraits<V>::Clone(target.emplace(), *source, context);
        } else {
            target = source;
        }
    }
};

/// A JSON object kept as it was read, key order included.
template <>
struct FieldTraits<Json::Object> {
    static constexpr FieldKind kKind = FieldKind::Other;
    // Nothing inside is interpreted: a nested {"ref": 3} stays plain data and is not resolved as a
    // reference.
    static void Save(const Json::Object& value, Json& out, SaveContext&) { out = Json(value); }
    static void Load(Json::Object& value, const Json& in, LoadContext& context) {
        if (detail::ExpectKind(in, Json::Kind::Object, context, "an object")) value = in.AsObject();
    }
};

/// Clones a field: through its traits when they know how (references, nested records), else by assignment.
template <class V>
void CloneField(V& target, const V& source, CloneContext& context) {
    // Decided at compile time for each V. A type with no FieldTraits at all also fails the test
    // and is assigned.
    if constexpr (requires(V& a, const V& b, CloneContext& c) { FieldTraits<V>::Clone(a, b, c); }) {
        FieldTraits<V>::Clone(target, source, context);
    } else {
        target = source;
    }
}

}  // namespace engine

// Colours, curves and gradients, which every component may hold.
#include "engine/reflect/MathFieldTraits.h"  // IWYU pragma: export
