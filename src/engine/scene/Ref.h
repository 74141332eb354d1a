#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Referent.h"
#include "engine/scene/ReferentTable.h"

namespace engine {

/// Thrown when an empty Ref is followed. The engine catches it per callback, so a slip costs one callback.
class DeadRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowDeadRef(const char* typeName);

/// The only way to keep an object or a component: a handle that goes empty once its target is destroyed.
/// T may be a scene object, a component type or an interface that components implement.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) m_Handle = AsReferent(target)->GetHandle();
    }
    Ref(T& target) : Ref(&target) {}
    /// Widening: a Ref to a derived type is a Ref to its base.
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : m_Handle(other.GetHandle()) {}

    /// A Ref from a bare handle; empty when its target lives and is not a T.
    static Ref FromHandle(Handle handle) {
        Ref ref;
        ref.m_Handle = handle;
        ReferentTable* table = ReferentTable::Current();
        Referent* target = table ? table->Resolve(handle) : nullptr;
        if (target && !dynamic_cast<T*>(target)) ref.m_Handle = {};
        return ref;
    }

    /// The target, or null once it has been destroyed (or when the handle is of another type).
    T* Get() const noexcept {
        ReferentTable* table = ReferentTable::Current();
        if (!table) return nullptr;
        Referent* target = table->Resolve(m_Handle);
        if constexpr (std::is_base_of_v<Referent, T>) {
            return static_cast<T*>(target);
        } else {
            return dynamic_cast<T*>(target);
        }
    }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) ThrowDeadRef(typeid(T).name());
        return *target;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsEmpty() const noexcept { return Get() == nullptr; }

    /// The same target seen as another type; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (U* target = dynamic_cast<U*>(Get())) result = Ref<U>(target);
        return result;
    }

    void Reset() { m_Handle = {}; }
    Handle GetHandle() const { return m_Handle; }

    /// Two Refs are equal when they hold the same target, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return Live() == other.Live();
    }
    bool operator==(std::nullptr_t) const noexcept { return IsEmpty(); }
    bool operator==(const T* other) const noexcept { return Get() == other; }

    /// The handle while the target lives, else the empty handle: what comparisons and hashing use.
    Handle Live() const noexcept { return Get() ? m_Handle : Handle{}; }

private:
    static const Referent* AsReferent(const T* target) {
        if constexpr (std::is_base_of_v<Referent, T>) {
            return target;
        } else {
            return dynamic_cast<const Referent*>(target);
        }
    }

    Handle m_Handle;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept {
        engine::Handle h = ref.GetHandle();
        return std::hash<uint64_t>{}((uint64_t{h.generation} << 32) | h.index);
    }
};
