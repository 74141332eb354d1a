#include "engine/scene/ReferentTable.h"

namespace engine {

namespace {
// One counter for the whole process: a generation is never given twice, so no Ref ever finds a later target.
uint32_t g_NextGeneration = 1;
}  // namespace

ReferentTable::ReferentTable() = default;
ReferentTable::~ReferentTable() {
    if (s_Current == this) s_Current = nullptr;
}

Handle ReferentTable::Add(Referent* target) {
    uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    if (g_NextGeneration == 0) g_NextGeneration = 1;
    const uint32_t generation = g_NextGeneration++;
    m_Slots[index] = {target, generation};
    return {index, generation};
}

void ReferentTable::Remove(Handle handle) {
    if (handle.index >= m_Slots.size() || m_Slots[handle.index].generation != handle.generation) return;
    m_Slots[handle.index] = {};
    m_Free.push_back(handle.index);
}

}  // namespace engine
