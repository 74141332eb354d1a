#pragma once
#include <string_view>
#include <vector>

#include "engine/log/Logger.h"

/// Keeps every line that a logger raises while it lives, for assertions.
class CapturedLog {
public:
    explicit CapturedLog(engine::Logger& logger);
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    /// Whether a line of `level` holds `part`.
    bool Contains(engine::LogLevel level, std::string_view part) const;
    /// The number of lines of `level`.
    int Count(engine::LogLevel level) const;
    const std::vector<engine::LogEntry>& Entries() const { return m_Entries; }
    void Clear() { m_Entries.clear(); }

private:
    engine::Logger& m_Logger;
    engine::Logger::ListenerId m_Id;
    std::vector<engine::LogEntry> m_Entries;
};
