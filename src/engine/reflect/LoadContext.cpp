/*
 * Collects errors tagged with file and place, and runs deferred fix-ups under the place where each
 * was queued. Place guards grow and shrink one shared path string, so they must end in reverse
 * order of creation.
 */
#include "engine/reflect/LoadContext.h"

#include <fmt/format.h>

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
    // After "Player", the name "Camera" gives "Player/Camera", while ".m_Target" or "[0]" attaches
    // without a slash.
    if (!where.empty() && !name.empty() && name.front() != '[' && name.front() != '.') where += '/';
    where += name;
}

LoadContext::Place::~Place() {
    m_Context.m_Where.resize(m_Length);
}

Handle LoadContext::FindLocal(int64_t id) const {
    auto it = m_Locals.find(id);
    return it == m_Locals.end() ? Handle{} : it->second;
}

void LoadContext::RunFixUps() {
    // Taking the list first lets a fix-up call Defer without disturbing this loop; the new entry
    // waits for the next RunFixUps.
    std::vector<FixUp> fixUps = std::move(m_FixUps);
    m_FixUps.clear();
    for (FixUp& fixUp : fixUps) {
        std::string saved = std::exchange(m_Where, fixUp.where);
        fixUp.run();
        m_Where = std::move(saved);
    }
}

}  // namespace engine
