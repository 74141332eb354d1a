#pragma once
#include <string>
#include <string_view>

#include "engine/platform/DeviceFacts.h"

namespace engine {

/// What the operating system tells about this machine and this process.
class SystemFacts {
public:
    /// The resident memory of this process in MiB; 0 when it cannot be read.
    static double ResidentMiB();
    /// The most that the process has held in memory at once, in MiB; 0 where the system does not tell.
    static double PeakResidentMiB();
    static int MemoryMiB();
    static int ProcessorCount();
    static std::string ProcessorType();
    static std::string OperatingSystem();
    static std::string Model();
    static std::string BoardName();
    /// The language of the user's locale, from LC_ALL or else LANG: "pt_BR" for "pt_BR.UTF-8".
    static std::string LanguageCode();
    /// The same from given values; "C", "POSIX" and empty give "".
    static std::string LanguageCodeFrom(std::string_view lcAll, std::string_view lang);
    /// Whether any network interface other than the loopback is up with an address.
    static Reachability Internet();
    /// All of the above in one record; the screen, graphics, version and build type are left for others to fill.
    static DeviceFacts Gather();
};

}  // namespace engine
