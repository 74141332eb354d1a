#pragma once
#include <string_view>
#include <type_traits>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Component;
class Collider;
struct Collision;
template <class T>
class Ref;

namespace detail {
template <class T>
concept HasAfterLoad = requires(T& t) { t.OnAfterLoad(); };

template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

template <class M>
struct MethodSignature;
template <class C, class R, class... P>
struct MethodSignature<R (C::*)(P...)> {
    using Class = C;
    using Return = R;
    static constexpr int kArity = sizeof...(P);
    using First = std::tuple_element_t<0, std::tuple<P..., void>>;
};
template <class C, class R, class... P>
struct MethodSignature<R (C::*)(P...) const> : MethodSignature<R (C::*)(P...)> {};

/// What a tool needs to know about a field's value beyond its kind: the kind of a list's elements, and the
/// described type of a nested record.
template <class V>
struct FieldShape {
    static constexpr FieldKind kElementKind = FieldKind::Other;
    using Record = void;
};
template <DescribedRecord V>
struct FieldShape<V> : FieldShape<void> {
    using Record = V;
};
template <DescribedRecord V>
struct FieldShape<std::shared_ptr<V>> : FieldShape<V> {};
template <class V>
struct FieldShape<std::vector<V>> {
    static constexpr FieldKind kElementKind = FieldTraits<V>::kKind;
    using Record = typename FieldShape<V>::Record;
};
template <class V, size_t N>
struct FieldShape<std::array<V, N>> : FieldShape<std::vector<V>> {};
template <class V>
struct FieldShape<std::optional<V>> : FieldShape<V> {};
template <>
struct FieldShape<Json::Object> : FieldShape<void> {};

/// A family of records with a form of its own names the visitor of that form in its root
/// (`using FieldVisitor = ...;`); each described field is then also offered to it by its C++ type.
template <class T>
concept HasFieldVisitor = requires { typename T::FieldVisitor; };

}  // namespace detail

/// Fills a TypeInfo from the DESCRIBE body of type T.
template <class T>
class TypeBuilder {
public:
    using Self = T;

    explicit TypeBuilder(TypeInfo& type) : m_Type(type) {}

    template <auto Member>
    TypeBuilder& Field(std::string_view name) {
        using Value = typename detail::MemberOf<decltype(Member)>::Value;
        static_assert(requires { FieldTraits<Value>::kKind; }, "this kind of field has no FieldTraits");
        FieldInfo field;
        field.name = name;
        field.kind = FieldTraits<Value>::kKind;
        field.elementKind = detail::FieldShape<Value>::kElementKind;
        if constexpr (!std::is_void_v<typename detail::FieldShape<Value>::Record>) {
            field.recordType = &detail::FieldShape<Value>::Record::StaticType;
        }
        field.save = [](const void* object, Json& out, SaveContext& context) {
            FieldTraits<Value>::Save(static_cast<const T*>(object)->*Member, out, context);
        };
        field.load = [](void* object, const Json& in, LoadContext& context) {
            FieldTraits<Value>::Load(static_cast<T*>(object)->*Member, in, context);
        };
        field.clone = [](void* target, const void* source, CloneContext& context) {
            CloneField(static_cast<T*>(target)->*Member, static_cast<const T*>(source)->*Member, context);
        };
        if constexpr (detail::HasFieldVisitor<T>) {
            field.visit = [](void* object, std::string_view fieldName, void* visitor) {
                static_cast<typename T::FieldVisitor*>(visitor)->Field(fieldName, static_cast<T*>(object)->*Member);
            };
        }
        m_Type.m_Fields.push_back(field);
        return *this;
    }

