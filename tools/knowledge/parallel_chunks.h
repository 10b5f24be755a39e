#pragma once
// Work cut into a fixed number of chunks, each writing only its own results, so that what the
// threads compute never depends on how many there are or on which thread takes which chunk: the
// caller combines the chunks' results in chunk order.
#include <functional>

namespace vermol::knowledge {

// The threads to use: `requested`, or, when it is 0, one per core this process may run on.
int WorkerThreads(int requested);

// Calls work(chunk, worker) once for every chunk in [0, chunks) on up to `threads` threads
// (worker in [0, threads): the index of a scratch space no other call uses meanwhile) and returns
// when every call has. When a call throws, the chunks not yet started are left out and the first
// exception is rethrown here.
void ForEachChunk(int chunks, int threads, const std::function<void(int chunk, int worker)>& work);

// The chunks that cover `items` in pieces of at most `size`, and the range of one of them.
constexpr int ChunksOf(int items, int size) { return items <= 0 ? 0 : (items + size - 1) / size; }
struct ChunkRange {
  int begin = 0, end = 0;
};
constexpr ChunkRange RangeOfChunk(int chunk, int items, int size) {
  const int begin = chunk * size;
  return {begin, begin + size < items ? begin + size : items};
}

}  // namespace vermol::knowledge
