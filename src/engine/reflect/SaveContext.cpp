/*
 * Numbers the handles of a saved tree from 1, leaving 0 to mean outside it, and finds asset paths
 * through the current World.
 */
#include "engine/reflect/SaveContext.h"

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace engine {

int64_t SaveContext::LocalId(Handle handle) const {
    auto it = m_Ids.find(HandleKey(handle));
    return it == m_Ids.end() ? 0 : it->second;
}

int64_t SaveContext::AddLocal(Handle handle) {
    auto [it, added] = m_Ids.emplace(HandleKey(handle), m_Next);
    // Adding a handle again returns its first id and uses up no number.
    if (added) ++m_Next;
    return it->second;
}

std::string SaveContext::AssetPathOf(Handle handle) const {
    World* world = World::Current();
    return world ? world->GetResources().TemplatePathOf(handle) : std::string();
}

}  // namespace engine
