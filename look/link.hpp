// What a look's link may be: a phone number to dial (`tel:`) or a web page (`https:`), and
// nothing else, written plainly enough that handing it to the desktop's opener is safe: no
// spaces, quotes, shell characters, user names or control bytes. Checked where the scene is read
// and again where a link is opened. Standard library only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace look {

inline constexpr std::size_t max_link_bytes = 2048;

// Why `link` cannot be a link, or nothing when it can.
inline std::optional<std::string> link_fault(std::string_view link) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  if (link.size() > max_link_bytes) {
    return "a link holds at most " + std::to_string(max_link_bytes) + " bytes";
  }
  if (link.starts_with("tel:")) {
    std::string_view number = link.substr(4);
    if (number.starts_with('+')) number.remove_prefix(1);
    bool any_digit = false;
    for (char c : number) {
      if (digit(c)) {
        any_digit = true;
      } else if (c != '-' && c != '.' && c != '(' && c != ')') {
        return std::string(
            "a tel: link takes a phone number: digits, a leading '+' and the "
            "separators - . ( )");
      }
    }
    if (!any_digit) return std::string("a tel: link needs a phone number");
    if (!(digit(number.front()) || number.front() == '(') || !digit(number.back())) {
      return std::string("a tel: link's number starts with a digit or '(' and ends with a digit");
    }
    return std::nullopt;
  }
  if (!link.starts_with("https://")) {
    return std::string("a link starts with tel: (a phone number) or https:// (a web page)");
  }
  std::string_view rest = link.substr(8);
  std::size_t host_end = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, host_end);
  for (char c : host) {
    if (!letter(c) && !digit(c) && c != '-' && c != '.') {
      return std::string(
          "an https: link names a web server such as www.nhs.uk, with no user "
          "name or port");
    }
  }
  // Two names or more, each of letters, digits and inner hyphens.
  bool names_ok = host.find('.') != host.npos;
  for (std::size_t from = 0; names_ok && from <= host.size();) {
    const std::size_t dot = std::min(host.find('.', from), host.size());
    const std::string_view name = host.substr(from, dot - from);
    names_ok = !name.empty() && name.front() != '-' && name.back() != '-';
    from = dot + 1;
  }
  if (!names_ok) return std::string("an https: link names a web server such as www.nhs.uk");
  if (host_end == std::string_view::npos) return std::nullopt;
  std::string_view tail = rest.substr(host_end);
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c == '%') {
      if (i + 2 >= tail.size() || !hex(tail[i + 1]) || !hex(tail[i + 2])) {
        return std::string("a % in a link starts two hex digits");
      }
      continue;
    }
    if (letter(c) || digit(c)) continue;
    if (std::string_view("-._~/?#&=+:,").find(c) == std::string_view::npos) {
      return std::string(
          "a link's path holds letters, digits, %XX and - . _ ~ / ? # & = + : , "
          "only");
    }
  }
  return std::nullopt;
}

// Whether `link` dials a number: a call for help, in the guide.
inline bool is_call(std::string_view link) { return link.starts_with("tel:"); }

}  // namespace look
