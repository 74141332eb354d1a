#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Keeps a second copy of the game off the same save folder: an advisory lock on a file in it, held while this
/// object lives. A copy that cannot take it reads `Error()`, prints it and exits.
class InstanceLock {
public:
    static constexpr std::string_view kFileName = "instance.lock";

    /// Takes the lock in `folder`, creating the folder (owner-only) when missing. Never waits.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Held, or not needed: a read-only folder that holds no lock file, which no copy of the game can write to.
    bool IsHeld() const { return m_Fd >= 0 || m_Unlockable; }
    /// Whether the lock failed because another copy holds it (and not because the folder is unusable).
    bool IsHeldElsewhere() const { return m_HeldElsewhere; }
    /// One line that says why the lock is not held; empty when it is.
    const std::string& Error() const { return m_Error; }

private:
    int m_Fd = -1;
    bool m_HeldElsewhere = false;
    bool m_Unlockable = false;
    std::string m_Error;
};

}  // namespace engine
