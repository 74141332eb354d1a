#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "backend/wire/WireFields.h"

namespace game::TamNetClient {

/// From wire name to class: every described wire class that can come from the backend, that is every reply, error
/// and nested record. Requests and the bases that cannot be made on their own are not among them.
class TamNetObjectCreator {
public:
    /// A new default object of the class with exactly that wire name; none for none or a name that is not one
    /// of them. Does not read anything and logs nothing.
    static WireRef<TamNetObject> CreateObject(std::optional<std::string_view> name);
    /// Every such wire name, in alphabetical order.
    static std::span<const std::string_view> RegisteredNames();
};

}  // namespace game::TamNetClient
