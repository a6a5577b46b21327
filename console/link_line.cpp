/*
 * Prints a link on one line, with control bytes escaped.
 */
#include "console/link_line.hpp"

#include "console/printable.hpp"

namespace console {

void print_link(std::ostream& out, std::string_view link) {
  out << "link: " << printable(link) << '\n';
}

}  // namespace console
