/*
 * Redraws one terminal line in place as units of work are reported. Starting a phase resets the
 * count and the clock, advancing adds to the count, and finishing erases the line. Draw does not
 * take the lock itself, so its callers must already hold it.
 */
#include "knowledge/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace vermol::knowledge {

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

Progress::Progress() : Progress(stderr, ::isatty(STDERR_FILENO) == 1) {}

Progress::Progress(std::FILE* out, bool shown) : out_(out), shown_(shown) {}

Progress::~Progress() { Finish(); }

void Progress::Phase(const std::string& name, long long total) {
  if (!shown_) return;
  const std::lock_guard<std::mutex> hold(lock_);
  phase_ = name;
  // Draw divides by the total, so it must stay above zero.
  total_ = std::max(1LL, total);
  done_ = 0;
  started_ = std::chrono::steady_clock::now();
  Draw(started_);
}

void Progress::Advance(long long units) {
  if (!shown_) return;
  const std::lock_guard<std::mutex> hold(lock_);
  // The cap keeps the share at 1 or below; beyond that Draw would ask for a negative number of
  // dashes.
  done_ = std::min(total_, done_ + units);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ >= kRedrawEvery || done_ == total_) Draw(now);
}

void Progress::Finish() {
  if (!shown_) return;
  const std::lock_guard<std::mutex> hold(lock_);
  // Makes a repeated call do nothing, as when the destructor follows an explicit Finish.
  if (!drawn_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  drawn_ = false;
}

std::string Progress::TimeLeft(double seconds) {
  const long long whole = std::max(0LL, std::llround(seconds));
  if (whole < 60) return "about " + std::to_string(whole) + " s left";
  return "about " + std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s left";
}

void Progress::Draw(std::chrono::steady_clock::time_point now) {
  lastDrawn_ = now;
  drawn_ = true;
  const double share = static_cast<double>(done_) / static_cast<double>(total_);
  const int filled = static_cast<int>(share * kBarWidth);
  const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                          std::string(static_cast<std::size_t>(kBarWidth - filled), '-');
  // The rate so far carries the rest; nothing is guessed before the first unit is done.
  const double elapsed = std::chrono::duration<double>(now - started_).count();
  // With 20 of 80 units done in 30 s, 30 * 60 / 20 gives 90 s, shown as "about 1 min 30 s left".
  const std::string left =
      done_ > 0 && done_ < total_ ? ", " + TimeLeft(elapsed * static_cast<double>(total_ - done_) / done_) : "";
  std::fprintf(out_, "\r%s [%s] %3d %%%s\033[K", phase_.c_str(), bar.c_str(), static_cast<int>(share * 100),
               left.c_str());
  std::fflush(out_);
}

}  // namespace vermol::knowledge
