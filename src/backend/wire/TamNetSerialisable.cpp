/*
 * Writes wire objects as JSON text and reads them back through one described list of fields. For
 * writing, Serialise asks SerialiseMembers to fill a WireMembers with finished value texts, then
 * joins them. For reading, Deserialise runs over a parsed object. Both directions hand a visitor
 * to VisitFields, which offers it the fields in order, so a key cannot differ between them. A
 * nested record is written by its own Serialise and read through TamNetClientTools.
 */
#include "backend/wire/TamNetSerialisable.h"

#include <fmt/format.h>

#include "backend/wire/SafeDeserialisation.h"
#include "backend/wire/TamNetClientTools.h"
#include "backend/wire/TamNetReadError.h"
#include "backend/wire/WireText.h"

namespace game::TamNetClient {

namespace {

// Stands only between the entries of a wire object; arrays and maps are joined with a bare comma.
constexpr std::string_view kEntrySeparator = ",\r\n";

// The type of `value` picks the overload. Callers therefore widen int32_t to int64_t first, since
// a 32-bit integer converts equally well to bool, int64_t and double and the call would be
// ambiguous.
template <class T>
std::string Text(const T& value) {
    std::string text;
    ParseJSONValueElement(text, value);
    return text;
}

// None gives null and an empty array gives [], which keeps the two apart on the wire. `write`
// appends one element, so 1 and 2 give [1,2].
template <class T, class Write>
std::string ArrayText(const WireArray<T>& values, Write write) {
    if (!values) return "null";
    std::string text = "[";
    for (size_t i = 0; i < values->size(); ++i) {
        if (i > 0) text += ',';
        write(text, (*values)[i]);
    }
    text += ']';
    return text;
}

// Stores each field as finished text under its key and leaves the field itself unchanged. It holds
// a reference to the members, which must outlive it.
class WireWriter final : public WireFields {
public:
    explicit WireWriter(WireMembers& members) : m_Members(members) {}

    void Field(std::string_view key, int32_t& value) override { m_Members.Set(key, Text(int64_t{value})); }
    void Field(std::string_view key, int64_t& value) override { m_Members.Set(key, Text(value)); }
    void Field(std::string_view key, bool& value) override { m_Members.Set(key, Text(value)); }
    void Field(std::string_view key, double& value) override { m_Members.Set(key, Text(value)); }
    void Field(std::string_view key, WireString& value) override { m_Members.Set(key, StringText(value)); }
    void Field(std::string_view key, WireArray<WireString>& value) override {
        m_Members.Set(key, ArrayText(value, [](std::string& out, const WireString& s) { out += StringText(s); }));
    }
    void Field(std::string_view key, WireArray<int32_t>& value) override {
        m_Members.Set(key,
                      ArrayText(value, [](std::string& out, int32_t n) { ParseJSONValueElement(out, int64_t{n}); }));
    }
    void Field(std::string_view key, WireArray<int64_t>& value) override {
        m_Members.Set(key, ArrayText(value, [](std::string& out, int64_t n) { ParseJSONValueElement(out, n); }));
    }
    void Field(std::string_view key, WireMap& value) override {
        m_Members.Set(key, value ? Text(*value) : std::string("null"));
    }

protected:
    void Record(std::string_view key, WireRef<TamNetObject>& value, TypeCheck) override {
        // The pointer overload writes null for no record. The type check is not needed here,
        // because the typed Field only passes on records it already holds as T.
        m_Members.Set(key, Text(static_cast<const TamNetSerialisable*>(value.get())));
    }
    void Records(std::string_view key, WireArray<WireRef<TamNetObject>>& value, TypeCheck) override {
        m_Members.Set(key, ArrayText(value, [](std::string& out, const WireRef<TamNetObject>& object) {
                          ParseJSONValueElement(out, static_cast<const TamNetSerialisable*>(object.get()));
                      }));
    }

private:
    static std::string StringText(const WireString& value) { return value ? Text(std::string_view(*value)) : "null"; }

    WireMembers& m_Members;
};

// Assigns each field it is offered, so reading into a used object replaces its old values, with
// defaults where keys are missing. A throw part of the way leaves the earlier fields already
// replaced.
class WireReader final : public WireFields {
public:
    explicit WireReader(const engine::Json& object) : m_Object(object) {}

