#pragma once
// A layer over SQLite's default file layer, made the default while it lives, that can fail writes
// (a full disk) and lose what was written since the last fsync (a power cut). The store does not
// know it is there: it opens Historia.db by the default layer, as in the program.
#include <cstdint>
#include <functional>
#include <memory>

namespace vermol::test {

class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The writes (xWrite) let through, counted over every file, before each further one fails with
  // `code` (SQLITE_FULL by default) and writes nothing; negative: none fails.
  void FailWritesAfter(int writes, int code = 13 /* SQLITE_FULL */);
  int Writes() const;

  // At the `calls`-th write, truncate or sync from now on (1 is the next), the power goes: what
  // every open file received since its last sync is undone, and that call and every later one
  // fails as on a machine that stopped, until PowerBack. Negative: no cut.
  void CutPowerAt(int calls);
  bool PowerCut() const;
  // What the disk kept is all there is; the files are the default layer's again.
  void PowerBack();

  // A kill loses nothing the kernel was given: for kill tests, syncs can be passed over, which
  // spares the waits on the disk.
  void PassOverSyncs();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace vermol::test
