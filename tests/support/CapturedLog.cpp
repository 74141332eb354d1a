#include "support/CapturedLog.h"

#include <algorithm>

CapturedLog::CapturedLog(engine::Logger& logger)
    : m_Logger(logger),
      m_Id(logger.AddListener([this](const engine::LogEntry& entry) { m_Entries.push_back(entry); })) {}

CapturedLog::~CapturedLog() {
    m_Logger.RemoveListener(m_Id);
}

bool CapturedLog::Contains(engine::LogLevel level, std::string_view part) const {
    return std::ranges::any_of(m_Entries, [&](const engine::LogEntry& entry) {
        return entry.level == level && entry.text.find(part) != std::string::npos;
    });
}

int CapturedLog::Count(engine::LogLevel level) const {
    return static_cast<int>(
        std::ranges::count_if(m_Entries, [level](const engine::LogEntry& entry) { return entry.level == level; }));
}
