/*
 * Replaces the global operator new and delete with versions that keep two running totals, and
 * reports those totals beside glibc's own figure.
 */
#include "bench/heap_counter.hpp"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// Single-threaded binary: plain counters suffice.
std::size_t live_bytes = 0;
std::size_t live_blocks = 0;

void* allocate(std::size_t size) {
  // A null from malloc(0) would be taken for a failed allocation, so zero asks for one byte.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  live_bytes += malloc_usable_size(p);
  ++live_blocks;
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  // Measured before the free, and as allocate() measured it, so that the two cancel out.
  live_bytes -= malloc_usable_size(p);
  --live_blocks;
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace bench {

HeapUse heap_use() {
  struct mallinfo2 info = mallinfo2();
  return {live_bytes, live_blocks, info.uordblks + info.hblkhd};
}

}  // namespace bench
