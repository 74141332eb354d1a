#include "engine/settings/Settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/log/Log.h"
#include "engine/platform/FileModes.h"
#include "engine/text/Strings.h"
#include "engine/text/TextCase.h"

namespace engine {

namespace {

// Only another process could hold the save; a commit never waits long for it.
constexpr int kBusyTimeoutMs = 50;
constexpr std::string_view kAppFolderName = "rumblerun";

// The table as SQLite keeps its definition; a table of that name laid out in any other way is not ours.
constexpr std::string_view kTableSql =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr std::string_view kTableIndex = "sqlite_autoindex_settings_1";
constexpr const char* kSelectSchema = "SELECT type, name, tbl_name, sql FROM sqlite_master";
constexpr const char* kSelectRows = "SELECT key, kind, value FROM settings ORDER BY rowid";
// An upsert keeps the row id, so the order of keys survives rewrites.
constexpr const char* kUpsertRow =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteRow = "DELETE FROM settings WHERE key = ?1";

constexpr std::array<std::string_view, 5> kKindNames = {"int", "long", "bool", "float", "text"};

std::optional<SettingKind> KindFromName(std::string_view name) {
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<SettingKind>(i);
    }
    return std::nullopt;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Rows that this class writes keep every rule of the table that it lays out: a write refused for breaking one
// shows a table laid out by someone else.
bool IsRefusal(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH;
}

// What a file holds of ours: nothing yet, our table as we lay it out, or something else.
enum class Layout { Empty, Ours, Foreign };

std::optional<Layout> ReadLayout(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kSelectSchema, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    int objects = 0;
    bool table = false;
    bool foreign = false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        ++objects;
        const auto text = [statement](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string_view(value ? value : "");
        };
        // Names compare without case in SQLite: "SETTINGS" is the same table.
        const bool ofSettings =
            TextCase::EqualsIgnoreCase(text(1), "settings") || TextCase::EqualsIgnoreCase(text(2), "settings");
        if (!ofSettings) continue;
        if (text(0) == "table" && text(1) == "settings" && text(3) == kTableSql) {
            table = true;
        } else if (!(text(0) == "index" && text(1) == kTableIndex &&
                     sqlite3_column_type(statement, 3) == SQLITE_NULL)) {
            foreign = true;  // a trigger, a view, another index, or the table laid out otherwise
        }
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) return std::nullopt;
    if (objects == 0) return Layout::Empty;
    return table && !foreign ? Layout::Ours : Layout::Foreign;
}

// The commit count in a database file's header (its "user version"), read without opening it; none when the file
// is not a database.
std::optional<int32_t> ReadCommitCount(const std::filesystem::path& path) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    constexpr size_t kCountOffset = 60;
    std::array<unsigned char, kCountOffset + 4> header{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const ssize_t read = ::read(fd, header.data(), header.size());
    ::close(fd);
    if (read != static_cast<ssize_t>(header.size()) || std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) {
        return std::nullopt;
    }
    const uint32_t count = (uint32_t{header[kCountOffset]} << 24) | (uint32_t{header[kCountOffset + 1]} << 16) |
                           (uint32_t{header[kCountOffset + 2]} << 8) | uint32_t{header[kCountOffset + 3]};
    return static_cast<int32_t>(count);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Flushes a file that is about to be renamed into place, so that the name never points at half a file.
void SyncFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

template <class Integer>
Integer Saturate(double value) {
    if (std::isnan(value)) return 0;
    constexpr auto kLow = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr auto kHigh = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= kLow) return std::numeric_limits<Integer>::min();
    if (value >= kHigh) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

template <class Integer>
Integer Saturate(int64_t value) {
    return static_cast<Integer>(
        std::clamp<int64_t>(value, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

struct ToLong {
    int64_t operator()(int32_t value) const { return value; }
    int64_t operator()(int64_t value) const { return value; }
    int64_t operator()(bool value) const { return value ? 1 : 0; }
    int64_t operator()(float value) const { return Saturate<int64_t>(static_cast<double>(value)); }
    int64_t operator()(const std::string& value) const {
        if (const auto integer = Strings::ParseInt64(value)) return *integer;
        if (const auto real = Strings::ParseDouble(value)) return Saturate<int64_t>(*real);
        return 0;
    }
};

struct ToReal {
    double operator()(int32_t value) const { return value; }
    double operator()(int64_t value) const { return static_cast<double>(value); }
    double operator()(bool value) const { return value ? 1 : 0; }
    double operator()(float value) const { return value; }
    double operator()(const std::string& value) const { return Strings::ParseDouble(value).value_or(0); }
};

struct ToBool {
    bool operator()(int32_t value) const { return value != 0; }
    bool operator()(int64_t value) const { return value != 0; }
    bool operator()(bool value) const { return value; }
    bool operator()(float value) const { return value != 0; }
    bool operator()(const std::string& value) const {
        if (TextCase::EqualsIgnoreCase(Strings::Trim(value), "true")) return true;
        if (TextCase::EqualsIgnoreCase(Strings::Trim(value), "false")) return false;
        return ToReal{}(value) != 0;
    }
};

struct ToText {
    std::string operator()(int32_t value) const { return fmt::format("{}", value); }
    std::string operator()(int64_t value) const { return fmt::format("{}", value); }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(float value) const { return fmt::format("{}", value); }
    std::string operator()(const std::string& value) const { return value; }
};

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                       utc.tm_min, utc.tm_sec);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_Code = sqlite3_prepare_v2(db, sql, -1, &m_Statement, nullptr); }
    ~Statement() { sqlite3_finalize(m_Statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Code() const { return m_Code; }
    sqlite3_stmt* Get() const { return m_Statement; }

private:
    sqlite3_stmt* m_Statement = nullptr;
    int m_Code = SQLITE_OK;
};

int Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

Settings::Settings() = default;

Settings::Settings(std::filesystem::path folder) : m_Folder(std::move(folder)) {
    // Past a file size limit the system would end the game at the write that crosses it; with the signal ignored
    // the write fails instead, and the commit is kept in memory and told as on a full disk.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    if (m_Folder.empty()) m_Folder = ".";
    m_SavePath = m_Folder / kFileName;
    if (EnsureOpen(true)) return;
    // Read what the save holds, so that the player keeps their progress in sight and a commit that works later
    // writes this session's changes over the stored values, not over nothing.
    LoadReadOnly();
    m_ToldUnwritable = true;
    m_Notices.push_back(SaveNotice::Unwritable);
}

Settings::~Settings() {
    Close();
}

std::filesystem::path Settings::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / kAppFolderName;
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path homePath = home && *home ? home : "";
    if (homePath.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) homePath = user->pw_dir;
    }
    return homePath / ".local" / "share" / kAppFolderName;
}

const Settings::Entry* Settings::Find(std::string_view key) const {
    const auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : &found->second;
}

std::optional<int32_t> Settings::GetInt(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    if (const auto* real = std::get_if<float>(&entry->value)) return Saturate<int32_t>(static_cast<double>(*real));
    return Saturate<int32_t>(std::visit(ToLong{}, entry->value));
}

std::optional<int64_t> Settings::GetLong(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return std::visit(ToLong{}, entry->value);
}

std::optional<bool> Settings::GetBool(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return std::visit(ToBool{}, entry->value);
}

std::optional<float> Settings::GetFloat(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return static_cast<float>(std::visit(ToReal{}, entry->value));
}

std::optional<std::string> Settings::GetText(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return std::visit(ToText{}, entry->value);
}

bool Settings::ReadText(std::string_view key, std::string& value) const {
    const Entry* entry = Find(key);
    if (!entry) {
        value.clear();
        return false;
    }
    if (const std::string* text = std::get_if<std::string>(&entry->value)) {
        value.assign(*text);
    } else {
        value = std::visit(ToText{}, entry->value);
    }
    return true;
}

std::optional<SettingKind> Settings::KindOf(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return static_cast<SettingKind>(entry->value.index());
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::pair<uint64_t, const std::string*>> ordered;
    ordered.reserve(m_Values.size());
    for (const auto& [key, entry] : m_Values) ordered.emplace_back(entry.order, &key);
    std::ranges::sort(ordered);
    std::vector<std::string> keys;
    keys.reserve(ordered.size());
    for (const auto& [order, key] : ordered) keys.push_back(*key);
    return keys;
}

void Settings::SetInt(std::string_view key, int32_t value) {
    Store(key, value);
}
void Settings::SetLong(std::string_view key, int64_t value) {
    Store(key, value);
}
void Settings::SetBool(std::string_view key, bool value) {
    Store(key, value);
}
void Settings::SetFloat(std::string_view key, float value) {
    Store(key, value);
}
void Settings::SetText(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void Settings::Store(std::string_view key, Value value) {
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        m_Values.emplace(std::string(key), Entry{std::move(value), m_NextOrder++});
    } else if (found->second.value == value) {
        return;
    } else {
        found->second.value = std::move(value);
    }
    m_Pending.emplace(key);
}

bool Settings::Delete(std::string_view key) {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) return false;
    m_Values.erase(found);
    m_Pending.emplace(key);
    return true;
}

bool Settings::Commit() {
    if (IsInMemory()) {
        m_Pending.clear();
        return true;
    }
    if (m_Pending.empty()) return true;
    if (m_Db && !SaveIsStillOpenAtItsPath()) LetGoOfVanishedSave();
    if (!EnsureOpen(false) || !WritePending()) {
        if (!m_ToldUnwritable) m_Notices.push_back(SaveNotice::Unwritable);
        m_ToldUnwritable = true;
        return false;
    }
    m_Pending.clear();
    m_ToldUnwritable = false;
    if (std::exchange(m_Vanished, false)) {
        Log::Warning("[Settings] {} is written anew with all that the game held", SavePath().string());
        m_Notices.push_back(SaveNotice::Rewritten);
    }
    if (m_Failing) {
        m_Failing = false;
        m_LastFailure.clear();
        Log::Info("[Settings] the save is written again");
    }
    return true;
}

bool Settings::Close() {
    if (m_Db && !SaveIsStillOpenAtItsPath()) LetGoOfVanishedSave();
    const bool committed = Commit();
    CloseDb();
    return committed;
}

bool Settings::KeepInPlace(double now) {
    if (IsInMemory() || now < m_NextLook) return !m_Vanished;
    m_NextLook = now + kLookSeconds;
    if (m_Db && !SaveIsStillOpenAtItsPath()) LetGoOfVanishedSave();
    // Until it is written anew, each look tries again; a folder that still cannot be made is told once.
    return m_Vanished ? Commit() : true;
}

void Settings::ReportFailure(std::string_view what) {
    m_Failing = true;
    // A failing disk fails every commit: say so once, and again only when the reason changes.
    if (what == m_LastFailure) return;
    m_LastFailure = what;
    Log::Error("[Settings] {}; the changes stay in memory and are written at the next commit", what);
}

void Settings::MarkAllPending() {
    for (const auto& [key, entry] : m_Values) m_Pending.insert(key);
}

bool Settings::SaveIsStillOpenAtItsPath() const {
    struct stat info{};
    if (::stat(SavePath().c_str(), &info) != 0) return errno != ENOENT && errno != ENOTDIR;
    return FileId{info.st_dev, info.st_ino} == m_OpenFile;
}

void Settings::LetGoOfVanishedSave() {
    Log::Error("[Settings] {} was removed or replaced while the game ran; it is written anew from memory",
               SavePath().string());
    // The journal that the handle knows is the old file's, and closing deletes a journal by its name: keep it, so
    // that closing never deletes the journal of whatever file now has the name.
    int keepJournal = 1;
    sqlite3_file_control(m_Db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepJournal);
    CloseDb();
    // Whatever this session committed went into the removed file: memory holds it all.
    MarkAllPending();
    m_Vanished = true;
}

std::optional<Settings::WriteFailure> Settings::WriteRows() {
    const auto failure = [this](std::string_view step, bool refusalMeansForeign) {
        const int code = sqlite3_extended_errcode(m_Db);
        return WriteFailure{code, fmt::format("cannot {} {}: {}", step, SavePath().string(), sqlite3_errmsg(m_Db)),
                            refusalMeansForeign && IsRefusal(code)};
    };
    if (Execute(m_Db, "BEGIN IMMEDIATE") != SQLITE_OK) return failure("begin writing", false);
    Statement upsert(m_Db, kUpsertRow);
    Statement erase(m_Db, kDeleteRow);
    if (upsert.Code() != SQLITE_OK || erase.Code() != SQLITE_OK) return failure("prepare writing", true);
    // New rows go in in the order their keys were first stored, which is the order a reload gives back.
    std::vector<std::pair<uint64_t, const std::string*>> ordered;
    ordered.reserve(m_Pending.size());
    for (const std::string& key : m_Pending) {
        const Entry* entry = Find(key);
        ordered.emplace_back(entry ? entry->order : 0, &key);
    }
    std::ranges::sort(ordered);
    for (const auto& [order, key] : ordered) {
        const Entry* entry = Find(*key);
        sqlite3_stmt* statement = entry ? upsert.Get() : erase.Get();
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (entry) {
            const std::string_view kind = kKindNames[entry->value.index()];
            sqlite3_bind_text(statement, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
            std::visit(
                [statement]<class T>(const T& value) {
                    if constexpr (std::is_same_v<T, std::string>) {
                        sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
                    } else if constexpr (std::is_same_v<T, float>) {
                        sqlite3_bind_double(statement, 3, value);
                    } else {
                        sqlite3_bind_int64(statement, 3, static_cast<int64_t>(value));
                    }
                },
                entry->value);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return failure("write", true);
    }
    // The count tells a save that is further along from one that is not, without reading either's rows.
    const int32_t count = m_CommitCount == std::numeric_limits<int32_t>::max() ? m_CommitCount : m_CommitCount + 1;
    if (Execute(m_Db, fmt::format("PRAGMA user_version = {}", count).c_str()) != SQLITE_OK) {
        return failure("count a commit in", false);
    }
    if (Execute(m_Db, "COMMIT") != SQLITE_OK) return failure("commit", true);
    m_CommitCount = count;
    return std::nullopt;
}

bool Settings::WritePending() {
    // The statements are finalised when WriteRows returns: a connection closed while one is open is never freed.
    const std::optional<WriteFailure> failure = WriteRows();
    if (!failure) return true;
    if (!sqlite3_get_autocommit(m_Db)) Execute(m_Db, "ROLLBACK");
    CloseDb();
    ReportFailure(failure->reason);
    if (IsDamage(failure->code) || failure->foreign) {
        // Memory holds every value, so a fresh file written from it loses nothing.
        SetAsideDamaged();
        MarkAllPending();
    }
    return false;
}

bool Settings::EnsureFolder() {
    std::error_code error;
    if (!std::filesystem::is_directory(m_Folder, error)) {
        if (!std::filesystem::create_directories(m_Folder, error) && error) {
            ReportFailure(fmt::format("cannot create the save folder {}: {}", m_Folder.string(), error.message()));
            return false;
        }
        ::chmod(m_Folder.c_str(), kOwnerOnlyFolder);
    }
    // A folder that was removed and made anew, by this copy or another, is written only once this copy's lock
    // holds it: one copy of the game per save folder, whatever befalls the folder.
    if (m_Lock && !m_Lock->Retake()) {
        ReportFailure(m_Lock->Error());
        return false;
    }
    return true;
}

bool Settings::EnsureOpen(bool atStart) {
    if (m_Db) return true;
    if (IsInMemory() || !EnsureFolder()) return false;
    if (atStart) return OpenAtStart();

    // Memory already holds every value of this session, which is newer than any copy: a damaged save is set
    // aside, and a new one gets it all.
    const int32_t sessionCount = m_CommitCount;
    const bool existed = Exists(SavePath());
    OpenResult result = TryOpen(false);
    if (result == OpenResult::Damaged) {
        if (!SetAsideDamaged()) return false;
        result = TryOpen(false);
        MarkAllPending();
    }
    if (result != OpenResult::Opened) return false;
    if (!existed || m_CreatedTable) MarkAllPending();
    // A save made anew from memory holds all that the one it replaces held: it goes on with that one's count, or
    // the next start would keep an older copy over it.
    m_CommitCount = std::max(m_CommitCount, sessionCount);
    return true;
}

bool Settings::OpenAtStart() {
    const bool haveCopy = Exists(m_Folder / kGoodCopyName);
    if (haveCopy && !Exists(SavePath())) {
        // What a kill leaves between setting a damaged save aside and putting the copy in its place.
        Log::Error("[Settings] {} is missing beside the copy of the last good start", SavePath().string());
        return SetAsideDamaged() && OpenFromGoodCopy();
    }
    switch (TryOpen(haveCopy)) {
        case OpenResult::Opened:
            if (!m_Salvaged) WriteGoodCopy();
            return true;
        case OpenResult::Unavailable:
            return false;
        case OpenResult::Damaged:
            // A damaged save that could not be moved aside is never overwritten by the copy.
            return SetAsideDamaged() && OpenFromGoodCopy();
    }
    return false;
}

bool Settings::OpenFromGoodCopy() {
    if (RestoreGoodCopy()) {
        const OpenResult result = TryOpen(true);
        if (result == OpenResult::Opened) {
            Log::Warning("[Settings] the save was restored from the copy of the last good start");
            m_Notices.push_back(SaveNotice::Restored);
            return true;
        }
        if (result == OpenResult::Unavailable || !SetAsideDamaged()) return false;
        // Its bytes are kept aside as a damaged save: a copy that cannot be used is not kept for the next start.
        std::error_code error;
        std::filesystem::remove(m_Folder / kGoodCopyName, error);
    }
    if (TryOpen(false) != OpenResult::Opened) return false;
    Log::Warning("[Settings] no good copy of the save could be used; starting a new save");
    m_Notices.push_back(SaveNotice::Restarted);
    return true;
}

Settings::OpenResult Settings::TryOpen(bool expectSave) {
    const std::filesystem::path path = SavePath();
    m_CreatedTable = false;
    m_Salvaged = false;
    // A journal without its save belongs to one set aside: it must never be read into a new file of that name.
    if (!Exists(path) && (Exists(WithSuffix(path, "-wal")) || Exists(WithSuffix(path, "-shm")))) {
        if (!SetAsideDamaged()) return OpenResult::Unavailable;
    }
    // A folder or a pipe in the save's place holds no save; kept aside, it gives way to the good copy like any damage.
    if (std::error_code error; Exists(path) && !std::filesystem::is_regular_file(path, error)) {
        Log::Error("[Settings] {} is not a file", path.string());
        return OpenResult::Damaged;
    }
    // Created here first, so that it is the owner's alone from its first byte.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
    if (fd < 0) {
        ReportFailure(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
        return OpenResult::Unavailable;
    }
    ::fchmod(fd, kOwnerOnlyFile);
    struct stat info{};
    ::fstat(fd, &info);
    ::close(fd);

    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const int code = m_Db ? sqlite3_extended_errcode(m_Db) : SQLITE_CANTOPEN;
        ReportFailure(fmt::format("cannot open {}: {}", path.string(), m_Db ? sqlite3_errmsg(m_Db) : "no memory"));
        CloseDb();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);

    const auto failed = [&](std::string_view step, bool damaged) {
        const int code = sqlite3_extended_errcode(m_Db);
        Log::Error("[Settings] {} {}: {}", step, path.string(), damaged ? "damaged" : sqlite3_errmsg(m_Db));
        damaged = damaged || IsDamage(code);
        CloseDb();
        if (!damaged) ReportFailure(fmt::format("cannot {} {}", step, path.string()));
        return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    bool intact = true;
    {
        Statement check(m_Db, "PRAGMA quick_check");
        if (check.Code() != SQLITE_OK) return failed("check", false);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(check.Get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
            if (!text || std::string_view(text) != "ok") intact = false;
        }
        if (step != SQLITE_DONE) return failed("check", false);
    }
    if (!intact) return failed("check", true);
    const std::optional<Layout> layout = ReadLayout(m_Db);
    if (!layout) return failed("read the tables of", false);
    {
        Statement count(m_Db, "PRAGMA user_version");
        if (count.Code() != SQLITE_OK || sqlite3_step(count.Get()) != SQLITE_ROW) return failed("read", false);
        m_CommitCount = sqlite3_column_int(count.Get(), 0);
    }
    // Where a copy of an earlier start exists, the save has been written before: one that holds nothing lost it.
    if (*layout == Layout::Empty && expectSave) return failed("find the settings in", true);
    if (*layout == Layout::Foreign) return SalvageForeign();
    if (Execute(m_Db, "PRAGMA journal_mode=WAL") != SQLITE_OK) return failed("use a journal for", false);
    if (Execute(m_Db, "PRAGMA synchronous=NORMAL") != SQLITE_OK) return failed("configure", false);
    if (*layout == Layout::Empty) {
        if (Execute(m_Db, fmt::format("{}", kTableSql).c_str()) != SQLITE_OK) {
            return failed("create the table in", false);
        }
        m_CreatedTable = true;
    }
    if (const int code = LoadRows(); code != SQLITE_DONE) {
        // A table that cannot be read as ours is damage too; the file is set aside rather than rewritten.
        return failed("read", IsDamage(code) || code == SQLITE_ERROR);
    }
    m_OpenFile = FileId{info.st_dev, info.st_ino};
    return OpenResult::Opened;
}

// A table of our name laid out otherwise (a trigger on it, a rule, another column, a view) may refuse any write.
// What it holds is read, the file set aside, and a new save written from memory; a table that cannot even be read
// is damage like any other.
Settings::OpenResult Settings::SalvageForeign() {
    const std::filesystem::path path = SavePath();
    const int32_t foreignCount = m_CommitCount;
    const int code = LoadRows();
    CloseDb();
    if (code != SQLITE_DONE) {
        Log::Error("[Settings] the settings in {} are not laid out as ours and cannot be read", path.string());
        return OpenResult::Damaged;
    }
    Log::Error("[Settings] the settings in {} are not laid out as ours; they move into a new save", path.string());
    if (!SetAsideDamaged()) return OpenResult::Unavailable;
    if (TryOpen(false) != OpenResult::Opened) return OpenResult::Unavailable;
    // The new save holds every row of the foreign one: it counts on from there.
    m_CommitCount = std::max(m_CommitCount, foreignCount);
    MarkAllPending();
    if (!WritePending()) return OpenResult::Unavailable;
    m_Pending.clear();
    m_Salvaged = true;
    return OpenResult::Opened;
}

int Settings::LoadRows() {
    Statement select(m_Db, kSelectRows);
    if (select.Code() != SQLITE_OK) return select.Code();
    sqlite3_stmt* row = select.Get();
    // Kept apart until the last row is read: rows of a file that cannot be read to its end are not to be trusted.
    std::vector<std::pair<std::string, Value>> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(row)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        if (!keyText || !kindText) continue;
        const std::string_view key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        // What this session changed is newer than the file: a file opened late fills in only the rest.
        if (m_Pending.contains(key) || m_Values.contains(key)) continue;
        const std::optional<SettingKind> kind = KindFromName(kindText);
        if (!kind) {
            Log::Warning("[Settings] the setting {} has the unknown kind {}; it is left as it is", key, kindText);
            continue;
        }
        Value value;
        switch (*kind) {
            case SettingKind::Int:
                value = Saturate<int32_t>(static_cast<int64_t>(sqlite3_column_int64(row, 2)));
                break;
            case SettingKind::Long:
                value = static_cast<int64_t>(sqlite3_column_int64(row, 2));
                break;
            case SettingKind::Bool:
                value = sqlite3_column_int64(row, 2) != 0;
                break;
            case SettingKind::Float:
                value = static_cast<float>(sqlite3_column_double(row, 2));
                break;
            case SettingKind::Text: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
                break;
            }
        }
        rows.emplace_back(std::string(key), std::move(value));
    }
    if (step != SQLITE_DONE) return step;
    for (auto& [key, value] : rows) m_Values.emplace(std::move(key), Entry{std::move(value), m_NextOrder++});
    return step;
}

void Settings::LoadReadOnly() {
    const std::filesystem::path path = SavePath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    // A journalled save in a folder that cannot be written opens only as unchanging, without its journal.
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    for (const std::string& name : {path.string(), uri}) {
        if (sqlite3_open_v2(name.c_str(), &m_Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            const int code = LoadRows();
            CloseDb();
            if (code == SQLITE_DONE) {
                Log::Info("[Settings] the save is read as it stands: {} settings", m_Values.size());
                return;
            }
        }
        CloseDb();
        // Rows of a file that could not be read to its end are not to be trusted.
        m_Values.clear();
    }
    Log::Error("[Settings] cannot read {} either; the game starts with nothing in it", path.string());
}

bool Settings::SetAsideDamaged() {
    CloseDb();
    const std::filesystem::path path = SavePath();
    const std::filesystem::path journal = WithSuffix(path, "-wal");
    const bool hasSave = Exists(path);
    if (!hasSave && !Exists(journal)) {
        std::error_code error;
        std::filesystem::remove(WithSuffix(path, "-shm"), error);
        return true;
    }
    const std::string stamp = UtcStamp();
    std::filesystem::path aside = m_Folder / fmt::format("{}{}", kDamagedPrefix, stamp);
    for (int n = 1; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = m_Folder / fmt::format("{}{}-{}", kDamagedPrefix, stamp, n);
    }
    std::error_code error;
    // The save goes first: a kill after it leaves a journal without a save, which the next open sets aside too.
    if (hasSave) std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("[Settings] cannot set the damaged save aside as {}: {}", aside.string(), error.message());
        return false;
    }
    // The journal belongs to the damaged file and goes with it; the shared-memory index is rebuilt from scratch.
    if (Exists(journal)) std::filesystem::rename(journal, WithSuffix(aside, "-wal"), error);
    if (error) {
        Log::Error("[Settings] cannot set the journal of the damaged save aside: {}", error.message());
        return false;
    }
    std::filesystem::remove(WithSuffix(path, "-shm"), error);
    if (hasSave) {
        Log::Error("[Settings] the save was damaged and is kept as {}", aside.string());
    } else {
        Log::Error("[Settings] a journal without its save is kept as {}-wal", aside.string());
    }
    return true;
}

bool Settings::RestoreGoodCopy() {
    const std::filesystem::path good = m_Folder / kGoodCopyName;
    const std::filesystem::path restoring = WithSuffix(SavePath(), ".restoring");
    std::error_code error;
    if (!Exists(good)) return false;
    // Copied under another name and renamed into place, so that a kill never leaves half a copy as the save.
    std::filesystem::copy_file(good, restoring, std::filesystem::copy_options::overwrite_existing, error);
    if (!error) {
        ::chmod(restoring.c_str(), kOwnerOnlyFile);
        SyncFile(restoring);
        std::filesystem::rename(restoring, SavePath(), error);
    }
    if (error) {
        Log::Error("[Settings] cannot restore the save from {}: {}", good.string(), error.message());
        std::filesystem::remove(restoring, error);
        return false;
    }
    return true;
}

void Settings::WriteGoodCopy() {
    const std::filesystem::path good = m_Folder / kGoodCopyName;
    // A copy that has counted more commits than the save holds progress that the save lacks.
    if (const std::optional<int32_t> kept = ReadCommitCount(good); kept && *kept > m_CommitCount) {
        Log::Warning("[Settings] the save has counted {} commits and the copy of an earlier start {}: the copy is kept",
                     m_CommitCount, *kept);
        return;
    }
    const std::filesystem::path writing = WithSuffix(good, ".writing");
    std::error_code error;
    std::filesystem::remove(writing, error);
    {
        const int fd = ::open(writing.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnlyFile);
        if (fd >= 0) ::close(fd);
    }
    sqlite3* copy = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(writing.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_Db, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
    }
    sqlite3_close_v2(copy);
    if (copied) std::filesystem::rename(writing, good, error);
    if (!copied || error) {
        Log::Warning("[Settings] cannot keep a good copy of the save as {}", good.string());
        std::filesystem::remove(writing, error);
    }
}

void Settings::CloseDb() {
    if (!m_Db) return;
    // Every statement is finalised where it is made; the deferred close frees the connection even if one is not.
    sqlite3_close_v2(m_Db);
    m_Db = nullptr;
}

}  // namespace engine
