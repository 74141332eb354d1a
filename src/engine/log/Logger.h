#pragma once
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

/// The sink behind `Log`: one per world. It raises an event for every line and writes game.log, with the time and
/// level in front of each line, and standard error when asked.
class Logger {
public:
    using ListenerId = int;
    using Listener = std::function<void(const LogEntry& entry)>;

    /// The name of the file that `OpenFile` writes in its folder.
    static constexpr std::string_view kFileName = "game.log";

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
    void Write(LogLevel level, std::string_view text, std::string_view stack = {});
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

    void WriteLine(LogLevel level, std::string_view text, std::string_view stack);
    void RaiseToListeners(LogLevel level, std::string_view text, std::string_view stack);
    std::shared_ptr<const SlotList> Snapshot() const;

    mutable std::mutex m_Mutex;  // guards the file and the listener list; never held while a listener runs
    std::FILE* m_File = nullptr;
    std::filesystem::path m_FilePath;
    std::shared_ptr<const SlotList> m_Listeners;  // replaced, never edited, so a snapshot costs no allocation
    std::atomic<bool> m_HasListeners = false;
    std::atomic<bool> m_HasFile = false;
    std::atomic<bool> m_ToStandardError = false;
    ListenerId m_NextId = 1;
};

}  // namespace engine