    /// An operation callable by name. It may take no argument or one, and may return a value.
    template <auto Function>
    TypeBuilder& Method(std::string_view name) {
        using Signature = detail::MethodSignature<decltype(Function)>;
        static_assert(Signature::kArity <= 1, "calls by name take no argument or one");
        MethodInfo method;
        method.name = name;
        method.arity = Signature::kArity;
        method.invoke = [](void* object, const Arg& argument) -> Arg {
            T& self = *static_cast<T*>(object);
            if constexpr (Signature::kArity == 0) {
                if constexpr (std::is_void_v<typename Signature::Return>) {
                    (self.*Function)();
                    return {};
                } else {
                    return Arg((self.*Function)());
                }
            } else {
                using P = typename Signature::First;
                if constexpr (std::is_void_v<typename Signature::Return>) {
                    (self.*Function)(argument.To<std::remove_cvref_t<P>>());
                    return {};
                } else {
                    return Arg((self.*Function)(argument.To<std::remove_cvref_t<P>>()));
                }
            }
        };
        m_Type.m_Methods.push_back(method);
        return *this;
    }

    /// The hooks that T overrides: the engine calls it for no other. A friend of T, so private overrides count.
    static constexpr uint32_t OverriddenHooks() {
        uint32_t hooks = 0;
        auto mark = [&hooks](bool overridden, Hook hook) {
            if (overridden) hooks |= 1u << static_cast<unsigned>(hook);
        };
        using Plain = void (Component::*)();
        mark(!std::is_same_v<decltype(&T::OnCreated), Plain>, Hook::Created);
        mark(!std::is_same_v<decltype(&T::OnEnabled), Plain>, Hook::Enabled);
        mark(!std::is_same_v<decltype(&T::OnStarted), Plain>, Hook::Started);
        mark(!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>, Hook::PhysicsStep);
        mark(!std::is_same_v<decltype(&T::OnFrame), Plain>, Hook::Frame);
        mark(!std::is_same_v<decltype(&T::OnFrameEnd), Plain>, Hook::FrameEnd);
        mark(!std::is_same_v<decltype(&T::OnDebugGui), Plain>, Hook::DebugGui);
        mark(!std::is_same_v<decltype(&T::OnDisabled), Plain>, Hook::Disabled);
        mark(!std::is_same_v<decltype(&T::OnDestroyed), Plain>, Hook::Destroyed);
        mark(!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>, Hook::ApplicationPause);
        mark(!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>, Hook::ApplicationFocus);
        mark(!std::is_same_v<decltype(&T::OnApplicationQuit), Plain>, Hook::ApplicationQuit);
        mark(!std::is_same_v<decltype(&T::OnPreCull), Plain>, Hook::PreCull);
        mark(!std::is_same_v<decltype(&T::OnWillRenderObject), Plain>, Hook::WillRenderObject);
        using Touch = void (Component::*)(Ref<Collider>);
        mark(!std::is_same_v<decltype(&T::OnTriggerEnter), Touch>, Hook::TriggerEnter);
        mark(!std::is_same_v<decltype(&T::OnTriggerExit), Touch>, Hook::TriggerExit);
        using Contact = void (Component::*)(const Collision&);
        mark(!std::is_same_v<decltype(&T::OnCollisionEnter), Contact>, Hook::CollisionEnter);
        return hooks;
    }

    /// Moves the type earlier (negative) or later (positive) than others in one phase.
    TypeBuilder& Order(Phase phase, int order) {
        m_Type.m_Order[static_cast<size_t>(phase)] = order;
        return *this;
    }

private:
    TypeInfo& m_Type;
};

