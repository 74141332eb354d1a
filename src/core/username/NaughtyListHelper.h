#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/time/Task.h"

namespace game {

/// The banned words and phrases that a user name is checked against, loaded once from the shipped list.
class NaughtyListHelper final : public SingletonComponent<NaughtyListHelper> {
    DESCRIBED(NaughtyListHelper);

public:
    /// In the streaming content folder: one entry a line, either line ending.
    static constexpr std::string_view kListFile = "NaughtyList.txt";

    /// Registers and starts loading the list.
    void OnCreated() override;

    /// The first banned entry, spelled as in the list, that the whole value or one of its space-separated words
    /// equals (ignoring case); none when clean. Throws std::logic_error before the list has loaded.
    std::optional<std::string> CheckForNaughtyWords(std::string_view value) const;
    bool IsOnNaughtyList(std::string_view value) const;

    /// Splits the file's text into entries, carriage returns removed.
    void _ProcessNaughtyList(std::string_view text);

    /// None until the file has been read.
    std::optional<std::vector<std::string>> m_NaughtyList;

private:
    engine::Task _LoadNaughtyList();
};

}  // namespace game
