/*
 * Wraps SQLite's default VFS so that failures come on demand. Open puts a FaultFile in front of
 * the base layer's own file object, and the calls SQLite makes on it pass here before they reach
 * the base. Write and Truncate first save the bytes they replace, Sync drops what was saved, and a
 * power cut writes it back. The counters, the cut flag and the list of open files sit in one
 * State, reached through the FaultFile or through pAppData. Databases have to be opened after the
 * layer is constructed and closed before it is destroyed.
 */
#include "fault_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace vermol::test {

namespace {

struct FaultFile;

}  // namespace

struct FaultVfs::State {
  sqlite3_vfs vfs{};
  sqlite3_vfs* base = nullptr;
  // Counts attempts: a write refused with failCode is included, one refused because the power is
  // gone is not.
  int writes = 0;
  int failAfter = -1;
  int failCode = SQLITE_FULL;
  // Moves only while cutAt is above 0.
  int calls = 0;
  int cutAt = -1;
  bool cut = false;
  bool passOverSyncs = false;
  // Files opened with success and not yet closed; Cut rolls back these alone.
  std::vector<FaultFile*> open;

  void Cut();
};

namespace {

// What one write or truncation replaced, to put back at a power cut.
struct Undo {
  sqlite3_int64 offset;
  std::string bytes;
};

// SQLite provides the memory, so Open builds this with placement new, and the destructor is called
// by hand in Close, or in Open when the base refuses the file. Without that call the undo list
// would leak.
struct FaultFile {
  sqlite3_file file;  // first, as SQLite sees it
  sqlite3_file* real = nullptr;
  FaultVfs::State* state = nullptr;
  std::vector<Undo> undo;
  sqlite3_int64 syncedSize = -1;  // the size at the first change since the last sync; -1: none
};

// The base's file object follows in the same block, at the next multiple of 16 to keep it aligned:
// a size of 56 puts it at 64, and 64 stays 64.
constexpr std::size_t kRealOffset = (sizeof(FaultFile) + 15) / 16 * 16;

FaultFile* Of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file); }
FaultVfs::State* StateOf(sqlite3_vfs* vfs) { return static_cast<FaultVfs::State*>(vfs->pAppData); }

// The bytes the real file holds at [offset, offset + n), as far as it reaches.
std::string Existing(sqlite3_file* real, sqlite3_int64 offset, sqlite3_int64 n) {
  // The range is clipped at the end of the file: with a size of 10, 4 bytes at offset 8 give 2. A
  // write starting at or past the end gives none, since Cut takes growth back by truncating.
  sqlite3_int64 size = 0;
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK || offset >= size) return {};
  std::string bytes(static_cast<std::size_t>(std::min(n, size - offset)), '\0');
  real->pMethods->xRead(real, bytes.data(), static_cast<int>(bytes.size()), offset);
  return bytes;
}

void Remember(FaultFile* f, sqlite3_int64 offset, sqlite3_int64 n) {
  // Only the first change after a sync measures the file; measuring again later would take growth
  // that was never synced for the size to return to.
  if (f->syncedSize < 0 && f->real->pMethods->xFileSize(f->real, &f->syncedSize) != SQLITE_OK) f->syncedSize = 0;
  std::string old = Existing(f->real, offset, n);
  if (!old.empty()) f->undo.push_back({offset, std::move(old)});
}

// One more call that changes the disk: true when the power goes now (or went before).
bool PowerGoes(FaultVfs::State* state) {
  if (state->cut) return true;
  // With cutAt 3, two calls pass, the third runs Cut and fails, and later ones fail on the flag
  // above.
  if (state->cutAt > 0 && ++state->calls == state->cutAt) {
    state->Cut();
    return true;
  }
  return false;
}

int Close(sqlite3_file* file) {
  FaultFile* f = Of(file);
  const int code = f->real->pMethods != nullptr ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
  auto& open = f->state->open;
  // The file must leave the list before it is destroyed, or a later Cut would follow a dangling
  // pointer.
  open.erase(std::remove(open.begin(), open.end(), f), open.end());
  f->~FaultFile();
  return code;
}

