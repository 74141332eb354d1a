/*
 * Writes entries to a log file, standard error and listeners. `Write` first masks secrets and cuts
 * long texts, then `WriteLine` formats the entry and appends it to the file under the mutex, and
 * `RaiseToListeners` calls the listeners with the mutex released. The listener and secret lists
 * are replaced by a changed copy and never edited in place, so a reader takes a `shared_ptr` under
 * the lock and walks it without. A file that reaches `kLongestFile` is renamed and a new one
 * begun; one removed during the run is made again.
 */
#include "engine/log/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/platform/FileModes.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Does not own the logger; the destructor clears it.
std::atomic<Logger*> g_Current = nullptr;

// A listener that logs would otherwise raise itself again without end: lines written from inside a listener go
// to the file and standard error only.
thread_local int t_RaiseDepth = 0;

constexpr int kMillisecondsPerSecond = 1000;

void AppendTime(fmt::memory_buffer& line) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part within the second is kept: 12345 ms leaves 345.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % kMillisecondsPerSecond;
    std::tm local{};
    // `localtime_r` fills the caller's own struct, so threads that log at once share no buffer.
    // Its years count from 1900 and its months from 0, hence the additions below.
    localtime_r(&seconds, &local);
    fmt::format_to(std::back_inserter(line), "{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} ", local.tm_year + 1900,
                   local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
}

// One line per entry, the stack indented below it, so a reader can grep by level. A text of several lines goes on
// indented too, so that no text, whatever it quotes, can pass for an entry of its own.
void FormatLine(fmt::memory_buffer& line, LogLevel level, std::string_view text, std::string_view stack,
                std::string_view context) {
    AppendTime(line);
    // Nine columns fit "Exception", the longest level name.
    fmt::format_to(std::back_inserter(line), "{:<9} ", LogLevelName(level));
    for (size_t end = text.find_first_of("\r\n"); end != std::string_view::npos; end = text.find_first_of("\r\n")) {
        fmt::format_to(std::back_inserter(line), "{}\n    ", text.substr(0, end));
        // A CR LF pair counts as one break, so "a\r\nb" gives two lines with no blank one between
        // them.
        const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (pair ? 2 : 1));
    }
    fmt::format_to(std::back_inserter(line), "{}", text);
    if (!context.empty()) fmt::format_to(std::back_inserter(line), " (on {})", context);
    line.push_back('\n');
    while (!stack.empty()) {
        const size_t end = stack.find('\n');
        fmt::format_to(std::back_inserter(line), "    {}\n", stack.substr(0, end));
        // A stack that ends in a line break adds no empty line, since the rest is then empty and
        // the loop stops.
        stack = end == std::string_view::npos ? std::string_view{} : stack.substr(end + 1);
    }
}

// Opens `path` for appending, readable by the owner alone; `bytes` gets its size so far.
std::FILE* OpenForAppend(const std::filesystem::path& path, size_t& bytes, int& error) {
    // The mode applies only when this call creates the file; an existing one keeps its
    // permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kOwnerOnlyFile);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "a");
    if (!file) {
        // Saved before `close`, which may change `errno`. Once `fdopen` has succeeded, the stream
        // owns the descriptor and `fclose` closes both.
        error = errno;
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    struct stat info{};
    bytes = ::fstat(fd, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
    return file;
}

// `secret` must not be empty, or it would match everywhere without end. The search resumes after
// the inserted marker, so a secret such as "held", which the marker itself contains, is not
// replaced again.
void ReplaceAll(std::string& text, std::string_view secret) {
    constexpr std::string_view kWithheld = "(withheld)";
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kWithheld.size())) {
        text.replace(at, secret.size(), kWithheld);
    }
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assert:
            return "Assert";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Log:
            return "Log";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Unknown";
}

Logger::Logger(bool toStandardError) : m_ToStandardError(toStandardError) {}

Logger::Logger(const std::filesystem::path& folder, bool toStandardError) : m_ToStandardError(toStandardError) {
    // The result is not needed: without a file the logger still serves standard error and its
    // listeners.
    OpenFile(folder);
}

Logger::~Logger() {
    Logger* self = this;
    // Clears the current logger only if it is this one, so destroying an older logger leaves a
    // newer one in place. A failed exchange overwrites `self`, hence the local copy.
    g_Current.compare_exchange_strong(self, nullptr);
    CloseFile();
}

