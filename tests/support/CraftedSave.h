#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace test {

/// Saves shaped by hand, as a tool outside the game (or a hostile player) would shape them.
class CraftedSave {
public:
    /// Runs `sql` on the database file at `path`, making it when missing; SQLite's message, or empty when it ran.
    static std::string Run(const std::filesystem::path& path, const std::string& sql);
    /// The first column of the first row that `sql` gives, as text; none when there is no row or it fails.
    static std::optional<std::string> Query(const std::filesystem::path& path, const std::string& sql);
    /// The value stored under `key` in a save's settings table, read without the game.
    static std::optional<std::string> Value(const std::filesystem::path& path, const std::string& key);
    /// Bytes that SQLite holds in this process.
    static int64_t SqliteMemoryUsed();
};

}  // namespace test
