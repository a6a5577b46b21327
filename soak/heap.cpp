/*
 * Replaces the plain, array, sized and nothrow global allocation operators with wrappers over
 * malloc and free that keep one atomic total of usable block sizes. live_heap_bytes reads that
 * total. Memory taken straight from malloc is not counted.
 */
#include "soak/heap.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};

void* allocate(std::size_t size) noexcept {
  // malloc may return null for a size of 0, which would look like a failed allocation.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p) live += malloc_usable_size(p);
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  // Has to come before free, and subtracts the size by the same measure that allocate added.
  live -= malloc_usable_size(p);
  std::free(p);
}

void* allocate_or_throw(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace soak {

std::size_t live_heap_bytes() { return live; }

}  // namespace soak

void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
