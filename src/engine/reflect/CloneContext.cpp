/*
 * Looks handles up by their key: one without an entry comes back unchanged, and mapping a source
 * again replaces its copy.
 */
#include "engine/reflect/CloneContext.h"

namespace engine {

void CloneContext::Map(Handle source, Handle copy) {
    m_Map[HandleKey(source)] = copy;
}

Handle CloneContext::Remap(Handle handle) const {
    auto it = m_Map.find(HandleKey(handle));
    return it == m_Map.end() ? handle : it->second;
}

}  // namespace engine
