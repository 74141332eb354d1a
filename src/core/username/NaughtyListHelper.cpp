/*
 * Loads a word list once, in a task begun at creation, and checks text against it without regard
 * to case. The list is there only after that task has read the file, at least a frame later. Until
 * then, or if the reading fails, a check throws std::logic_error, even for empty text.
 */
#include "core/username/NaughtyListHelper.h"

#include <stdexcept>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/text/Strings.h"
#include "engine/text/TextCase.h"

namespace game {

DESCRIBE(NaughtyListHelper, engine::Component) {}

void NaughtyListHelper::OnCreated() {
    SingletonComponent::OnCreated();
    StartTask(_LoadNaughtyList(), "_LoadNaughtyList");
}

engine::Task NaughtyListHelper::_LoadNaughtyList() {
    // The request arrives a frame later, as a streamed file does on a device.
    co_yield engine::NextFrame;
    const std::optional<std::string> text = engine::World::Get().GetResources().ReadFile(kListFile);
    if (!text) {
        engine::Log::Error("Error reading naughty list: {} could not be read", kListFile);
        co_return;
    }
    _ProcessNaughtyList(*text);
}

void NaughtyListHelper::_ProcessNaughtyList(std::string_view text) {
    std::vector<std::string> entries = engine::Strings::Split(text, '\n');
    // A file with "\r\n" line ends leaves "\r" on each entry after the split; since an entry must
    // match as a whole, it would then never match.
    for (std::string& entry : entries) std::erase(entry, '\r');
    engine::Log::Info("Naughty List reads {} bad words longfrom ({}) to ({}).", entries.size(), entries.front(),
                      entries.back());
    m_NaughtyList = std::move(entries);
}

std::optional<std::string> NaughtyListHelper::CheckForNaughtyWords(std::string_view text) const {
    if (!m_NaughtyList) throw std::logic_error("NaughtyList does not exist, something has gone terribly wrong here.");
    const std::string value = engine::Strings::Trim(text);
    if (value.empty()) return std::nullopt;  // an empty entry never matches
    // The whole text is tried before its pieces, so an entry that itself contains a space can
    // match. Entries are compared in full: "bad" matches "BAD" but not "badge".
    for (const std::string& entry : *m_NaughtyList) {
        if (engine::TextCase::EqualsIgnoreCase(value, entry)) return entry;
    }
    if (value.find(' ') == std::string::npos) return std::nullopt;
    // A piece holds no space, so the recursion ends one level down. With the entry "bad", the text
    // "a Bad day" fails as a whole, then its second piece matches and "bad" is returned in the
    // list's spelling.
    for (const std::string& piece : engine::Strings::Split(value, ' ')) {
        std::optional<std::string> found = CheckForNaughtyWords(piece);
        if (found && !found->empty()) return found;
    }
    return std::nullopt;
}

bool NaughtyListHelper::IsOnNaughtyList(std::string_view value) const {
    const std::optional<std::string> found = CheckForNaughtyWords(value);
    return found && !found->empty();
}

}  // namespace game
