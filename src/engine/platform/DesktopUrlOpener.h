#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/UrlOpener.h"

namespace engine {

/// Opens addresses with the desktop's opener program, started directly with the address as its one argument: no
/// shell ever reads the address.
class DesktopUrlOpener : public UrlOpener {
public:
    static constexpr const char* kProgram = "xdg-open";

    /// `program` is looked up on the PATH when it holds no slash.
    explicit DesktopUrlOpener(std::string program = kProgram) : m_Program(std::move(program)) {}
    ~DesktopUrlOpener() override;

    bool Open(std::string_view url) override;

private:
    void ReapFinished();

    std::string m_Program;
    std::vector<pid_t> m_Children;  // waited for, so that none lingers as a zombie
};

}  // namespace engine
