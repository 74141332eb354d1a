/*
 * Makes a default wire object from its class name through the reflection registry, and lists the
 * names for which that works. One predicate decides both, so abstract bases and requests are
 * refused by name as well as left out of the list.
 */
#include "backend/wire/TamNetObjectCreator.h"

#include <algorithm>
#include <vector>

#include "backend/wire/TamNetCore.h"
#include "engine/reflect/TypeInfo.h"

namespace game::TamNetClient {

namespace {

bool CanArrive(const engine::TypeInfo& type) {
    return type.IsA<TamNetObject>() && type.CanCreate() && !type.IsA<TamNetRequest>();
}

}  // namespace

WireRef<TamNetObject> TamNetObjectCreator::CreateObject(std::optional<std::string_view> name) {
    if (!name) return nullptr;
    const engine::TypeInfo* type = engine::TypeInfo::Find(*name);
    if (!type || !CanArrive(*type)) return nullptr;
    // The cast is unchecked and relies on CanArrive having shown that the class derives from
    // TamNetObject. The returned pointer owns the object.
    return WireRef<TamNetObject>(static_cast<TamNetObject*>(type->CreateRaw()));
}

std::span<const std::string_view> TamNetObjectCreator::RegisteredNames() {
    // Every wire class has described itself before the first call: descriptions register as the program starts.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> found;
        for (const engine::TypeInfo* type : engine::TypeInfo::All()) {
            if (CanArrive(*type)) found.emplace_back(type->Name());
        }
        std::ranges::sort(found);
        return found;
    }();
    return names;
}

}  // namespace game::TamNetClient
