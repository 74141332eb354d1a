#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::TamNetClient {

/// The member map of a wire object: keys in the order in which each was first set, each with its value already
/// written as wire text. Setting a key again replaces its value and keeps its place.
class WireMembers {
public:
    void Set(std::string_view key, std::string valueText);
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_Entries; }
    /// The written value under `key`, or none.
    const std::string* Find(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> m_Entries;
};

}  // namespace game::TamNetClient
