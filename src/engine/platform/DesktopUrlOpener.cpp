/*
 * Checks an address, starts the opener program as a child process and keeps its pid without
 * waiting for it. Children that have exited are collected at the next Open and once more on
 * destruction.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"

extern char** environ;

namespace engine {

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapFinished();
}

bool DesktopUrlOpener::Open(std::string_view url) {
    ReapFinished();
    if (const std::string why = WebAddress::Check(url); !why.empty()) {
        Log::Warning("[Platform] not opening the address: {}", why);
        return false;
    }
    // The argument array needs mutable, null-terminated text, which a string_view does not
    // promise, hence the local copies.
    std::string address(url);
    std::string program = m_Program;
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::Warning("[Platform] cannot start {}: {}", m_Program, std::strerror(error));
        return false;
    }
    m_Children.push_back(child);
    return true;
}

void DesktopUrlOpener::ReapFinished() {
    std::erase_if(m_Children, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, so its pid stays listed for the next round.
        // ECHILD means there is no such child left to wait for.
        return done == child || (done < 0 && errno == ECHILD);
    });
}

}  // namespace engine
