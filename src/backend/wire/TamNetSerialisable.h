#pragma once
#include <string>
#include <string_view>

#include "backend/wire/WireFields.h"
#include "backend/wire/WireMembers.h"
#include "engine/reflect/Describe.h"

namespace engine {
class Json;
}

namespace game::TamNetClient {

/// Root of everything exchanged with the backend and of every reply the game keeps as text.
class TamNetSerialisable {
public:
    virtual ~TamNetSerialisable() = default;

    /// The object as wire JSON text: "$classname" first, entries separated by comma, CR, LF.
    std::string Serialise() const;
    /// Adds the object's entries to `members`: "$classname", then the fields, base fields first.
    virtual void SerialiseMembers(WireMembers& members) const = 0;
    /// Reads the fields from a parsed object; a missing key gives the field's default. Throws TamNetReadError.
    virtual void Deserialise(const engine::Json& object) = 0;
    /// The full class name that "$classname" carries; empty for the abstract bases, which write nothing.
    virtual std::string_view WireName() const = 0;
};

/// Base of every wire class, records included. Its own form is empty. A wire class describes itself in its .cpp,
/// `DESCRIBE(TamNetClient::Area::Name, Base) { FIELD(...); }`: its qualified name, with dots, is the wire name
/// that "$classname" carries, and its fields, base fields first, are the keys in written order, read and written
/// through WireFields. Every such class that is not a request can arrive from the backend (TamNetObjectCreator).
class TamNetObject : public TamNetSerialisable {
    DESCRIBED_ROOT(TamNetObject);

public:
    /// The visitor that the described fields are offered to: one writes them, another reads them.
    using FieldVisitor = WireFields;

    void SerialiseMembers(WireMembers& members) const override;
    void Deserialise(const engine::Json& object) override;
    /// The described name; empty for the bases that cannot be made on their own, which write nothing.
    std::string_view WireName() const override;
    /// Visits every field in written order, base fields first.
    void VisitFields(WireFields& fields) { GetType().VisitFields(*this, fields); }

protected:
    TamNetObject() = default;
};

}  // namespace game::TamNetClient
