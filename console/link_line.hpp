// The line that the front ends print for a link that a tap opens, written once so that a window
// and a headless run of the same scene read alike.
#pragma once

#include <ostream>
#include <string_view>

namespace console {

// link: LINK
void print_link(std::ostream& out, std::string_view link);

}  // namespace console
