#include "support/CraftedSave.h"

#include <sqlite3.h>

namespace test {

std::string CraftedSave::Run(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string message;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        message = db ? sqlite3_errmsg(db) : "cannot open";
    } else {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) message = error ? error : "failed";
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return message;
}

std::optional<std::string> CraftedSave::Query(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::optional<std::string> CraftedSave::Value(const std::filesystem::path& path, const std::string& key) {
    char* sql = sqlite3_mprintf("SELECT value FROM settings WHERE key = %Q", key.c_str());
    std::optional<std::string> value = Query(path, sql);
    sqlite3_free(sql);
    return value;
}

int64_t CraftedSave::SqliteMemoryUsed() {
    return sqlite3_memory_used();
}

}  // namespace test