int Read(sqlite3_file* file, void* out, int n, sqlite3_int64 offset) {
  FaultFile* f = Of(file);
  if (f->state->cut) return SQLITE_IOERR_READ;
  return f->real->pMethods->xRead(f->real, out, n, offset);
}

int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 offset) {
  FaultFile* f = Of(file);
  FaultVfs::State* state = f->state;
  if (PowerGoes(state)) return SQLITE_IOERR_WRITE;
  ++state->writes;
  // With failAfter 2, the first two writes pass and the third returns here, ahead of Remember,
  // because nothing on the disk changes.
  if (state->failAfter >= 0 && state->writes > state->failAfter) return state->failCode;
  Remember(f, offset, n);
  return f->real->pMethods->xWrite(f->real, data, n, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  FaultFile* f = Of(file);
  if (PowerGoes(f->state)) return SQLITE_IOERR_TRUNCATE;
  sqlite3_int64 now = 0;
  // Only shrinking loses bytes: from 100 to 60, the 40 bytes at offset 60 are kept for Cut.
  if (f->real->pMethods->xFileSize(f->real, &now) == SQLITE_OK && size < now) Remember(f, size, now - size);
  return f->real->pMethods->xTruncate(f->real, size);
}

int Sync(sqlite3_file* file, int flags) {
  FaultFile* f = Of(file);
  // A cut that falls on this sync comes first, so the changes waiting for it are lost as well.
  if (PowerGoes(f->state)) return SQLITE_IOERR_FSYNC;
  const int code = f->state->passOverSyncs ? SQLITE_OK : f->real->pMethods->xSync(f->real, flags);
  // A sync that was passed over counts as done, and a later cut keeps its bytes. After a failed
  // sync the undo list stays.
  if (code == SQLITE_OK) {
    f->undo.clear();
    f->syncedSize = -1;
  }
  return code;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  FaultFile* f = Of(file);
  if (f->state->cut) return SQLITE_IOERR_FSTAT;
  return f->real->pMethods->xFileSize(f->real, size);
}

// Locks do not look at `cut`, so a connection closed after a power cut can still release them.
int Lock(sqlite3_file* file, int level) { return Of(file)->real->pMethods->xLock(Of(file)->real, level); }
int Unlock(sqlite3_file* file, int level) { return Of(file)->real->pMethods->xUnlock(Of(file)->real, level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Of(file)->real->pMethods->xCheckReservedLock(Of(file)->real, out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Of(file)->real->pMethods->xFileControl(Of(file)->real, op, arg);
}
int SectorSize(sqlite3_file* file) { return Of(file)->real->pMethods->xSectorSize(Of(file)->real); }
int DeviceCharacteristics(sqlite3_file* file) {
  return Of(file)->real->pMethods->xDeviceCharacteristics(Of(file)->real);
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return Of(file)->real->pMethods->xShmMap(Of(file)->real, region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Of(file)->real->pMethods->xShmLock(Of(file)->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Of(file)->real->pMethods->xShmBarrier(Of(file)->real); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return Of(file)->real->pMethods->xShmUnmap(Of(file)->real, deleteFlag);
}

// Version 2 has the shared-memory calls that WAL uses, but not xFetch and xUnfetch, hence the two
// nulls. SQLite therefore does not memory-map a database through this layer.
const sqlite3_io_methods kMethods = {
    2,        Close,      Read,        Write,         Truncate, Sync,    FileSize,  Lock,     Unlock,
    CheckReservedLock,    FileControl, SectorSize,    DeviceCharacteristics,        ShmMap,   ShmLock,
    ShmBarrier,           ShmUnmap,    nullptr,       nullptr,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  FaultVfs::State* state = StateOf(vfs);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // base has opened the file.
  file->pMethods = nullptr;
  if (state->cut) return SQLITE_CANTOPEN;
  FaultFile* f = new (file) FaultFile();
  f->state = state;
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
  f->real->pMethods = nullptr;
  const int code = state->base->xOpen(state->base, name, f->real, flags, outFlags);
  if (code != SQLITE_OK) {
    // A base layer may set its methods although its open failed, and then its file still has to be
    // closed.
    if (f->real->pMethods != nullptr) f->real->pMethods->xClose(f->real);
    f->~FaultFile();
    return code;
  }
  file->pMethods = &kMethods;
  state->open.push_back(f);
  return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  // A deletion is not counted towards CutPowerAt, and one made before the cut is not undone by it.
  if (StateOf(vfs)->cut) return SQLITE_IOERR_DELETE;
  return StateOf(vfs)->base->xDelete(StateOf(vfs)->base, name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return StateOf(vfs)->base->xAccess(StateOf(vfs)->base, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return StateOf(vfs)->base->xFullPathname(StateOf(vfs)->base, name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return StateOf(vfs)->base->xDlOpen(StateOf(vfs)->base, name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { StateOf(vfs)->base->xDlError(StateOf(vfs)->base, n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return StateOf(vfs)->base->xDlSym(StateOf(vfs)->base, handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { StateOf(vfs)->base->xDlClose(StateOf(vfs)->base, handle); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) {
  return StateOf(vfs)->base->xRandomness(StateOf(vfs)->base, n, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) { return StateOf(vfs)->base->xSleep(StateOf(vfs)->base, micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return StateOf(vfs)->base->xCurrentTime(StateOf(vfs)->base, out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
  return StateOf(vfs)->base->xGetLastError(StateOf(vfs)->base, n, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return StateOf(vfs)->base->xCurrentTimeInt64(StateOf(vfs)->base, out);
}

}  // namespace

void FaultVfs::State::Cut() {
  cut = true;
  for (FaultFile* f : open) {
    // Newest first: if A was overwritten by B and B by C, the list holds A, B; B goes back first
    // and A last.
    for (auto undo = f->undo.rbegin(); undo != f->undo.rend(); ++undo)
      f->real->pMethods->xWrite(f->real, undo->bytes.data(), static_cast<int>(undo->bytes.size()), undo->offset);
    // Comes after the bytes are back, and removes whatever was appended since the last sync.
    if (f->syncedSize >= 0) f->real->pMethods->xTruncate(f->real, f->syncedSize);
    f->undo.clear();
    f->syncedSize = -1;
  }
}

FaultVfs::FaultVfs() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.base = sqlite3_vfs_find(nullptr);
  s.vfs.iVersion = 2;
  // SQLite allocates this many bytes for each file, so both objects must fit.
  s.vfs.szOsFile = static_cast<int>(kRealOffset) + s.base->szOsFile;
  s.vfs.mxPathname = s.base->mxPathname;
  s.vfs.zName = "vermol-fault";
  s.vfs.pAppData = &s;
  s.vfs.xOpen = Open;
  s.vfs.xDelete = Delete;
  s.vfs.xAccess = Access;
  s.vfs.xFullPathname = FullPathname;
  s.vfs.xDlOpen = DlOpen;
  s.vfs.xDlError = DlError;
  s.vfs.xDlSym = DlSym;
  s.vfs.xDlClose = DlClose;
  s.vfs.xRandomness = Randomness;
  s.vfs.xSleep = Sleep;
  s.vfs.xCurrentTime = CurrentTime;
  s.vfs.xGetLastError = GetLastError;
  s.vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes this the default, so a database opened without naming a VFS comes here.
  sqlite3_vfs_register(&s.vfs, 1);
}

FaultVfs::~FaultVfs() {
  // The base has to be made the default again by name, or SQLite would be left to pick one itself.
  sqlite3_vfs_unregister(&state_->vfs);
  sqlite3_vfs_register(state_->base, 1);
}

void FaultVfs::FailWritesAfter(int writes, int code) {
  // The count restarts, so 0 makes the very next write fail.
  state_->writes = 0;
  state_->failAfter = writes;
  state_->failCode = code;
}

int FaultVfs::Writes() const { return state_->writes; }

void FaultVfs::CutPowerAt(int calls) {
  state_->calls = 0;
  state_->cutAt = calls;
}

void FaultVfs::PassOverSyncs() { state_->passOverSyncs = true; }

bool FaultVfs::PowerCut() const { return state_->cut; }

void FaultVfs::PowerBack() {
  // Cut has already emptied the undo lists, so the flags are enough. A limit from FailWritesAfter
  // ends too, while PassOverSyncs stays in force.
  state_->cut = false;
  state_->cutAt = -1;
  state_->failAfter = -1;
}

}  // namespace vermol::test
