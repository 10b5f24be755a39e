#pragma once
// Whether a termination signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT) arrived during the run. The
// terminal's handler notes it besides waking its event loop, so that a wait outside the loop (a
// print spooler that does not end) can stop at once instead of keeping the program, and the
// folder's lock, for good.
#include <csignal>

namespace vermol {

namespace detail {
inline volatile std::sig_atomic_t gTerminationSignalled = 0;
}  // namespace detail

// Async-signal-safe.
inline void NoteTerminationSignal() noexcept { detail::gTerminationSignalled = 1; }
inline bool TerminationSignalled() noexcept { return detail::gTerminationSignalled != 0; }
// For tests, which raise no real signal.
inline void ForgetTerminationSignal() noexcept { detail::gTerminationSignalled = 0; }

}  // namespace vermol