    void Field(std::string_view key, int32_t& value) override {
        // Read as 64 bits and then cut down without a range check: 4294967297 becomes 1.
        value = static_cast<int32_t>(SafeDeserialisation::GetValueOrDefault<int64_t>(m_Object, key));
    }
    void Field(std::string_view key, int64_t& value) override {
        value = SafeDeserialisation::GetValueOrDefault<int64_t>(m_Object, key);
    }
    void Field(std::string_view key, bool& value) override {
        value = SafeDeserialisation::GetValueOrDefault<bool>(m_Object, key);
    }
    void Field(std::string_view key, double& value) override {
        value = SafeDeserialisation::GetValueOrDefault<double>(m_Object, key);
    }
    void Field(std::string_view key, WireString& value) override {
        value = SafeDeserialisation::GetValueOrDefault<WireString>(m_Object, key);
    }
    void Field(std::string_view key, WireArray<WireString>& value) override { value = List<WireString>(key); }
    void Field(std::string_view key, WireArray<int32_t>& value) override { value = List<int32_t>(key); }
    void Field(std::string_view key, WireArray<int64_t>& value) override { value = List<int64_t>(key); }
    void Field(std::string_view key, WireMap& value) override {
        const engine::Json::Object* map =
            SafeDeserialisation::GetValueOrDefault<const engine::Json::Object*>(m_Object, key);
        if (map) {
            // Copies the map out of the parsed object, so the field stays valid after that object
            // is gone.
            value = *map;
        } else {
            value.reset();
        }
    }

protected:
    void Record(std::string_view key, WireRef<TamNetObject>& value, TypeCheck isExpected) override {
        const engine::Json* nested = m_Object.Find(key);
        // A missing key and an explicit null both clear the field; a value of another kind throws
        // below.
        if (!nested || nested->IsNull()) {
            value = nullptr;
            return;
        }
        if (!nested->IsObject()) throw TamNetReadError(fmt::format("[TamNet] \"{}\" does not hold an object.", key));
        value = TamNetClientTools::ConvertObject(*nested);
        // This check is what makes the unchecked pointer cast in WireFields::Field valid. It uses
        // dynamic_cast, so a class derived from the expected one passes. When the conversion gives
        // no object there is nothing to check, and the field is left empty.
        if (value && !isExpected(*value)) {
            throw TamNetReadError(
                fmt::format("[TamNet] \"{}\" holds a {}, not a record of its class.", key, value->WireName()));
        }
    }
    void Records(std::string_view key, WireArray<WireRef<TamNetObject>>& value, TypeCheck isExpected) override {
        // Passes the check on with the array, because the typed Field casts each element to its
        // record class without looking again.
        value = TamNetClientTools::ConvertArray(
            SafeDeserialisation::SafelyToArray(
                SafeDeserialisation::GetValueOrDefault<const engine::Json::Array*>(m_Object, key)),
            isExpected);
    }

private:
    template <class T>
    WireArray<T> List(std::string_view key) {
        return TamNetClientTools::ConvertArray<T>(SafeDeserialisation::SafelyToArray(
            SafeDeserialisation::GetValueOrDefault<const engine::Json::Array*>(m_Object, key)));
    }

    const engine::Json& m_Object;
};

}  // namespace

std::string TamNetSerialisable::Serialise() const {
    WireMembers members;
    SerialiseMembers(members);
    // Reserves once for the whole text: 2 for the braces, and for each entry 4 for two quotes,
    // colon and space, plus a separator. The last entry has no separator, so this is 3 bytes more
    // than needed: key id with text 7 reserves 12 for a text of 9.
    size_t length = 2;
    for (const auto& [key, text] : members.Entries()) length += key.size() + text.size() + 4 + kEntrySeparator.size();
    std::string out;
    out.reserve(length);
    out += '{';
    bool first = true;
    for (const auto& [key, text] : members.Entries()) {
        if (!first) out += kEntrySeparator;
        first = false;
        out += '"';
        // Keys go out as they are, without escaping, so a field name must be text that needs none
        // in JSON.
        out += key;
        out += "\": ";
        out += text;
    }
    out += '}';
    return out;
}

DESCRIBE(TamNetClient::TamNetObject, void) {}

std::string_view TamNetObject::WireName() const {
    const engine::TypeInfo& type = GetType();
    return type.CanCreate() ? std::string_view(type.Name()) : std::string_view();
}

void TamNetObject::SerialiseMembers(WireMembers& members) const {
    const std::string_view name = WireName();
    // An empty name marks a base that cannot be made on its own; nothing is added and Serialise
    // gives {}.
    if (name.empty()) return;
    // Set before the fields are visited, because WireMembers keeps the order of first setting and
    // the class name has to lead.
    members.Set("$classname", Text(name));
    WireWriter writer(members);
    // Visiting takes the fields by reference for the reader's sake; the writer only reads them.
    const_cast<TamNetObject*>(this)->VisitFields(writer);
}

// Does not compare "$classname" with this object's class; whoever calls it must already have made
// an object of the right one.
void TamNetObject::Deserialise(const engine::Json& object) {
    WireReader reader(object);
    VisitFields(reader);
}

}  // namespace game::TamNetClient
