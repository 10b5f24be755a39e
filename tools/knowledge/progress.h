#pragma once
// Progress of long work on standard error, when it is a terminal: one line redrawn in place with
// the phase, a bar, the share done and an estimate of the time left; nothing at all otherwise, so
// that logs and pipes stay clean. The line is cleared when the work ends.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace vermol::knowledge {

class Progress {
 public:
  // Shows on standard error when it is a terminal.
  Progress();
  // Shows on `out` when `shown`; for the tests.
  Progress(std::FILE* out, bool shown);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Starts a phase of `total` units of work (at least 1), drawn at once.
  void Phase(const std::string& name, long long total);
  // `units` more of the phase done; safe from any thread. Redraws a few times a second at most.
  void Advance(long long units = 1);
  // Clears the line.
  void Finish();

  // "about 1 min 5 s left" and the like, for an estimate in seconds.
  static std::string TimeLeft(double seconds);

 private:
  void Draw(std::chrono::steady_clock::time_point now);

  std::FILE* out_;
  bool shown_;
  bool drawn_ = false;
  std::mutex lock_;
  std::string phase_;
  long long total_ = 1, done_ = 0;
  std::chrono::steady_clock::time_point started_, lastDrawn_;
};

}  // namespace vermol::knowledge
