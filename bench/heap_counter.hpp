// The heap in use, seen two ways: the usable bytes of the blocks that this binary's replacement of
// the global operator new handed out and that are not yet deleted, and glibc's own figure, which
// also counts block headers and memory allocated by malloc directly.
#pragma once

#include <cstddef>

namespace bench {

struct HeapUse {
  std::size_t new_bytes = 0;
  std::size_t new_blocks = 0;
  std::size_t malloc_bytes = 0;
};

HeapUse heap_use();

}  // namespace bench
