// Values written into the program's lines, made safe to print: one value never breaks a line,
// reaches the terminal as a control, reorders the text around it or passes for an escape. Each
// text is made printable once, where it becomes a line: a message where it is made (the errors
// that the commands print as they are), a value where it is printed; what a message quotes is
// cut where it is quoted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The most of a quoted text that a message holds.
inline constexpr std::size_t max_excerpt_bytes = 128;

// `text` with each byte that could end a line, drive a terminal or be mistaken for one of these
// escapes written as `\xNN`: the C0 controls (NUL and newline among them), DEL, the C1 controls
// U+0080 to U+009F, the line and paragraph separators U+2028 and U+2029, the bidirectional
// embeddings, overrides and isolates U+202A to U+202E and U+2066 to U+2069 (each character as
// its bytes), the backslash, and every byte that is not part of valid UTF-8. Other characters
// pass as they are.
std::string printable(std::string_view text);

// At most the first max_excerpt_bytes bytes of `text`, cut at the start of a character, with
// "..." after it when cut; not yet printable().
std::string excerpt(std::string_view text);

}  // namespace console
