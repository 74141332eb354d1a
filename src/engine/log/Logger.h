#pragma once
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

/// The sink behind `Log`: one per world. It raises an event for every line and writes game.log, with the time and
/// level in front of each line, and standard error when asked. A line holds at most `kLongestLine` bytes of text,
/// and once the file has grown past `kLongestFile` it becomes game.old.log (replacing the one before) and a new
/// game.log begins, so the log never fills the disk.
class Logger {
public:
    using ListenerId = int;
    using Listener = std::function<void(const LogEntry& entry)>;

    /// The name of the file that `OpenFile` writes in its folder.
    static constexpr std::string_view kFileName = "game.log";
    /// The name the file takes when it is full; the one before it goes.
    static constexpr std::string_view kPreviousFileName = "game.old.log";
    /// Bytes of text that one line keeps; the rest is cut, and the line says how much.
    static constexpr size_t kLongestLine = 4096;
    /// Bytes after which the file is set aside and a new one begun.
    static constexpr size_t kLongestFile = size_t{4} << 20;
    /// Texts shorter than this are never withheld: they would blank ordinary words.
    static constexpr size_t kShortestSecret = 8;

    /// A log with no file that writes to standard error only when `toStandardError`.
    explicit Logger(bool toStandardError = false);
    /// A log that writes game.log in `folder` (appending); a folder that cannot be written leaves it without a file.
    explicit Logger(const std::filesystem::path& folder, bool toStandardError = false);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    /// Opens (or creates, readable by the owner alone) game.log in `folder`, closing any file open before; logs and
    /// returns false when it cannot.
    bool OpenFile(const std::filesystem::path& folder);
    void CloseFile();
    bool HasFile() const;
    /// The path of the open file; empty when there is none.
    std::filesystem::path FilePath() const;

    void SetToStandardError(bool on) { m_ToStandardError = on; }
    bool ToStandardError() const { return m_ToStandardError; }

    /// Adds a listener for every line; the id removes it again.
    ListenerId AddListener(Listener listener);
    /// Returns false when no listener has that id. A listener removed while lines are raised hears no later line.
    bool RemoveListener(ListenerId id);
    size_t ListenerCount() const;

    /// Raises the line to the listeners, over a snapshot of their list, and writes it to the file and standard
    /// error. A listener that throws is reported in the file and does not stop the others.
    void Write(LogLevel level, std::string_view text, std::string_view stack = {}, std::string_view context = {});
    /// From now on `secret` (a session id, the player's identifier) never reaches the file, standard error or a
    /// listener: every line that holds it shows "(withheld)" in its place.
    void Withhold(std::string_view secret);

    /// Whether a line would reach a listener, the file or standard error.
    bool IsHeard(LogLevel level) const;
    /// Writes out what the file has buffered.
    void Flush();

    /// The log that `Log` writes to; none means standard error.
    static Logger* Current();
    /// Makes `logger` current (none for standard error). A logger that is destroyed while current stops being it.
    static void SetCurrent(Logger* logger);

private:
    struct Slot {
        ListenerId id;
        Listener listener;
    };
    using SlotList = std::vector<Slot>;

    void WriteLine(LogLevel level, std::string_view text, std::string_view stack, std::string_view context = {});
    /// `text` without the secrets and cut to `kLongestLine`; `storage` holds it when it had to change.
    std::string_view Cleaned(std::string_view text, std::string& storage) const;
    bool OpenPath(const std::filesystem::path& path);
    /// Sets the full file aside and begins a new one; called with the mutex held.
    void StartNewFile();
    /// Begins the file again where it was when it was removed and its folder is there again; mutex held.
    void FollowRemovedFile();
    void RaiseToListeners(LogLevel level, std::string_view text, std::string_view stack, std::string_view context);
    std::shared_ptr<const SlotList> Snapshot() const;

    mutable std::mutex m_Mutex;  // guards the file and the listener list; never held while a listener runs
    std::FILE* m_File = nullptr;
    std::filesystem::path m_FilePath;
    size_t m_FileBytes = 0;
    std::shared_ptr<const std::vector<std::string>> m_Secrets;  // replaced, never edited, like the listeners
    std::atomic<bool> m_HasSecrets = false;
    std::shared_ptr<const SlotList> m_Listeners;  // replaced, never edited, so a snapshot costs no allocation
    std::atomic<bool> m_HasListeners = false;
    std::atomic<bool> m_HasFile = false;
    std::atomic<bool> m_ToStandardError = false;
    ListenerId m_NextId = 1;
};

}  // namespace engine
