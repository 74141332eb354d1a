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

namespace {}  // namespace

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
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile);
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
