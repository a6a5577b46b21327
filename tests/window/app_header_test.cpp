// The window's header names SDL's types without SDL's headers, so that the front ends, tests and
// benchmarks that include it compile none of SDL's unless they make SDL's events themselves.
#include "window/app.hpp"

// Every SDL header includes SDL_stdinc.h.
#ifdef SDL_stdinc_h_
#error "window/app.hpp brings in SDL's headers"
#endif
