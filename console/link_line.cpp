/*
 * Prints the link escaped, but hands the opener its unescaped text.
 */
#include "console/link_line.hpp"

#include "console/printable.hpp"

namespace console {

void PrintedLinks::open(std::string_view link) {
  out_ << "link: " << printable(link) << '\n';
  if (open_) open_(std::string(link));
}

}  // namespace console
