#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class TypeInfo;

/// Where a Ref points: a slot of the world's table, and the generation the target was given when it took the slot.
/// Generations come from one process-wide counter, so a Ref never finds a later target, even in a later world.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 is the empty handle

    bool operator==(const Handle&) const = default;
};

/// A handle as one number, for hashing.
inline uint64_t HandleKey(Handle handle) {
    return (uint64_t{handle.generation} << 32) | handle.index;
}

class Referent;

/// The table that Refs resolve through. The world that is current owns the table that is current.
class ReferentTable {
public:
    ReferentTable();
    ~ReferentTable();
    ReferentTable(const ReferentTable&) = delete;
    ReferentTable& operator=(const ReferentTable&) = delete;

    Handle Add(Referent* target);
    void Remove(Handle handle);

    Referent* Resolve(Handle handle) const noexcept {
        if (handle.index >= m_Slots.size()) return nullptr;
        const Slot& slot = m_Slots[handle.index];
        return slot.generation == handle.generation ? slot.target : nullptr;
    }

    size_t LiveCount() const { return m_Slots.size() - m_Free.size(); }

    static ReferentTable* Current() noexcept { return s_Current; }
    static void SetCurrent(ReferentTable* table) noexcept { s_Current = table; }

private:
    struct Slot {
        Referent* target = nullptr;
        uint32_t generation = 0;
    };

    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;

    static inline ReferentTable* s_Current = nullptr;
};

/// The base of everything that a Ref can hold: scene objects and components. Taking a slot in the current table
/// on construction; leaving it on destruction, which empties every Ref to it.
class Referent {
public:
    virtual ~Referent();
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;

    Handle GetHandle() const { return m_Handle; }
    virtual const TypeInfo& GetType() const = 0;

protected:
    Referent();

private:
    Handle m_Handle;
};

}  // namespace engine
