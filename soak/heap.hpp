// Live heap bytes of the process, counted by the soak's replacement of the global operator new
// and delete, so that memory growth across a long run can be measured exactly, also under
// AddressSanitizer, whose quarantine makes the resident size useless for it.
#pragma once

#include <cstddef>

namespace soak {

std::size_t live_heap_bytes();

}  // namespace soak
