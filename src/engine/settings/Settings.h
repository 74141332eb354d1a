#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/settings/InstanceLock.h"

struct sqlite3;

namespace engine {

/// The kind under which a setting is stored.
enum class SettingKind { Int, Long, Bool, Float, Text };

/// What the player is to be told about their save. `Restored`: it was damaged, is kept aside, and the copy of the
/// last good start took its place. `Restarted`: it was damaged, is kept aside, and no copy could be used, so a new
/// save began. `Unwritable`: it cannot be written (a full disk, a read-only folder, a folder that was removed and
/// cannot be made again); the changes wait in memory. `Rewritten`: it was removed while the game ran, and all that
/// memory holds was written anew.
enum class SaveNotice { Restored, Restarted, Unwritable, Rewritten };

/// Stored key-value settings: every value lives in memory, and `Commit` writes what changed to save.db in one
/// transaction. A read of another kind than the stored one converts the value and still counts as found.
/// A save that cannot be written is tried again at the next commit, its values read as they stand meanwhile; a
/// damaged one is set aside and replaced by the copy from the last clean start. So is a save that is missing, empty
/// or not laid out as ours while that copy exists. Every commit counts itself in the file's header, and the copy is
/// replaced only by a save that opened cleanly and has counted at least as many. Main thread only.
class Settings {
public:
    static constexpr std::string_view kFileName = "save.db";
    /// The copy made at each start that opened cleanly.
    static constexpr std::string_view kGoodCopyName = "save.db.good";
    /// A damaged save is renamed to this, followed by the time ("save.db.damaged-20270105-120000").
    static constexpr std::string_view kDamagedPrefix = "save.db.damaged-";

    /// Settings in memory only: commits succeed and write nothing.
    Settings();
    /// Opens save.db in `folder`, creating both (owner-only) when missing. A folder that cannot be used leaves the
    /// settings in memory, logged, and the next commit tries again.
    explicit Settings(std::filesystem::path folder);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// $XDG_DATA_HOME/rumblerun, or ~/.local/share/rumblerun.
    static std::filesystem::path DefaultFolder();

    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<int64_t> GetLong(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetText(std::string_view key) const;
    /// Reads the text under `key` into `value`, reusing its storage, so a read into a string of enough capacity
    /// allocates nothing. Leaves `value` empty and returns false when there is no such key.
    bool ReadText(std::string_view key, std::string& value) const;
    /// The kind stored under `key`, if any.
    std::optional<SettingKind> KindOf(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetLong(std::string_view key, int64_t value);
    void SetBool(std::string_view key, bool value);
    void SetFloat(std::string_view key, float value);
    void SetText(std::string_view key, std::string_view value);
    /// Returns false when there was no such key.
    bool Delete(std::string_view key);
    bool Has(std::string_view key) const;
    /// Every key, in the order in which it was first stored.
    std::vector<std::string> Keys() const;

    /// Keeps this copy's lock on the folder, so that a folder removed and made anew, by this copy or another, is
    /// written only once the lock holds it.
    void KeepLock(std::unique_ptr<InstanceLock> lock) { m_Lock = std::move(lock); }

    /// Whether anything changed since the last successful commit.
    bool IsDirty() const { return !m_Pending.empty(); }
    /// Writes every pending change, or nothing. On failure it logs, keeps the changes pending and the old save.
    bool Commit();
    /// Commits and closes the file; later commits open it again. A save removed while open is written anew even
    /// when nothing changed since the last commit: memory holds all of it.
    bool Close();
    /// Writes a save that was removed or replaced while open anew from memory, as soon as its folder can be made
    /// again, without waiting for a change to commit. Called every frame with the time in seconds, it looks once
    /// every `kLookSeconds`; a look at a save in place costs one look at its path.
    bool KeepInPlace(double now);
    static constexpr double kLookSeconds = 1;

    /// What befell the save since the last call, oldest first, each once: a damaged save at the start, and each
    /// time commits begin to fail.
    std::vector<SaveNotice> TakeNotices() { return std::exchange(m_Notices, {}); }

    /// Whether save.db is open (false in memory mode and while the folder cannot be used).
    bool IsOpen() const { return m_Db != nullptr; }
    bool IsInMemory() const { return m_Folder.empty(); }
    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    using Value = std::variant<int32_t, int64_t, bool, float, std::string>;
    struct Entry {
        Value value;
        uint64_t order = 0;  // first stored; keeps `Keys` in insertion order
    };
    enum class OpenResult { Opened, Damaged, Unavailable };
    struct FileId {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const FileId&) const = default;
    };

    void Store(std::string_view key, Value value);
    const Entry* Find(std::string_view key) const;

    bool EnsureOpen(bool atStart);
    bool EnsureFolder();
    bool OpenAtStart();
    bool OpenFromGoodCopy();
    OpenResult TryOpen(bool expectSave);
    OpenResult SalvageForeign();
    bool SaveIsStillOpenAtItsPath() const;
    void LetGoOfVanishedSave();
    void MarkAllPending();
    int LoadRows();
    void LoadReadOnly();
    void ReportFailure(std::string_view what);
    bool SetAsideDamaged();
    bool RestoreGoodCopy();
    void WriteGoodCopy();
    struct WriteFailure {
        int code;
        std::string reason;
        bool foreign;  // refused in a way that only a table laid out by someone else refuses
    };
    bool WritePending();
    std::optional<WriteFailure> WriteRows();
    void CloseDb();
    const std::filesystem::path& SavePath() const { return m_SavePath; }

    std::filesystem::path m_Folder;
    std::filesystem::path m_SavePath{kFileName};  // in the folder, kept: the running game looks at it every second
    std::unique_ptr<InstanceLock> m_Lock;
    sqlite3* m_Db = nullptr;
    FileId m_OpenFile;            // of save.db while open, to notice it being removed or replaced
    int32_t m_CommitCount = 0;    // commits the open save has counted in its header
    bool m_CreatedTable = false;  // the last open found no table and made one
    bool m_Salvaged = false;      // the last open moved the rows of a foreign table into a new save
    std::map<std::string, Entry, std::less<>> m_Values;
    std::set<std::string, std::less<>> m_Pending;  // keys written or deleted since the last commit
    uint64_t m_NextOrder = 0;
    bool m_Failing = false;         // the last commit or open failed
    std::string m_LastFailure;      // what was logged for it
    bool m_ToldUnwritable = false;  // since the last commit that wrote
    bool m_Vanished = false;        // the save was removed while open and has not been written anew yet
    double m_NextLook = 0;          // when `KeepInPlace` looks again
    std::vector<SaveNotice> m_Notices;
};

}  // namespace engine
