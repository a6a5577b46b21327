// The escaping of printed values: whatever a value holds, it stays one line and sends the
// terminal no control.
#include "console/printable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Printable, EscapesWhatCouldBreakALineOrDriveATerminal) {
  struct Case {
    std::string text, printed;
  } cases[] = {
      {"plain text, 'quoted' \\ and all", "plain text, 'quoted' \\ and all"},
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
      // Not UTF-8: a lone continuation, a lead byte cut short, an overlong slash, a surrogate.
      {"\x9b"
       "31m",
       "\\x9b31m"},
      {"\xe2\x80", "\\xe2\\x80"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::printable(c.text), c.printed);
    EXPECT_EQ(console::printable(c.printed), c.printed) << "printable of itself";
  }
}

TEST(Printable, AnExcerptIsCutAtACharactersStart) {
  EXPECT_EQ(console::excerpt(std::string(128, 'k')), std::string(128, 'k'));
  EXPECT_EQ(console::excerpt(std::string(65536, 'k')), std::string(128, 'k') + "...");
  // 127 bytes, then a three-byte dash across the cut: cut before it.
  EXPECT_EQ(console::excerpt(std::string(127, 'k') + "\xe2\x80\x94" + "more"),
            std::string(127, 'k') + "...");
  // The cut counts the text's bytes, not the escapes'.
  std::string newlines;
  for (int i = 0; i < 128; ++i) newlines += "\\x0a";
  EXPECT_EQ(console::excerpt(std::string(130, '\n')), newlines + "...");
}

}  // namespace
