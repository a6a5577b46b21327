// The escaping of printed values: whatever a value holds, it stays one line, sends the terminal no
// control, does not turn the text around it and cannot pass for an escape.
#include "console/printable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Printable, EscapesWhatCouldBreakALineOrDriveATerminal) {
  struct Case {
    std::string text, printed;
  } cases[] = {
      {"plain text, 'quoted' and all", "plain text, 'quoted' and all"},
      // A backslash is written as an escape too, so that a literal escape reads as one.
      {"\\x41 \\", "\\x5cx41 \\x5c"},
      {"x\nquit 0\nerror: forged", "x\\x0aquit 0\\x0aerror: forged"},
      {"a\0b"s, "a\\x00b"},
      {"\r\t\x7f", "\\x0d\\x09\\x7f"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"caf\xc3\xa9, \xe2\x80\x94, \xf0\x9f\x91\xb6",
       "caf\xc3\xa9, \xe2\x80\x94, \xf0\x9f\x91\xb6"},
      // U+009B, the one-character CSI, and U+0085, a line break to some.
      {"\xc2\x9b"
       "31m \xc2\x85",
       "\\xc2\\x9b31m \\xc2\\x85"},
      {"\xc2\xa0", "\xc2\xa0"},
      // The line and paragraph separators, and every bidirectional embedding, override and
      // isolate, which would reorder what follows them on the terminal.
      {"a\u2028b\u2029c", "a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9c"},
      {"file\u202Etxt.exe", "file\\xe2\\x80\\xaetxt.exe"},
      {"\u202A\u202B\u202C\u202D", "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
      {"\u2066\u2067\u2068\u2069", "\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
      // Their neighbours pass: the hyphenation point, the narrow no-break space, the word joiner
      // and the characters on either side of the isolates.
      {"\u2027\u202F\u2060\u2065\u206A", "\u2027\u202F\u2060\u2065\u206A"},
      // Not UTF-8: a lone continuation, a lead byte cut short, an overlong slash, a surrogate.
      {"\x9b"
       "31m",
       "\\x9b31m"},
      {"\xe2\x80", "\\xe2\\x80"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(console::printable(c.text), c.printed) << c.text;
}

TEST(Printable, AnExcerptIsCutAtACharactersStart) {
  EXPECT_EQ(console::excerpt(std::string(128, 'k')), std::string(128, 'k'));
  EXPECT_EQ(console::excerpt(std::string(65536, 'k')), std::string(128, 'k') + "...");
  // 127 bytes, then a three-byte dash across the cut: cut before it.
  EXPECT_EQ(console::excerpt(std::string(127, 'k') + "\xe2\x80\x94" + "more"),
            std::string(127, 'k') + "...");
  // The cut counts the text's bytes, not the escapes' that printing it then writes.
  std::string newlines;
  for (int i = 0; i < 128; ++i) newlines += "\\x0a";
  EXPECT_EQ(console::printable(console::excerpt(std::string(130, '\n'))), newlines + "...");
}

}  // namespace
