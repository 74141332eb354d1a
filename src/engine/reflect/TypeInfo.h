#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Arg.h"

namespace engine {

class Json;
class LoadContext;
class SaveContext;
class CloneContext;
class Referent;

class TypeInfo;
namespace detail {
void MarkHooks(TypeInfo& type, uint32_t hooks);
void SetCreate(TypeInfo& type, void* (*create)(), bool isComponent);
void SetAfterLoad(TypeInfo& type, void (*afterLoad)(void*));
}  // namespace detail

/// The engine's callbacks on a component. A type is called only for those that it overrides.
enum class Hook : uint8_t {
    Created,
    Enabled,
    Started,
    PhysicsStep,
    Frame,
    FrameEnd,
    DebugGui,
    Disabled,
    Destroyed,
    ApplicationPause,
    ApplicationFocus,
    ApplicationQuit,
    PreCull,
    WillRenderObject,
    TriggerEnter,
    TriggerExit,
    CollisionEnter,
    Count
};

/// The phases whose order between components a type may move: lower runs first, 0 is the default.
enum class Phase : uint8_t { Creation, Start, Frame, FrameEnd, Count };

/// The broad kind of a field's value, for the inspector.
enum class FieldKind : uint8_t { Bool, Int, Float, Text, Enum, Vector, Color, Ref, Asset, List, Record, Other };

/// One described field: its name as written in content files, and how to save, load and clone it.
struct FieldInfo {
    std::string_view name;
    FieldKind kind = FieldKind::Other;
    /// For a list, the kind of its elements; otherwise Other. Lets a tool read a value without the C++ type.
    FieldKind elementKind = FieldKind::Other;
    /// For a record, a list of records or a record held by pointer: the record's described type (the family's
    /// root when held by pointer); otherwise null.
    const TypeInfo& (*recordType)() = nullptr;
    void (*save)(const void* object, Json& out, SaveContext& context) = nullptr;
    void (*load)(void* object, const Json& in, LoadContext& context) = nullptr;
    void (*clone)(void* target, const void* source, CloneContext& context) = nullptr;
    /// For a family with a form of its own: hands the field's name and value to the family's visitor
    /// (TypeInfo::VisitFields); otherwise null.
    void (*visit)(void* object, std::string_view name, void* visitor) = nullptr;
};

/// One operation that can be called by name, with no argument or one.
struct MethodInfo {
    std::string_view name;
    int arity = 0;
    Arg (*invoke)(void* object, const Arg& argument) = nullptr;
};

/// What a type says about itself, once, in its .cpp: drives loading, saving, cloning, the inspector and calls by
/// name.
class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// The name in content files: the class name, with "." between nested names.
    const std::string& Name() const { return m_Name; }
    const TypeInfo* Base() const { return m_Base; }
    bool IsA(const TypeInfo& other) const;
    template <class T>
    bool IsA() const {
        return IsA(T::StaticType());
    }

    /// Fields of this type alone; `ForEachField` walks the bases first.
    std::span<const FieldInfo> OwnFields() const { return m_Fields; }
    template <class F>
    void ForEachField(F&& visit) const {
        if (m_Base) m_Base->ForEachField(visit);
        for (const FieldInfo& field : m_Fields) visit(field);
    }
    const FieldInfo* FindField(std::string_view name) const;
    /// Offers every field of `object` (of this type), bases first, to the visitor that its family names in its
    /// root as FieldVisitor: `visitor.Field(name, value)` for each, so that a form the engine does not know reads
    /// and writes the fields by their C++ types.
    template <class Root>
    void VisitFields(Root& object, typename Root::FieldVisitor& visitor) const {
        ForEachField([&](const FieldInfo& field) {
            if (field.visit) field.visit(&object, field.name, &visitor);
        });
    }

    /// The operation of that name here or in a base, or none. The call dispatches virtually.
    const MethodInfo* FindMethod(std::string_view name) const;

    bool HasHook(Hook hook) const { return (m_Hooks >> static_cast<unsigned>(hook)) & 1u; }
    int Order(Phase phase) const { return m_Order[static_cast<size_t>(phase)]; }

    /// Whether scenes may hold it: a component type that is not abstract.
    bool CanCreate() const { return m_Create != nullptr; }
    /// A new default instance of a component or record type; null for an abstract type.
    void* CreateRaw() const { return m_Create ? m_Create() : nullptr; }
    bool IsComponent() const { return m_IsComponent; }

    /// Calls the record's after-load step, when it has one.
    void AfterLoad(void* object) const;

    static const TypeInfo* Find(std::string_view name);
    static std::span<const TypeInfo* const> All();

private:
    template <class T>
    friend class TypeBuilder;
    friend void detail::MarkHooks(TypeInfo&, uint32_t);
    friend void detail::SetCreate(TypeInfo&, void* (*)(), bool);
    friend void detail::SetAfterLoad(TypeInfo&, void (*)(void*));

    std::string m_Name;
    const TypeInfo* m_Base = nullptr;
    std::vector<FieldInfo> m_Fields;
    std::vector<MethodInfo> m_Methods;
    uint32_t m_Hooks = 0;
    int m_Order[static_cast<size_t>(Phase::Count)] = {};
    void* (*m_Create)() = nullptr;
    void (*m_AfterLoad)(void*) = nullptr;
    bool m_IsComponent = false;
};

/// Adds a type to the registry by name. Done once per type at start-up by DESCRIBE.
void RegisterType(const TypeInfo& type);

}  // namespace engine
