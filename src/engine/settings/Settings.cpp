#include "engine/settings/Settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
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

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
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
    if (m_Folder.empty()) m_Folder = ".";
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
    if (!EnsureOpen(false) || !WritePending()) {
        if (!m_ToldUnwritable) m_Notices.push_back(SaveNotice::Unwritable);
        m_ToldUnwritable = true;
        return false;
    }
    m_Pending.clear();
    m_ToldUnwritable = false;
    if (m_Failing) {
        m_Failing = false;
        m_LastFailure.clear();
        Log::Info("[Settings] the save is written again");
    }
    return true;
}

bool Settings::Close() {
    const bool committed = Commit();
    CloseDb();
    return committed;
}

void Settings::ReportFailure(std::string_view what) {
    m_Failing = true;
    // A failing disk fails every commit: say so once, and again only when the reason changes.
    if (what == m_LastFailure) return;
    m_LastFailure = what;
    Log::Error("[Settings] {}; the changes stay in memory and are written at the next commit", what);
}

bool Settings::WritePending() {
    const auto fail = [this](std::string_view step) {
        const int code = sqlite3_extended_errcode(m_Db);
        const std::string reason = fmt::format("cannot {} {}: {}", step, SavePath().string(), sqlite3_errmsg(m_Db));
        if (!sqlite3_get_autocommit(m_Db)) Execute(m_Db, "ROLLBACK");
        const bool damaged = IsDamage(code);
        CloseDb();
        ReportFailure(reason);
        if (damaged) {
            // Memory holds every value, so a fresh file written from it loses nothing.
            SetAsideDamaged();
            for (const auto& [key, entry] : m_Values) m_Pending.insert(key);
        }
        return false;
    };
    if (Execute(m_Db, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("begin writing");
    {
        Statement upsert(m_Db, kUpsertRow);
        Statement erase(m_Db, kDeleteRow);
        if (upsert.Code() != SQLITE_OK || erase.Code() != SQLITE_OK) return fail("prepare writing");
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
                            sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()),
                                              SQLITE_STATIC);
                        } else if constexpr (std::is_same_v<T, float>) {
                            sqlite3_bind_double(statement, 3, value);
                        } else {
                            sqlite3_bind_int64(statement, 3, static_cast<int64_t>(value));
                        }
                    },
                    entry->value);
            }
            if (sqlite3_step(statement) != SQLITE_DONE) return fail("write");
        }
    }
    if (Execute(m_Db, "COMMIT") != SQLITE_OK) return fail("commit");
    return true;
}

std::filesystem::path Settings::SavePath() const {
    return m_Folder / kFileName;
}

bool Settings::EnsureOpen(bool atStart) {
    if (m_Db) return true;
    if (IsInMemory()) return false;

    std::error_code error;
    if (!std::filesystem::is_directory(m_Folder, error)) {
        if (!std::filesystem::create_directories(m_Folder, error) && error) {
            ReportFailure(fmt::format("cannot create the save folder {}: {}", m_Folder.string(), error.message()));
            return false;
        }
        ::chmod(m_Folder.c_str(), kOwnerOnlyFolder);
    }

    OpenResult result = TryOpen();
    if (result == OpenResult::Opened) {
        if (atStart) WriteGoodCopy();
        return true;
    }
    if (result == OpenResult::Damaged && !atStart) {
        // Memory already holds every value of this session, which is newer than any copy: write it all afresh.
        SetAsideDamaged();
        for (const auto& [key, entry] : m_Values) m_Pending.insert(key);
        result = TryOpen();
        return result == OpenResult::Opened;
    }
    if (result == OpenResult::Damaged) {
        // A damaged save that could not be moved aside is never overwritten by the copy.
        if (SetAsideDamaged() && RestoreGoodCopy()) {
            result = TryOpen();
            if (result == OpenResult::Opened) {
                Log::Warning("[Settings] the save was restored from the copy of the last good start");
                m_Notices.push_back(SaveNotice::Restored);
                return true;
            }
            if (result == OpenResult::Damaged) SetAsideDamaged();
        }
        if (result == OpenResult::Damaged) {
            result = TryOpen();
            if (result == OpenResult::Opened) {
                Log::Warning("[Settings] no good copy of the save could be used; starting a new save");
                m_Notices.push_back(SaveNotice::Restarted);
                return true;
            }
        }
    }
    return false;
}

Settings::OpenResult Settings::TryOpen() {
    const std::filesystem::path path = SavePath();
    // Created here first, so that it is the owner's alone from its first byte.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
    if (fd < 0) {
        ReportFailure(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
        return OpenResult::Unavailable;
    }
    ::fchmod(fd, kOwnerOnlyFile);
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
    if (Execute(m_Db, "PRAGMA journal_mode=WAL") != SQLITE_OK) return failed("use a journal for", false);
    if (Execute(m_Db, "PRAGMA synchronous=NORMAL") != SQLITE_OK) return failed("configure", false);
    if (Execute(m_Db, kCreateTable) != SQLITE_OK) return failed("create the table in", false);
    if (const int code = LoadRows(); code != SQLITE_DONE) {
        // A table that cannot be read as ours is damage too; the file is set aside rather than rewritten.
        return failed("read", IsDamage(code) || code == SQLITE_ERROR);
    }
    return OpenResult::Opened;
}

int Settings::LoadRows() {
    Statement select(m_Db, kSelectRows);
    if (select.Code() != SQLITE_OK) return select.Code();
    sqlite3_stmt* row = select.Get();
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
        m_Values.emplace(std::string(key), Entry{std::move(value), m_NextOrder++});
    }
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
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    const std::string stamp = UtcStamp();
    std::filesystem::path aside = m_Folder / fmt::format("{}{}", kDamagedPrefix, stamp);
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = m_Folder / fmt::format("{}{}-{}", kDamagedPrefix, stamp, n);
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("[Settings] cannot set the damaged save aside as {}: {}", aside.string(), error.message());
        return false;
    }
    // The journal belongs to the damaged file and goes with it; the shared-memory index is rebuilt from scratch.
    std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(aside, "-wal"), error);
    std::filesystem::remove(WithSuffix(path, "-shm"), error);
    Log::Error("[Settings] the save was damaged and is kept as {}", aside.string());
    return true;
}

bool Settings::RestoreGoodCopy() {
    const std::filesystem::path good = m_Folder / kGoodCopyName;
    const std::filesystem::path restoring = WithSuffix(SavePath(), ".restoring");
    std::error_code error;
    if (!std::filesystem::exists(good, error)) return false;
    std::filesystem::copy_file(good, restoring, std::filesystem::copy_options::overwrite_existing, error);
    if (!error) {
        ::chmod(restoring.c_str(), kOwnerOnlyFile);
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
    sqlite3_close(copy);
    if (copied) std::filesystem::rename(writing, good, error);
    if (!copied || error) {
        Log::Warning("[Settings] cannot keep a good copy of the save as {}", good.string());
        std::filesystem::remove(writing, error);
    }
}

void Settings::CloseDb() {
    if (!m_Db) return;
    sqlite3_close(m_Db);
    m_Db = nullptr;
}

}  // namespace engine