/// Builds and registers the TypeInfo of T, deriving from Base's.
template <class T, class Base>
const TypeInfo& BuildType(std::string_view name, void (*describe)(TypeBuilder<T>&)) {
    // A described type is a kind of its described base, so that a component found by its type may be cast to it.
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "a type is described with its own base");
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) base = &Base::StaticType();
    static TypeInfo type(std::string(name), base);
    if (base) {
        for (size_t i = 0; i < static_cast<size_t>(Phase::Count); ++i) {
            TypeBuilder<T>(type).Order(static_cast<Phase>(i), base->Order(static_cast<Phase>(i)));
        }
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        detail::MarkHooks(type, TypeBuilder<T>::OverriddenHooks());
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        detail::SetCreate(type, []() -> void* { return new T(); }, std::is_base_of_v<Component, T>);
    } else {
        detail::SetCreate(type, nullptr, std::is_base_of_v<Component, T>);
    }
    if constexpr (detail::HasAfterLoad<T>) {
        detail::SetAfterLoad(type, [](void* object) { static_cast<T*>(object)->OnAfterLoad(); });
    }
    TypeBuilder<T> builder(type);
    describe(builder);
    RegisterType(type);
    return type;
}

}  // namespace engine

/// In a class body: the class describes itself (see DESCRIBE). For components and other classes whose base
/// declares the virtual GetType.
#define DESCRIBED(T)                                     \
public:                                                  \
    static const ::engine::TypeInfo& StaticType();       \
    const ::engine::TypeInfo& GetType() const override { \
        return StaticType();                             \
    }                                                    \
                                                         \
private:                                                 \
    friend class ::engine::TypeBuilder<T>;               \
    static void DescribeType(::engine::TypeBuilder<T>& b)

/// In the body of a plain record: saved, loaded and cloned by its fields, with no virtual functions needed.
/// A record that is a base of others adds a virtual GetType itself (DESCRIBED_ROOT).
#define DESCRIBED_RECORD(T)                        \
public:                                            \
    static const ::engine::TypeInfo& StaticType(); \
    const ::engine::TypeInfo& GetType() const {    \
        return StaticType();                       \
    }                                              \
                                                   \
private:                                           \
    friend class ::engine::TypeBuilder<T>;         \
    static void DescribeType(::engine::TypeBuilder<T>& b)

/// The root of a family of records held by pointer and created by type name.
#define DESCRIBED_ROOT(T)                               \
public:                                                 \
    static const ::engine::TypeInfo& StaticType();      \
    virtual const ::engine::TypeInfo& GetType() const { \
        return StaticType();                            \
    }                                                   \
    virtual ~T() = default;                             \
                                                        \
private:                                                \
    friend class ::engine::TypeBuilder<T>;              \
    static void DescribeType(::engine::TypeBuilder<T>& b)

/// In the .cpp: the type's description, followed by a body of FIELD, METHOD and ORDER lines. Base is `void` for a
/// record without a described base.
#define DESCRIBE(T, Base) DESCRIBE_NAMED(T, Base, #T)

/// The same, with a name of its own (wire classes use their dotted wire names).
#define DESCRIBE_NAMED(T, Base, Name)                                                                     \
    const ::engine::TypeInfo& T::StaticType() {                                                           \
        static const ::engine::TypeInfo& type = ::engine::BuildType<T, Base>(Name, &T::DescribeType);     \
        return type;                                                                                      \
    }                                                                                                     \
    [[maybe_unused]] static const ::engine::TypeInfo& RR_CONCAT(rr_type_, __COUNTER__) = T::StaticType(); \
    void T::DescribeType([[maybe_unused]] ::engine::TypeBuilder<T>& b)

#define FIELD(member) b.template Field<&std::remove_reference_t<decltype(b)>::Self::member>(#member)
/// A field under a name of its own, also one of a base class: a subclass that content knows by other names.
#define FIELD_AS(member, name) b.template Field<&std::remove_reference_t<decltype(b)>::Self::member>(name)
#define METHOD(method) b.template Method<&std::remove_reference_t<decltype(b)>::Self::method>(#method)
/// An overloaded operation, picked by its signature: METHOD_AS(Show, void (Screen::*)(bool)).
#define METHOD_AS(method, Signature) \
    b.template Method<static_cast<Signature>(&std::remove_reference_t<decltype(b)>::Self::method)>(#method)
#define ORDER(phase, order) b.Order(::engine::Phase::phase, order)
