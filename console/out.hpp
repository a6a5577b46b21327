// Where a front end prints its lines: a C++ stream natively, the C library's stdout in a browser,
// where C++ streams would bring their locales and number formatting into the download.
#pragma once

#include <charconv>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace console {

class Out {
 public:
  // Any stream serves as an Out, so that one can be passed wherever an Out is asked for.
  Out(std::ostream& stream);  // NOLINT(google-explicit-constructor)
  explicit Out(std::FILE* file);

  Out& operator<<(std::string_view text) {
    write_(target_, text);
    return *this;
  }
  Out& operator<<(const char* text) { return *this << std::string_view(text); }
  Out& operator<<(const std::string& text) { return *this << std::string_view(text); }
  Out& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // In decimal, as a stream writes it.
  template <class Number>
  requires(std::is_integral_v<Number> && !std::is_same_v<Number, char> &&
           !std::is_same_v<Number, bool>) Out&
  operator<<(Number number) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return *this << std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
  }

  void flush() { flush_(target_); }

 private:
  void* target_;
  void (*write_)(void* target, std::string_view text);
  void (*flush_)(void* target);
};

}  // namespace console
