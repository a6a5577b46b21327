/*
 * Checks the form of a phone number and strips its spaces for a dialling link; tel_link itself
 * checks nothing.
 */
#include "scene/phone_number.hpp"

namespace scene {

PhoneFault phone_fault(std::string_view number) {
  if (number.starts_with('+')) number.remove_prefix(1);
  std::size_t digits = 0;
  // A space passes only singly and between digits: "12 34" gives 4 digits, while "+ 12" is
  // not_a_number.
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c != ' ' || i == 0 || i + 1 == number.size() || number[i - 1] == ' ') {
      return PhoneFault::not_a_number;
    }
  }
  if (digits < least_phone_digits) return PhoneFault::too_short;
  if (digits > most_phone_digits) return PhoneFault::too_long;
  return PhoneFault::none;
}

std::string tel_link(std::string_view number) {
  std::string link = "tel:";
  for (char c : number) {
    if (c != ' ') link += c;
  }
  return link;
}

}  // namespace scene
