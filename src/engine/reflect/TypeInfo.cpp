/*
 * Keeps one process-wide registry of described types and answers queries by walking a type's base
 * chain. The registry holds bare pointers, so a registered TypeInfo must outlive every lookup.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>
#include <map>

#include "engine/reflect/Describe.h"

namespace engine {

namespace {
struct Registry {
    // std::less<> lets Find search by string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::vector<const TypeInfo*> all;
};
Registry& GetRegistry() {
    // Built on first use, so types registered during static initialisation do not depend on the
    // order of source files.
    static Registry registry;
    return registry;
}
}  // namespace

TypeInfo::TypeInfo(std::string name, const TypeInfo* base) : m_Name(std::move(name)), m_Base(base) {
    // Content files name nested types with dots.
    for (size_t at = m_Name.find("::"); at != std::string::npos; at = m_Name.find("::", at)) {
        m_Name.replace(at, 2, ".");
    }
}

// Compares addresses, not names, and counts a type as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->m_Base) {
        if (type == &other) return true;
    }
    return false;
}

// Searches the most derived type first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->m_Base) {
        for (const FieldInfo& field : type->m_Fields) {
            if (field.name == name) return &field;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->m_Base) {
        for (const MethodInfo& method : type->m_Methods) {
            if (method.name == name) return &method;
        }
    }
    return nullptr;
}

void TypeInfo::AfterLoad(void* object) const {
    if (m_AfterLoad) m_AfterLoad(object);
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const Registry& registry = GetRegistry();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

std::span<const TypeInfo* const> TypeInfo::All() {
    // The span views the live vector; a later RegisterType may reallocate it and leave the span
    // dangling.
    return GetRegistry().all;
}

void RegisterType(const TypeInfo& type) {
    Registry& registry = GetRegistry();
    // The first type registered under a name wins; a later one enters neither container.
    if (registry.byName.emplace(type.Name(), &type).second) registry.all.push_back(&type);
}

namespace detail {
void MarkHooks(TypeInfo& type, uint32_t hooks) {
    type.m_Hooks = hooks;
}
void SetCreate(TypeInfo& type, void* (*create)(), bool isComponent) {
    type.m_Create = create;
    type.m_IsComponent = isComponent;
}
void SetAfterLoad(TypeInfo& type, void (*afterLoad)(void*)) {
    type.m_AfterLoad = afterLoad;
}
}  // namespace detail

}  // namespace engine
