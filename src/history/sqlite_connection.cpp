/*
 * Wraps SQLite's C interface, reached through a function table that must be loaded first, in a
 * connection, prepared statements and a scoped transaction. Open has to succeed before anything is
 * executed. Statements and transactions keep a reference to their connection, so it must outlive
 * them. Failures are stored in the connection as text and code, and the calls themselves report
 * only success or failure.
 */
#include "history/sqlite_connection.h"

#include "history/sqlite_library.h"

namespace vermol::sqlite {

Connection::~Connection() { Close(); }

bool Connection::Open(const std::string& path, int flags) {
  Close();
  // Api() is usable only once the library has loaded, so this comes before every other call.
  if (std::string missing; Load(&missing) == nullptr) return Failed(missing, SQLITE_CANTOPEN);
  // One connection serves one thread: SQLite's own locks around each call are spared.
  const int code = Api().open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails. Its message must be copied before
    // Close, which also releases that handle.
    Failed(db_ != nullptr ? Api().errmsg(db_) : Api().errstr(code), code);
    Close();
    return false;
  }
  Api().extended_result_codes(db_, 1);
  return true;
}

void Connection::Close() {
  if (db_ == nullptr) return;
  // Statements are owned by their users, who are gone by now; v2 waits for any straggler.
  Api().close_v2(db_);
  db_ = nullptr;
}

bool Connection::Execute(std::string_view sql) {
  const std::string text(sql);
  char* message = nullptr;
  const int code = Api().exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  // The message is copied before SQLite's buffer is freed; freeing a null pointer does nothing.
  std::string words = message != nullptr ? message : Api().errstr(code);
  Api().free(message);
  return Failed(words, Api().extended_errcode(db_));
}

// The result is nullopt both for a failure and for a query without rows; only the failure records
// an error. A NULL value reads as 0.
std::optional<std::int64_t> Connection::QueryInteger(std::string_view sql) {
  Statement statement(*this, sql);
  if (!statement.Ok() || !statement.Step()) return std::nullopt;
  return statement.Integer(0);
}

bool Connection::Failed() {
  const int code = db_ != nullptr ? Api().extended_errcode(db_) : SQLITE_ERROR;
  return Failed(db_ != nullptr ? Api().errmsg(db_) : "no database", code);
}

bool Connection::Failed(std::string text, int code) {
  errorCode_ = code;
  error_ = std::move(text);
  if (Load() == nullptr) return false;  // the loader's words say it all
  // The general name of the code is added when it tells something new: "UNIQUE constraint failed:
  // t.a" gains " (constraint failed)", while a text equal to the name stays as it is.
  if (const char* name = Api().errstr(code); name != nullptr && error_ != name && code != SQLITE_ERROR)
    error_ += std::string(" (") + name + ")";
  return false;
}

// On a closed connection or a failed prepare the statement stays null, and Step then reports the
// failure. The length is passed, so the text needs no terminating zero.
Statement::Statement(Connection& connection, std::string_view sql) : connection_(connection) {
  if (!connection.IsOpen()) return;
  if (Api().prepare_v3(connection.Handle(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt_, nullptr) != SQLITE_OK) {
    connection_.Failed();
    Api().finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::~Statement() {
  if (stmt_ != nullptr) Api().finalize(stmt_);
}

// Parameter indexes count from 1, while the columns read after Step count from 0.
Statement& Statement::Bind(int index, std::int64_t value) {
  Api().bind_int64(stmt_, index, value);
  return *this;
}
Statement& Statement::Bind(int index, double value) {
  Api().bind_double(stmt_, index, value);
  return *this;
}
Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's view may end right after
  // the call.
  Api().bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}
Statement& Statement::BindNull(int index) {
  Api().bind_null(stmt_, index);
  return *this;
}

// False means either the end of the rows or an error; failed_ tells them apart, so a loop over
// rows must check it afterwards.
bool Statement::Step() {
  if (stmt_ == nullptr) {
    failed_ = true;
    return false;
  }
  const int code = Api().step(stmt_);
  if (code == SQLITE_ROW) return true;
  failed_ = code != SQLITE_DONE;
  if (failed_) connection_.Failed();
  return false;
}

bool Statement::Run() {
  Step();
  // The outcome is saved first because Reset clears failed_.
  const bool ok = !failed_;
  Reset();
  return ok;
}

void Statement::Reset() {
  if (stmt_ == nullptr) return;
  Api().reset(stmt_);
  // Resetting alone keeps the bound values, and the next run would silently reuse any that were
  // not bound again.
  Api().clear_bindings(stmt_);
  failed_ = false;
}

std::int64_t Statement::Integer(int column) const { return Api().column_int64(stmt_, column); }
double Statement::Real(int column) const { return Api().column_double(stmt_, column); }
std::string Statement::Text(int column) const {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // length. A NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(Api().column_text(stmt_, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(Api().column_bytes(stmt_, column)))
                         : std::string();
}
// The view points into SQLite's own memory and ends with the next Step, Reset or destruction of
// the statement; Text gives a copy that lasts.
std::string_view Statement::TextView(int column) const {
  const auto* text = reinterpret_cast<const char*>(Api().column_text(stmt_, column));
  return text != nullptr ? std::string_view(text, static_cast<std::size_t>(Api().column_bytes(stmt_, column)))
                         : std::string_view();
}
bool Statement::IsNull(int column) const { return Api().column_type(stmt_, column) == SQLITE_NULL; }

Transaction::Transaction(Connection& connection) : connection_(connection) {
  // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
  // through the changes. If it fails, Commit returns false and the destructor does nothing.
  begun_ = connection_.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!begun_ || done_) return;
  // After some failures (a full disk among them) SQLite has rolled back already.
  if (Api().get_autocommit(connection_.Handle()) == 0) {
    const std::string kept = connection_.Error();
    const int code = connection_.ErrorCode();
    connection_.Execute("ROLLBACK");
    connection_.Failed(kept, code);
  }
}

bool Transaction::Commit() {
  if (!begun_) return false;
  // A failed COMMIT leaves done_ false, so the destructor still rolls back whatever is open.
  done_ = connection_.Execute("COMMIT");
  return done_;
}

}  // namespace vermol::sqlite
