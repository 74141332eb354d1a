/*
 * Maps handles to objects by slot index and generation. Add reuses a freed slot before it grows
 * the list, and Remove clears the slot and queues its index. A handle kept after that no longer
 * matches the slot's generation, so it resolves to null even when the slot has a new owner.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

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
        // A free slot has generation 0 and a null target, so the empty handle {0, 0} gives null
        // whether slot 0 is free or taken.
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
    // Indexes of cleared slots; Add takes the one freed last.
    std::vector<uint32_t> m_Free;

    static inline ReferentTable* s_Current = nullptr;
};

}  // namespace engine
