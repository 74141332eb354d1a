/*
 * Guards a folder with a non-blocking flock on the folder's own descriptor, which stays open while
 * the lock is held. The constructor and Retake both lock through Take, which leaves the reason for
 * a failure in m_Error.
 */
#include "engine/settings/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/platform/FileModes.h"

namespace engine {

InstanceLock::InstanceLock(std::filesystem::path folder) : m_Folder(std::move(folder)) {
    std::error_code error;
    if (!std::filesystem::is_directory(m_Folder, error)) {
        // False without an error means the folder already exists by now, which is fine.
        if (!std::filesystem::create_directories(m_Folder, error) && error) {
            m_Error = fmt::format("Cannot create the save folder {}: {}", m_Folder.string(), error.message());
            return;
        }
        ::chmod(m_Folder.c_str(), kOwnerOnlyFolder);
    }
    Take();
}

InstanceLock::~InstanceLock() {
    if (m_Fd >= 0) ::close(m_Fd);
}

bool InstanceLock::Take() {
    // A folder opens for reading even when it cannot be written to, so a read-only save folder is locked too.
    // Close-on-exec, so that a program that the game starts does not keep the lock after it quits.
    const int fd = ::open(m_Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_Error = fmt::format("Cannot open the save folder {}: {}", m_Folder.string(), std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int reason = errno;
        ::close(fd);
        m_HeldElsewhere = reason == EWOULDBLOCK;
        m_Error = m_HeldElsewhere
                      ? fmt::format("Rumble Run is already running with the save folder {}", m_Folder.string())
                      : fmt::format("Cannot lock the save folder {}: {}", m_Folder.string(), std::strerror(reason));
        return false;
    }
    // Closing drops the former folder's lock, so it waits until the new one is locked.
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = fd;
    m_HeldElsewhere = false;
    m_Error.clear();
    return true;
}

bool InstanceLock::HoldsFolder() const {
    if (m_Fd < 0) return false;
    struct stat held{};
    struct stat current{};
    if (::fstat(m_Fd, &held) != 0 || ::stat(m_Folder.c_str(), &current) != 0) return false;
    // The open descriptor keeps the old inode from being reused by a new folder.
    return held.st_dev == current.st_dev && held.st_ino == current.st_ino;
}

bool InstanceLock::Retake() {
    // Checked first because a second open of the same folder would collide with this object's own
    // flock and be reported as held elsewhere.
    if (HoldsFolder()) return true;
    return Take();
}

}  // namespace engine
