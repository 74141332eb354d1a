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

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        if (!std::filesystem::create_directories(folder, error) && error) {
            m_Error = fmt::format("Cannot create the save folder {}: {}", folder.string(), error.message());
            return;
        }
        ::chmod(folder.c_str(), kOwnerOnlyFolder);
    }
    const std::filesystem::path path = folder / kFileName;
    // Close-on-exec, so that a program that the game starts does not keep the lock after it quits.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
    // A folder that cannot be written to: the lock of an earlier start can still be taken for reading. Without one,
    // no copy of the game can change the save, so none needs keeping off it: the game plays on in memory.
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            m_Unlockable = true;
            return;
        }
    }
    if (fd < 0) {
        m_Error = fmt::format("Cannot open {}: {}", path.string(), std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        m_HeldElsewhere = reason == EWOULDBLOCK;
        m_Error = m_HeldElsewhere
                      ? fmt::format("Rumble Run is already running with the save folder {}", folder.string())
                      : fmt::format("Cannot lock {}: {}", path.string(), std::strerror(reason));
        return;
    }
    m_Fd = fd;
}

InstanceLock::~InstanceLock() {
    if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace engine
