#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ReportException.h"

namespace engine {

/// A multicast event: handlers run in the order they were added, over a snapshot of the list, so a handler may
/// add or remove handlers (itself included) while it runs. A member handler is removed by (object, method) and
/// dies with its object. An exception ends that one handler, and the rest still run.
///
///     Event<State, State> OnDidBeginState;
///     OnDidBeginState.Add(this, &Missions::OnStateBegan);
///     OnDidBeginState.Raise(previous, current);
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    /// Adds a free handler; the number removes it again.
    uint64_t Add(Function function) { return Insert(std::move(function), {}, {}); }

    /// Adds a member handler of an object that a Ref can hold; it is skipped once the object is destroyed. It is
    /// kept as the object's handle and the method, with no function object to allocate.
    template <class T>
    uint64_t Add(T* owner, void (T::*method)(Args...)) {
        return Insert({}, owner ? Ref<T>(owner).GetHandle() : Handle{}, MethodKey(method), &CallMember<T>);
    }

    void Remove(uint64_t id) {
        Edit([id](std::vector<Entry>& entries) {
            std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
        });
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        const Handle handle = owner ? Ref<T>(owner).GetHandle() : Handle{};
        const Key key = MethodKey(method);
        Edit([&](std::vector<Entry>& entries) {
            std::erase_if(entries, [&](const Entry& entry) { return entry.owner == handle && entry.method == key; });
        });
    }

    /// Removes every handler of that object.
    template <class T>
    void RemoveAll(T* owner) {
        const Handle handle = Ref<T>(owner).GetHandle();
        Edit([&](std::vector<Entry>& entries) {
            std::erase_if(entries, [&](const Entry& entry) { return entry.owner == handle; });
        });
    }

    void Clear() { m_Entries.reset(); }
    bool IsEmpty() const { return !m_Entries || m_Entries->empty(); }
    size_t Count() const { return m_Entries ? m_Entries->size() : 0; }

    void Raise(const Args&... args) const {
        const std::shared_ptr<const std::vector<Entry>> snapshot = m_Entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            try {
                if (entry.callMember) {
                    entry.callMember(entry, args...);
                } else {
                    entry.function(args...);
                }
            } catch (...) {
                ReportException("event handler", std::current_exception());
            }
        }
    }
    void operator()(const Args&... args) const { Raise(args...); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        uint64_t id;
        Function function;  // a free handler
        Handle owner;
        Key method;
        void (*callMember)(const Entry&, const Args&...) = nullptr;  // a member handler
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class T>
    static void CallMember(const Entry& entry, const Args&... args) {
        ReferentTable* table = ReferentTable::Current();
        Referent* referent = table ? table->Resolve(entry.owner) : nullptr;
        T* target = nullptr;
        if constexpr (std::is_base_of_v<Referent, T>) {
            target = static_cast<T*>(referent);
        } else {
            target = dynamic_cast<T*>(referent);
        }
        if (!target) return;
        void (T::*method)(Args...) = nullptr;
        std::memcpy(&method, entry.method.data(), sizeof(method));
        (target->*method)(args...);
    }

    // An insert also drops the handlers of destroyed objects, so an event that objects keep joining and leaving by
    // dying does not grow.
    uint64_t Insert(Function function, Handle owner, Key method,
                    void (*callMember)(const Entry&, const Args&...) = nullptr) {
        const uint64_t id = ++m_NextId;
        Edit([&](std::vector<Entry>& entries) {
            if (const ReferentTable* table = ReferentTable::Current()) {
                std::erase_if(entries, [table](const Entry& entry) {
                    return entry.owner.generation != 0 && !table->Resolve(entry.owner);
                });
            }
            entries.push_back({id, std::move(function), owner, method, callMember});
        });
        return id;
    }

    // Copy on write: a raise in progress keeps the list it started with. With no raise holding the list it is
    // changed where it is, so objects that join and leave often (labels watching a font) copy nothing.
    template <class F>
    void Edit(F&& change) {
        if (m_Entries && m_Entries.use_count() == 1) {
            change(*m_Entries);
            return;
        }
        auto copy =
            m_Entries ? std::make_shared<std::vector<Entry>>(*m_Entries) : std::make_shared<std::vector<Entry>>();
        change(*copy);
        m_Entries = std::move(copy);
    }

    std::shared_ptr<std::vector<Entry>> m_Entries;
    uint64_t m_NextId = 0;
};

}  // namespace engine
