// Values written into the program's lines, made safe to print: one value never breaks a line nor
// reaches the terminal as a control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The most of a quoted text that a message holds.
inline constexpr std::size_t max_excerpt_bytes = 128;

// `text` with each byte that could end a line or drive a terminal written as `\xNN`: the C0
// controls (NUL and newline among them), DEL, the C1 controls U+0080 to U+009F (their two bytes)
// and every byte that is not part of valid UTF-8. Other characters pass as they are, so the
// result of printable() is printable() of itself.
std::string printable(std::string_view text);

// printable() of at most the first max_excerpt_bytes bytes of `text`, cut at the start of a
// character, with "..." after it when cut.
std::string excerpt(std::string_view text);

}  // namespace console
