/*
 * Turns a type's mangled name into readable text through the C++ ABI, falling back to the raw name
 * when that fails.
 */
#include "spline/resources/ResourceTypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace game::ResourceMan {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The ABI call returns a malloc buffer, so it must go to free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace game::ResourceMan
