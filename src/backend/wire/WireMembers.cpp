/*
 * Keeps the entries in a vector searched from the front, so the order of first setting is the
 * written order and each lookup is a linear pass.
 */
#include "backend/wire/WireMembers.h"

#include <algorithm>

namespace game::TamNetClient {

void WireMembers::Set(std::string_view key, std::string valueText) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != m_Entries.end()) {
        it->second = std::move(valueText);
        return;
    }
    m_Entries.emplace_back(std::string(key), std::move(valueText));
}

// The pointer refers into the entries and may dangle after the next Set.
const std::string* WireMembers::Find(std::string_view key) const {
    for (const auto& [name, text] : m_Entries) {
        if (name == key) return &text;
    }
    return nullptr;
}

}  // namespace game::TamNetClient
