// Snippets: every one is cut at its limit, around the first match or from the text's start, at a
// word's end or else at a character's start, with the marks inside it.
#include "search/snippet.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/printable.hpp"

namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(Snippet, EveryOneIsCutAtItsLimit) {
  struct Case {
    const char* what;
    std::string text;
    std::string marked;  // the folded word that is matched; empty for none
    std::string starts, ends;
  } cases[] = {
      // A page found by its title alone: its first text, cut.
      {"no match", repeated("word ", 100), "", "word word", "word …"},
      {"no match, one long word", std::string(1000, 'a'), "", "aaa", "aaa …"},
      {"no match, no words", std::string(500, '!'), "", "!!!", "!!! …"},
      {"no match, two-byte letters", repeated("\xc3\xa9", 500), "", "\xc3\xa9", "\xc3\xa9 …"},
      {"a match past long words", repeated(std::string(60, 'b') + " ", 4) + "heartburn tail",
       "heartburn", "… [heartburn]", "tail"},
      {"a match longer than the limit", "before " + std::string(300, 'h'), std::string(300, 'h'),
       "… [hhh", "hhh] …"},
  };
  for (const Case& c : cases) {
    const search::Snippet s = search::make_snippet(
        c.text, [&](const search::Token& t) { return !c.marked.empty() && t.word == c.marked; });
    const std::string shown = search::bracketed(s);
    // The text's bytes, and the two ellipses of three bytes with their spaces.
    EXPECT_LE(s.text.size(), search::snippet_bytes + 8) << c.what;
    EXPECT_EQ(console::printable(s.text), s.text) << c.what << ": whole characters only";
    EXPECT_TRUE(shown.starts_with(c.starts)) << c.what << ": " << shown;
    EXPECT_TRUE(shown.ends_with(c.ends)) << c.what << ": " << shown;
    for (const auto& [from, to] : s.marks) EXPECT_LE(to, s.text.size()) << c.what;
  }
}

}  // namespace
