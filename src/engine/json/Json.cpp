/*
 * Reads JSON text into `Json` values, writes them back out and gives typed access to them.
 * `Json::Parse` hands the text to the nlohmann parser, whose events drive `Builder`; dumping goes
 * the other way, copying the value into the library's ordered tree and serialising that. Const
 * reads are lenient: a wrong kind or a missing member gives the fallback or a shared empty
 * constant. Mutable container access turns a null into the wanted container and throws
 * `std::logic_error` on other kinds.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

using Ordered = nlohmann::ordered_json;

// The reading functions return references, so a miss needs an object that outlives the call. These
// are shared by every miss and must stay unchanged.
const Json kNull;
const std::string kEmptyString;
const Json::Array kEmptyArray;
const Json::Object kEmptyObject;

// Builds a Json directly from the parser's events, so that the depth is checked before anything nests, and the
// library's own tree is never made.
class Builder {
public:
    // With `maxDepth` 2, `[[1]]` is read and `[[[1]]]` fails at its third bracket; with 0 only a
    // bare scalar passes.
    explicit Builder(int maxDepth) : m_MaxDepth(maxDepth) {}

    // Each event handler returns true to let the parser go on, or false to stop it, which makes
    // `Parse` give no value.
    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(int64_t value) { return Add(Json(value)); }
    bool number_unsigned(uint64_t value) {
        // Integers stay exact up to 9223372036854775807; one more, 9223372036854775808, no longer
        // fits in `int64_t` and is kept as a double, which may round.
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return Add(Json(static_cast<double>(value)));
        }
        return Add(Json(static_cast<int64_t>(value)));
    }
    bool number_float(double value, const std::string&) { return Add(Json(value)); }
    bool string(std::string& value) { return Add(Json(std::move(value))); }
    bool binary(std::vector<uint8_t>&) { return false; }

    bool start_object(size_t) {
        // The key index is pushed only after `Open` succeeds, so `m_Keys` holds one entry for each
        // open object and `end_object` can pop both stacks.
        if (!Open(Json::MakeObject())) return false;
        m_Keys.emplace_back();
        return true;
    }
    // A repeated key keeps its first place and takes the last value.
    bool key(std::string& name) {
        Json::Object& object = m_Open.back()->MutableObject();
        // The map copies `name` before it is moved into the object below. For
        // `{"a":1,"b":2,"a":3}` the second `a` finds index 0, so the result is a=3, b=2.
        auto [found, added] = m_Keys.back().try_emplace(name, object.size());
        if (added) {
            // This pointer holds only until the object grows again, which happens at the next key,
            // after the value has been placed.
            m_Slot = &object.emplace_back(std::move(name), Json()).second;
        } else {
            m_Slot = &object[found->second].second;
        }
        return true;
    }
    bool end_object() {
        m_Keys.pop_back();
        return Close();
    }
    bool start_array(size_t) { return Open(Json::MakeArray()); }
    bool end_array() { return Close(); }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // Moves the root out, so call it once, after a successful parse.
    std::optional<Json> Take() { return std::move(m_Root); }

private:
    // Places a finished value; returns where it now lives, so a container can be filled in place.
    Json* Place(Json value) {
        // No open container means this is the outermost value.
        if (m_Open.empty()) {
            m_Root = std::move(value);
            return &*m_Root;
        }
        Json& parent = *m_Open.back();
        if (parent.IsArray()) {
            parent.MutableArray().push_back(std::move(value));
            return &parent.MutableArray().back();
        }
        *m_Slot = std::move(value);
        // A nested object will point `m_Slot` at its own members, but the parent's next event
        // after that is a key, which sets it again.
        return m_Slot;
    }

    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        // Checked before the container is placed, so `m_Open` never grows past the limit.
        if (static_cast<int>(m_Open.size()) >= m_MaxDepth) return false;
        m_Open.push_back(Place(std::move(container)));
        return true;
    }

    bool Close() {
        m_Open.pop_back();
        return true;
    }

    int m_MaxDepth;
    std::optional<Json> m_Root;
    // Containers still being filled, outermost first. A pointer stays valid because a parent only grows
    // after its open child has been closed.
    std::vector<Json*> m_Open;
    // For each open object, the index of each key so far; keeps a long object linear to read.
    std::vector<std::unordered_map<std::string, size_t>> m_Keys;
    Json* m_Slot = nullptr;  // the member that the next value of the innermost object fills
};

// Copies the value into the library's tree, recursing once for each level of nesting.
Ordered ToLibrary(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null:
            return nullptr;
        case Json::Kind::Bool:
            return value.AsBool();
        case Json::Kind::Int:
            return value.AsInt();
        case Json::Kind::Double: {
            double number = value.AsDouble();
            // JSON has no notation for NaN or infinity, so they are written as null.
            if (!std::isfinite(number)) return nullptr;
            return number;
        }
        case Json::Kind::String:
            return value.AsString();
        case Json::Kind::Array: {
            Ordered array = Ordered::array();
            for (const Json& element : value.AsArray()) array.push_back(ToLibrary(element));
            return array;
        }
        case Json::Kind::Object: {
            Ordered object = Ordered::object();
            // Pushed in order, so a repeated key (possible when built by hand) keeps its first place.
            for (const auto& [key, member] : value.AsObject()) object[key] = ToLibrary(member);
            return object;
        }
    }
    return nullptr;
}

std::string DumpWith(const Json& value, int indent) {
    // An indent of -1 means one compact line, while 0 still breaks lines. Non-ASCII text stays as
    // UTF-8, and invalid bytes become the replacement character where the library would otherwise
    // throw.
    return ToLibrary(value).dump(indent, ' ', false, Ordered::error_handler_t::replace);
}

[[noreturn]] void ThrowKind(const char* wanted) {
    throw std::logic_error(std::string("Json: the value is neither null nor ") + wanted);
}

}  // namespace

// The text `null` gives a value that holds null, which differs from no value at all. Exceptions on
// the way, running out of memory included, also end as no value.
std::optional<Json> Json::Parse(std::string_view text, int maxDepth) {
    try {
        Builder builder(maxDepth);
        if (!Ordered::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return builder.Take();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Json::Dump() const {
    return DumpWith(*this, -1);
}

std::string Json::DumpPretty(int indent) const {
    // A negative indent would select the compact form, so it is raised to 0.
    return DumpWith(*this, indent < 0 ? 0 : indent);
}

bool Json::AsBool(bool fallback) const {
    if (const bool* value = std::get_if<bool>(&m_Value)) return *value;
    return fallback;
}

int64_t Json::AsInt(int64_t fallback) const {
    if (const int64_t* value = std::get_if<int64_t>(&m_Value)) return *value;
    if (const double* value = std::get_if<double>(&m_Value)) {
        // NaN has no integer to convert to, so it counts as unreadable and gives the fallback.
        return std::isnan(*value) ? fallback : Mathf::ToInt64Saturated(*value);
    }
    return fallback;
}

double Json::AsDouble(double fallback) const {
    if (const double* value = std::get_if<double>(&m_Value)) return *value;
    // Integers beyond 2^53 may round: 9007199254740993 reads as 9007199254740992.
    if (const int64_t* value = std::get_if<int64_t>(&m_Value)) return static_cast<double>(*value);
    return fallback;
}

const std::string& Json::AsString() const {
    if (const std::string* value = std::get_if<std::string>(&m_Value)) return *value;
    return kEmptyString;
}

const Json::Array& Json::AsArray() const {
    if (const Array* value = std::get_if<Array>(&m_Value)) return *value;
    return kEmptyArray;
}

const Json::Object& Json::AsObject() const {
    if (const Object* value = std::get_if<Object>(&m_Value)) return *value;
    return kEmptyObject;
}

Json::Array& Json::MutableArray() {
    if (IsNull()) m_Value = Array{};
    if (Array* value = std::get_if<Array>(&m_Value)) return *value;
    ThrowKind("an array");
}

Json::Object& Json::MutableObject() {
    if (IsNull()) m_Value = Object{};
    if (Object* value = std::get_if<Object>(&m_Value)) return *value;
    ThrowKind("an object");
}

// A linear search that returns the first match. A value that is not an object is searched as an
// empty one.
const Json* Json::Find(std::string_view key) const {
    for (const Member& member : AsObject()) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    // The cast is sound because `*this` is mutable here, and a miss gives a null pointer, never a
    // pointer into the shared constants.
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    return member ? *member : kNull;
}

Json& Json::operator[](std::string_view key) {
    Object& object = MutableObject();
    for (Member& member : object) {
        if (member.first == key) return member.second;
    }
    // Growing the object can move its members, so references and pointers taken from it earlier
    // may no longer hold.
    return object.emplace_back(std::string(key), Json()).second;
}

const Json& Json::At(size_t index) const {
    const Array& array = AsArray();
    return index < array.size() ? array[index] : kNull;
}

// `value` is a copy of its own by now, so it may come from a member of this same object.
void Json::Set(std::string_view key, Json value) {
    (*this)[key] = std::move(value);
}

// Removes the first match and keeps the order of the rest. Unlike `Set`, it leaves a null as it
// is.
bool Json::Erase(std::string_view key) {
    Object* object = std::get_if<Object>(&m_Value);
    if (!object) return false;
    auto found = std::find_if(object->begin(), object->end(), [key](const Member& m) { return m.first == key; });
    if (found == object->end()) return false;
    object->erase(found);
    return true;
}

void Json::Push(Json value) {
    MutableArray().push_back(std::move(value));
}

size_t Json::Size() const {
    if (const Array* array = std::get_if<Array>(&m_Value)) return array->size();
    if (const Object* object = std::get_if<Object>(&m_Value)) return object->size();
    return 0;
}

}  // namespace engine
