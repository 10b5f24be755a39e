#pragma once
// SQLite, loaded on first use rather than by the dynamic loader at every start: binding the
// library's symbols costs about a million instructions, more than the whole of a tool command that
// never opens the history, and the program's first screen would wait for it too.
#include <sqlite3.h>

#include <string>

namespace vermol::sqlite {

#define VERMOL_SQLITE_FUNCTIONS(X)                                                                        \
  X(open_v2) X(close_v2) X(extended_result_codes) X(exec) X(free) X(errmsg) X(errstr) X(extended_errcode) \
  X(prepare_v3) X(finalize) X(reset) X(clear_bindings) X(step) X(bind_int64) X(bind_double) X(bind_text)  \
  X(bind_null) X(column_type) X(column_int64) X(column_double) X(column_text) X(column_bytes)              \
  X(last_insert_rowid) X(changes) X(busy_timeout) X(get_autocommit)

struct Library {
#define VERMOL_SQLITE_POINTER(name) decltype(&::sqlite3_##name) name = nullptr;
  VERMOL_SQLITE_FUNCTIONS(VERMOL_SQLITE_POINTER)
#undef VERMOL_SQLITE_POINTER
};

// The library's functions, loaded once; null when it cannot be loaded, with the loader's words in
// `error` (the program then works on without a history).
const Library* Load(std::string* error = nullptr);
// After a successful Load (every open connection implies one).
const Library& Api();

}  // namespace vermol::sqlite
