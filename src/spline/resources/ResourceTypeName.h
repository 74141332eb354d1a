#pragma once
#include <string>
#include <typeinfo>

namespace game::ResourceMan {

/// The readable name of a C++ type, for messages.
std::string DemangledName(const std::type_info& type);

/// The name of an asset type: its described name when it has one.
template <class T>
std::string ResourceTypeName() {
    if constexpr (requires { T::StaticType().Name(); }) {
        return std::string(T::StaticType().Name());
    } else {
        return DemangledName(typeid(T));
    }
}

}  // namespace game::ResourceMan
