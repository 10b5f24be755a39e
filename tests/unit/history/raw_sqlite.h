#pragma once
// The file as another program sees it, through SQLite alone: to lay fixtures the store must
// refuse, and to look at what it wrote.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace vermol::test {

inline bool RawExecute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// The first column of the first row, as text; nothing when the query fails.
inline std::optional<std::string> RawText(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::optional<std::string> result;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

}  // namespace vermol::test
