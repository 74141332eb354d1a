#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Keeps a second copy of the game off the same save folder: an advisory lock on the folder itself, held while
/// this object lives, so that no file in it can be deleted to free it. A copy that cannot take it reads `Error()`,
/// prints it and exits.
class InstanceLock {
public:
    /// Takes the lock on `folder`, creating it (owner-only) when missing. Never waits.
    explicit InstanceLock(std::filesystem::path folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool IsHeld() const { return m_Fd >= 0; }
    /// Whether the lock failed because another copy holds it (and not because the folder is unusable).
    bool IsHeldElsewhere() const { return m_HeldElsewhere; }
    /// One line that says why the lock is not held; empty when it is.
    const std::string& Error() const { return m_Error; }

    /// Whether the folder now at the path is the one locked: false once it was removed, or removed and made anew.
    bool HoldsFolder() const;
    /// Locks the folder now at the path in place of the one held, which is gone. False, with `Error()` saying why,
    /// when there is none or another copy of the game holds it; the old lock is kept then.
    bool Retake();

private:
    bool Take();

    std::filesystem::path m_Folder;
    int m_Fd = -1;
    bool m_HeldElsewhere = false;
    std::string m_Error;
};

}  // namespace engine
