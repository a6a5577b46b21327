/*
 * Lower-cases letters and digits and turns each run of other characters into one hyphen, with none
 * at either end.
 */
#include "pregnancy/calendar_uid.hpp"

#include <cctype>

std::string calendar_uid(const std::string& name) {
  std::string uid;
  for (char c : name) {
    const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (word) uid += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!word && !uid.empty() && uid.back() != '-') uid += '-';
  }
  while (uid.ends_with('-')) uid.pop_back();
  return uid + "@pregnancy-guide.invalid";
}
