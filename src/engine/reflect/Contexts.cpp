/*
 * Does the bookkeeping of loading and saving. While loading, Place objects keep a path to the
 * value being read, Error puts the file and that path before each message, and fix-ups run later
 * under the path stored with them. While saving, handles get local ids, and the same handle keeps
 * its id.
 */
#include "engine/reflect/Contexts.h"

#include <fmt/format.h>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace engine {

LoadContext::LoadContext(std::string file, Resources* resources) : m_File(std::move(file)), m_Resources(resources) {}

void LoadContext::Error(std::string_view message) {
    if (m_Where.empty()) {
        m_Errors.push_back(fmt::format("{}: {}", m_File, message));
    } else {
        m_Errors.push_back(fmt::format("{}: {}: {}", m_File, m_Where, message));
    }
}

std::string LoadContext::ErrorText() const {
    std::string text;
    for (const std::string& error : m_Errors) {
        if (!text.empty()) text += '\n';
        text += error;
    }
    return text;
}

LoadContext::Place::Place(LoadContext& context, std::string_view name)
    : m_Context(context), m_Length(context.m_Where.size()) {
    std::string& where = context.m_Where;
    // Names are joined with a slash, but an index or a dotted name attaches directly: "items",
    // "[2]" and "name" give "items[2]/name".
    if (!where.empty() && !name.empty() && name.front() != '[' && name.front() != '.') where += '/';
    where += name;
}

LoadContext::Place::~Place() {
    // Cutting back to the stored length removes this name and whatever followed it, so places must
    // end in the reverse order of their creation.
    m_Context.m_Where.resize(m_Length);
}

Handle LoadContext::FindLocal(int64_t id) const {
    auto it = m_Locals.find(id);
    return it == m_Locals.end() ? Handle{} : it->second;
}

void LoadContext::RunFixUps() {
    // The queue is emptied before the first one runs, so a fix-up queued meanwhile cannot disturb
    // this loop and waits for the next call.
    std::vector<FixUp> fixUps = std::move(m_FixUps);
    m_FixUps.clear();
    for (FixUp& fixUp : fixUps) {
        // Errors of the fix-up then name the place it belongs to, not the place where loading
        // stands now.
        std::string saved = std::exchange(m_Where, fixUp.where);
        fixUp.run();
        m_Where = std::move(saved);
    }
}

int64_t SaveContext::LocalId(Handle handle) const {
    auto it = m_Ids.find(HandleKey(handle));
    // 0 stands for a handle that has no local id.
    return it == m_Ids.end() ? 0 : it->second;
}

int64_t SaveContext::AddLocal(Handle handle) {
    auto [it, added] = m_Ids.emplace(HandleKey(handle), m_Next);
    // emplace keeps an existing entry, so a number is used up only for a new handle.
    if (added) ++m_Next;
    return it->second;
}

std::string SaveContext::AssetPathOf(Handle handle) const {
    World* world = World::Current();
    return world ? world->GetResources().TemplatePathOf(handle) : std::string();
}

void CloneContext::Map(Handle source, Handle copy) {
    m_Map[HandleKey(source)] = copy;
}

Handle CloneContext::Remap(Handle handle) const {
    auto it = m_Map.find(HandleKey(handle));
    return it == m_Map.end() ? handle : it->second;
}

}  // namespace engine
