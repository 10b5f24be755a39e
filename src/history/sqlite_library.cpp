/*
 * Binds SQLite's functions at run time with dlopen and dlsym and keeps the outcome, good or bad,
 * for the rest of the run. The first call to Load or Api does the work; later ones read the same
 * stored result.
 */
#include "history/sqlite_library.h"

#include <dlfcn.h>

namespace vermol::sqlite {

namespace {

struct Loading {
  Library library;
  std::string error;
  bool loaded = false;
};

Loading LoadOnce() {
  Loading loading;
  // The soname Debian's libsqlite3-0 provides, the one the headers we were built with belong to.
  void* handle = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loading.error = ::dlerror();
    return loading;
  }
// One name drives both sides: open_v2 looks up sqlite3_open_v2 and fills library.open_v2, typed
// from the header's declaration. The first symbol not found ends the loading, so `loaded` becomes
// true only with every pointer set.
#define VERMOL_SQLITE_RESOLVE(name)                                                                   \
  loading.library.name = reinterpret_cast<decltype(loading.library.name)>(::dlsym(handle, "sqlite3_" #name)); \
  if (loading.library.name == nullptr) {                                                               \
    loading.error = "libsqlite3.so.0: no sqlite3_" #name;                                            \
    return loading;                                                                                    \
  }
  VERMOL_SQLITE_FUNCTIONS(VERMOL_SQLITE_RESOLVE)
#undef VERMOL_SQLITE_RESOLVE
  loading.loaded = true;
  return loading;  // the handle stays open for the run
}

const Loading& TheLoading() {
  // Initialised once, even with threads racing here; a failed load is therefore not tried again.
  static const Loading loading = LoadOnce();
  return loading;
}

}  // namespace

const Library* Load(std::string* error) {
  const Loading& loading = TheLoading();
  if (!loading.loaded) {
    if (error != nullptr) *error = loading.error;
    return nullptr;
  }
  return &loading.library;
}

const Library& Api() { return TheLoading().library; }

}  // namespace vermol::sqlite
