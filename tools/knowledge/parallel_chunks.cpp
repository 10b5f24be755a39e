/*
 * Spreads numbered chunks over the calling thread and a pool of helper threads. The workers take
 * the next chunk from one shared atomic counter, so a slow chunk holds up only its own worker. An
 * exception from the work is parked until the helpers are joined, then rethrown to the caller.
 */
#include "knowledge/parallel_chunks.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vermol::knowledge {

int WorkerThreads(int requested) {
  if (requested > 0) return requested;
  // The cores this process may use, which a container or a CI runner may set below the machine's.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return std::max(1u, std::thread::hardware_concurrency());
}

void ForEachChunk(int chunks, int threads, const std::function<void(int chunk, int worker)>& work) {
  // The inner max keeps the clamp's upper end at 1 or more when there are no chunks; 8 threads for
  // 3 chunks give 3 workers.
  const int workers = std::clamp(threads, 1, std::max(1, chunks));
  if (workers == 1) {
    for (int chunk = 0; chunk < chunks; ++chunk) work(chunk, 0);
    return;
  }
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto run = [&](int worker) {
    for (int chunk; (chunk = next.fetch_add(1)) < chunks;) {
      try {
        work(chunk, worker);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        // Pushes the counter past the last chunk, so workers finish the chunk they hold and take
        // no other.
        next = chunks;
      }
    }
  };
  std::vector<std::thread> pool;
  for (int worker = 1; worker < workers; ++worker) pool.emplace_back(run, worker);
  run(0);
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vermol::knowledge