bool Logger::OpenFile(const std::filesystem::path& folder) {
    CloseFile();
    const std::filesystem::path path = folder / kFileName;
    // A log that the last start left full is set aside before this one writes to it.
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0 && static_cast<size_t>(info.st_size) >= kLongestFile) {
        std::error_code ignored;
        // Replaces an earlier set-aside file. If the rename fails, the full file is simply
        // appended to.
        std::filesystem::rename(path, folder / kPreviousFileName, ignored);
    }
    size_t bytes = 0;
    int error = 0;
    std::FILE* file = OpenForAppend(path, bytes, error);
    if (!file) {
        const std::string warning = fmt::format("[Log] cannot write {}: {}", path.string(), std::strerror(error));
        // Nobody may hear this logger yet, and a log without its file must not fail in silence.
        if (IsHeard(LogLevel::Warning)) {
            Write(LogLevel::Warning, warning);
        } else {
            std::fprintf(stderr, "Warning: %s\n", warning.c_str());
        }
        return false;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_File = file;
        m_FilePath = path;
        m_FileBytes = bytes;
        m_HasFile = true;
    }
    return true;
}

// The caller holds the mutex and `m_File` is open. If the rename fails, the same file is opened
// again with its real size, so the next line tries once more.
void Logger::StartNewFile() {
    std::fclose(m_File);
    std::error_code ignored;
    std::filesystem::rename(m_FilePath, m_FilePath.parent_path() / kPreviousFileName, ignored);
    int error = 0;
    m_File = OpenForAppend(m_FilePath, m_FileBytes, error);
    if (!m_File) {
        // Printed directly, because `Write` would take the mutex that is already held.
        std::fprintf(stderr, "Warning: [Log] cannot begin %s again: %s\n", m_FilePath.c_str(), std::strerror(error));
        m_FilePath.clear();
        m_HasFile = false;
    }
}

