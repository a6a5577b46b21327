// Emscripten's C++ library (LLVM 14's libc++) has no std::from_chars for floating point, which
// the scene reader uses to read numbers. The web build includes this header in every file to
// supply it, with from_chars's rules: no leading space or '+', no hex prefix, the C locale.
#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                          *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N')) {
    return {first, errc::invalid_argument};
  }
  // strtod would read "0x..." as hexadecimal; from_chars reads the "0" alone.
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = first == digits ? 0.0 : -0.0;
    return {digits + 1, errc()};
  }
  const string copy(first, last);
  char* end = nullptr;
  const double parsed = strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  if (parsed == HUGE_VAL || parsed == -HUGE_VAL) {
    // An overflow, unless the text spelled infinity.
    const char c = *digits;
    if (c != 'i' && c != 'I') return {stop, errc::result_out_of_range};
  }
  value = parsed;
  return {stop, errc()};
}

}  // namespace std
#endif
