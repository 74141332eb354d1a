/*
 * Reads facts about the machine and the process from /proc, /sys, sysconf, uname, the environment
 * and the list of network interfaces. The functions share no state and read their source afresh at
 * each call. A source that cannot be read gives 0, an empty text or NotReachable instead of an
 * error. Gather combines the facts about the machine; the two resident memory figures are left out
 * of it and are asked for separately.
 */
#include "engine/platform/SystemFacts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <thread>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr double kBytesPerMiB = 1024.0 * 1024.0;

// A file that cannot be opened leaves the line empty, so a machine without these entries gets an
// empty name.
std::string ReadFirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

double SystemFacts::ResidentMiB() {
    // statm gives sizes in pages: total, then resident.
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    if (!(statm >> total >> resident)) return 0;
    // With pages of 4096 bytes, 25600 resident pages make 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kBytesPerMiB;
}

double SystemFacts::PeakResidentMiB() {
    // status names its lines: "VmHWM:    123456 kB" is the high-water mark of the resident set.
    std::ifstream status("/proc/self/status");
    std::string key;
    // Each round reads the first word of a line and skips the rest, so the key is compared only at
    // line starts. A value of 123456 kB gives 120.5625 MiB.
    while (status >> key) {
        if (key == "VmHWM:") {
            double kibibytes = 0;
            return status >> kibibytes ? kibibytes / 1024.0 : 0;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

int SystemFacts::MemoryMiB() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a value it cannot tell, and a product with that would be meaningless.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied as doubles, so that the byte count cannot overflow a 32-bit long; the cast drops
    // the fraction. 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<double>(pages) * static_cast<double>(pageSize) / kBytesPerMiB);
}

int SystemFacts::ProcessorCount() {
    // The standard library may answer 0 when the count is unknown, and that is passed on.
    return static_cast<int>(std::thread::hardware_concurrency());
}

std::string SystemFacts::ProcessorType() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        // The first match is enough, since the file repeats the line for each logical processor.
        // Where no line starts this way, the result is empty.
        if (!line.starts_with("model name")) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        const size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

std::string SystemFacts::OperatingSystem() {
    utsname names{};
    if (::uname(&names) != 0) return {};
    return fmt::format("{} {}", names.sysname, names.release);
}

std::string SystemFacts::Model() {
    return ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
}

std::string SystemFacts::BoardName() {
    return ReadFirstLine("/sys/devices/virtual/dmi/id/board_name");
}

std::string SystemFacts::LanguageCode() {
    const char* lcAll = std::getenv("LC_ALL");
    const char* lang = std::getenv("LANG");
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    return LanguageCodeFrom(lcAll ? lcAll : "", lang ? lang : "");
}

std::string SystemFacts::LanguageCodeFrom(std::string_view lcAll, std::string_view lang) {
    // An LC_ALL that is set but empty counts as unset, so LANG decides.
    std::string_view locale = lcAll.empty() ? lang : lcAll;
    // "pt_BR.UTF-8" and "de_DE@euro": the code set and the modifier are not part of the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Compared after the cut, so "C.UTF-8" gives an empty code as well.
    if (locale == "C" || locale == "POSIX") return {};
    return std::string(locale);
}

Reachability SystemFacts::Internet() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return Reachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* item = interfaces; item && !reachable; item = item->ifa_next) {
        const bool up = (item->ifa_flags & IFF_UP) && (item->ifa_flags & IFF_RUNNING);
        const bool loopback = item->ifa_flags & IFF_LOOPBACK;
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        const bool addressed =
            item->ifa_addr && (item->ifa_addr->sa_family == AF_INET || item->ifa_addr->sa_family == AF_INET6);
        reachable = up && !loopback && addressed;
    }
    ::freeifaddrs(interfaces);
    // The kind of link is not examined: a connection through a carrier is reported as ViaLocalArea
    // too.
    return reachable ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

DeviceFacts SystemFacts::Gather() {
    DeviceFacts facts;
    facts.platform = "Linux";
    facts.model = Model();
    facts.operatingSystem = OperatingSystem();
    facts.boardName = BoardName();
    facts.processorType = ProcessorType();
    facts.processorCount = ProcessorCount();
    facts.memoryMiB = MemoryMiB();
    facts.languageCode = LanguageCode();
    facts.internet = Internet();
    return facts;
}

}  // namespace engine
