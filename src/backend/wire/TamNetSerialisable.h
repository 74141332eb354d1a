#pragma once
#include <string>
#include <string_view>

#include "backend/wire/WireFields.h"
#include "backend/wire/WireMembers.h"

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

/// Base of every wire class, records included. Its own form is empty; a concrete class names itself with
/// TAMNET_WIRE and lists its fields in `VisitFields`, which drives both writing and reading.
class TamNetObject : public TamNetSerialisable {
public:
    void SerialiseMembers(WireMembers& members) const override;
    void Deserialise(const engine::Json& object) override;
    std::string_view WireName() const override { return {}; }
    /// Visits every field in written order: a class calls its base's first, then its own.
    virtual void VisitFields(WireFields& fields) {}
};

}  // namespace game::TamNetClient

/// Gives a wire class its wire name, inside the class body.
#define TAMNET_WIRE(Name)                               \
public:                                                 \
    static constexpr std::string_view kWireName = Name; \
    std::string_view WireName() const override {        \
        return kWireName;                               \
    }
