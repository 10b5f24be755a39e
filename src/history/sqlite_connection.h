#pragma once
// A thin owner of SQLite's C handles: a connection, its prepared statements and a transaction that
// rolls back unless committed. No exceptions: each call says whether it worked, and the
// connection keeps SQLite's own words for the last failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vermol::sqlite {

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // flags: SQLITE_OPEN_*; false (with Error()) when SQLite could not open the file.
  bool Open(const std::string& path, int flags);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }

  // Runs statements that give no rows (several, separated by ';').
  bool Execute(std::string_view sql);
  // The first column of the first row of a one-row query, as an integer.
  std::optional<std::int64_t> QueryInteger(std::string_view sql);

  // SQLite's words for the last failure (its message, with the extended code's name).
  const std::string& Error() const { return error_; }
  int ErrorCode() const { return errorCode_; }
  // Keeps the connection's current failure as the last one; returns false for use in returns.
  bool Failed();
  bool Failed(std::string text, int code);

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
  int errorCode_ = 0;
};

class Statement {
 public:
  // Prepared once, kept for the connection's life; invalid (Ok() false) when preparing failed.
  Statement(Connection& connection, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  // Bindings are 1-based, as in SQL.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindNull(int index);
  // true with a row to read; false at the end or on a failure (then Failed() tells).
  bool Step();
  // Runs a statement that gives no row; false on failure.
  bool Run();
  bool FailedStep() const { return failed_; }
  // Ready for new bindings.
  void Reset();

  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  // Valid until the next Step or Reset.
  std::string_view TextView(int column) const;
  bool IsNull(int column) const;

 private:
  Connection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

// BEGIN IMMEDIATE at once (so that a writer waits for the busy timeout here rather than failing
// half-way), ROLLBACK when left uncommitted.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool Begun() const { return begun_; }
  bool Commit();

 private:
  Connection& connection_;
  bool begun_ = false;
  bool done_ = false;
};

}  // namespace vermol::sqlite