// Runs under the caller's mutex before each line goes to the file, so that line already lands in
// the new file.
void Logger::FollowRemovedFile() {
    struct stat file{};
    // A link count of 0 means that the file has lost its last name. A file that was only renamed
    // still has one, and writing goes on there.
    if (::fstat(::fileno(m_File), &file) != 0 || file.st_nlink > 0) return;
    // Until the folder is made again, the lines go on into the removed file: there is nowhere else to keep them.
    struct stat folder{};
    if (::stat(m_FilePath.parent_path().c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return;
    size_t bytes = 0;
    int error = 0;
    // The new file is opened before the old one is closed, so a failure leaves the old stream in
    // use.
    std::FILE* again = OpenForAppend(m_FilePath, bytes, error);
    if (!again) return;
    std::fclose(m_File);
    m_File = again;
    m_FileBytes = bytes;
    fmt::memory_buffer line;
    FormatLine(line, LogLevel::Warning,
               fmt::format("[Log] {} was removed while the game ran; it begins again here", m_FilePath.string()), {},
               {});
    std::fwrite(line.data(), 1, line.size(), m_File);
    m_FileBytes += line.size();
}

// Takes the mutex itself, so it must not be called with it held. Calling it with no file open does
// no harm.
void Logger::CloseFile() {
    std::lock_guard lock(m_Mutex);
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
    m_FilePath.clear();
    m_HasFile = false;
}

bool Logger::HasFile() const {
    return m_HasFile;
}

std::filesystem::path Logger::FilePath() const {
    std::lock_guard lock(m_Mutex);
    return m_FilePath;
}

Logger::ListenerId Logger::AddListener(Listener listener) {
    std::lock_guard lock(m_Mutex);
    // A raise already under way keeps its older list, so the new listener hears entries from a
    // later one on.
    auto next = m_Listeners ? std::make_shared<SlotList>(*m_Listeners) : std::make_shared<SlotList>();
    const ListenerId id = m_NextId++;
    next->push_back({id, std::move(listener)});
    m_Listeners = std::move(next);
    m_HasListeners = true;
    return id;
}

// A raise that took its list earlier may still call the removed listener after this returns, so
// what the listener uses must live until then.
bool Logger::RemoveListener(ListenerId id) {
    std::lock_guard lock(m_Mutex);
    if (!m_Listeners) return false;
    auto next = std::make_shared<SlotList>(*m_Listeners);
    const auto removed = std::erase_if(*next, [id](const Slot& slot) { return slot.id == id; });
    if (removed == 0) return false;
    // Read before the move below empties `next`. An empty list is stored as null.
    m_HasListeners = !next->empty();
    m_Listeners = next->empty() ? nullptr : std::move(next);
    return true;
}

size_t Logger::ListenerCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Listeners ? m_Listeners->size() : 0;
}

// The returned pointer keeps the list alive after the lock is gone, so a listener may itself add
// or remove listeners.
std::shared_ptr<const Logger::SlotList> Logger::Snapshot() const {
    std::lock_guard lock(m_Mutex);
    return m_Listeners;
}

// Affects later entries only; lines already written stay as they are. Texts shorter than
// `kShortestSecret` are ignored, and a repeated one is kept once.
void Logger::Withhold(std::string_view secret) {
    if (secret.size() < kShortestSecret) return;
    std::lock_guard lock(m_Mutex);
    if (m_Secrets && std::ranges::find(*m_Secrets, secret) != m_Secrets->end()) return;
    auto next = m_Secrets ? std::make_shared<std::vector<std::string>>(*m_Secrets)
                          : std::make_shared<std::vector<std::string>>();
    next->emplace_back(secret);
    m_Secrets = std::move(next);
    m_HasSecrets = true;
}

// The result views either the caller's text or `storage`, so both must outlive its use. A text
// with nothing to mask or cut is not copied.
std::string_view Logger::Cleaned(std::string_view text, std::string& storage) const {
    if (m_HasSecrets) {
        std::shared_ptr<const std::vector<std::string>> secrets;
        {
            std::lock_guard lock(m_Mutex);
            secrets = m_Secrets;
        }
        // The list cannot be null here: `m_HasSecrets` is set after it, and neither is ever
        // cleared.
        for (const std::string& secret : *secrets) {
            if (text.find(secret) == std::string_view::npos) continue;
            if (storage.empty()) storage = text;
            ReplaceAll(storage, secret);
            // Replacing may move the buffer, so the view is taken afresh before the next secret is
            // searched for.
            text = storage;
        }
    }
    if (text.size() <= kLongestLine) return text;
    // The cut comes after the masking; the other way round, a secret that crosses the limit would
    // leave its first half unmatched and readable.
    const std::string_view kept = Utf8::CutAt(text, kLongestLine);
    // Built in a separate string because `kept` may point into `storage`. The note comes on top of
    // the limit, so the result can be a little longer than `kLongestLine`.
    std::string cut = fmt::format("{} [... {} more bytes]", kept, text.size() - kept.size());
    storage = std::move(cut);
    return storage;
}

bool Logger::IsHeard(LogLevel level) const {
    return m_HasListeners || m_HasFile || m_ToStandardError;
}

void Logger::Write(LogLevel level, std::string_view text, std::string_view stack, std::string_view context) {
    std::string cleanedText;
    std::string cleanedStack;
    // Cleaned once, before either output, so the file and the listeners get the same text and
    // stack.
    text = Cleaned(text, cleanedText);
    stack = Cleaned(stack, cleanedStack);
    if (m_HasFile || m_ToStandardError) WriteLine(level, text, stack, context);
    if (m_HasListeners && t_RaiseDepth == 0) RaiseToListeners(level, text, stack, context);
}

void Logger::WriteLine(LogLevel level, std::string_view text, std::string_view stack, std::string_view context) {
    fmt::memory_buffer line;
    FormatLine(line, level, text, stack, context);
    if (m_ToStandardError) std::fwrite(line.data(), 1, line.size(), stderr);
    std::lock_guard lock(m_Mutex);
    // The file may have been closed since `Write` looked at `m_HasFile` without the lock.
    if (!m_File) return;
    FollowRemovedFile();
    std::fwrite(line.data(), 1, line.size(), m_File);
    // Errors are flushed at once, so the line that explains a crash is on disk.
    if (level != LogLevel::Log && level != LogLevel::Warning) std::fflush(m_File);
    m_FileBytes += line.size();
    // Checked after the write, so an entry is never split between two files, and a file may pass
    // the limit by part of its last entry.
    if (m_FileBytes >= kLongestFile) StartNewFile();
}

void Logger::RaiseToListeners(LogLevel level, std::string_view text, std::string_view stack, std::string_view context) {
    const std::shared_ptr<const SlotList> listeners = Snapshot();
    if (!listeners) return;
    // One entry a thread, filled in place: a line no longer than earlier ones reaches the listeners without an
    // allocation. Listeners never raise (the depth guards it), so it is never refilled while they read it.
    thread_local LogEntry entry;
    entry.level = level;
    entry.text.assign(text);
    entry.stack.assign(stack);
    entry.context.assign(context);
    ++t_RaiseDepth;
    for (const Slot& slot : *listeners) {
        try {
            slot.listener(entry);
        } catch (const std::exception& error) {
            // Goes through `WriteLine` and not `Write`, so the failure is not raised to listeners
            // again. The loop then goes on with the next listener.
            WriteLine(LogLevel::Exception, fmt::format("[Log] a log listener threw: {}", error.what()), {});
        } catch (...) {
            WriteLine(LogLevel::Exception, "[Log] a log listener threw", {});
        }
    }
    // Always reached once the loop starts calling, unless reporting a failure itself throws, since
    // both handlers swallow what a listener throws.
    --t_RaiseDepth;
}

// Log and Warning lines may wait in the stream's buffer until this, a more severe entry or the
// closing of the file.
void Logger::Flush() {
    std::lock_guard lock(m_Mutex);
    if (m_File) std::fflush(m_File);
}

Logger* Logger::Current() {
    return g_Current.load();
}

// Takes no ownership: the logger must outlive its use by other threads, and null sends `Log` back
// to standard error.
void Logger::SetCurrent(Logger* logger) {
    g_Current.store(logger);
}

}  // namespace engine
