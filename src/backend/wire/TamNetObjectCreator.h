#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "backend/wire/WireFields.h"

namespace game::TamNetClient {

/// The fixed table from wire name to class: every reply, error and nested record that can come from the
/// backend. Requests are not in it.
class TamNetObjectCreator {
public:
    /// A new default object of the class with exactly that wire name; none for none or an unknown name. Does not
    /// read anything and logs nothing.
    static WireRef<TamNetObject> CreateObject(std::optional<std::string_view> name);
    /// Every registered wire name, in table order.
    static std::span<const std::string_view> RegisteredNames();
};

}  // namespace game::TamNetClient
