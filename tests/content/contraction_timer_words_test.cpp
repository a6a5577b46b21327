// The contraction timer's words in the bundled guide: every "call at once" sign of the fact
// sheet's list, the advice for a first baby and a later one with the reader's own unit's word
// over it, and nothing that reads as a verdict on how her labour is going.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/content/guide_texts.hpp"

namespace {

std::string text_of(const std::string& id) {
  const scenefile::NodeDesc* n = guide_texts::node(id);
  return n && n->look && n->look->text ? *n->look->text : "";
}

TEST(ContractionTimerWords, TheSignsToCallAboutAtOnceAndWhenToCall) {
  const std::string signs = text_of("timer_help_list");
  for (const char* sign :
       {"waters break", "bleed from your vagina", "moving less", "less than 37 weeks",
        "contraction lasts more than 2 minutes", "6 or more contractions in 10 minutes"}) {
    EXPECT_NE(signs.find(sign), std::string::npos) << sign;
  }
  EXPECT_NE(text_of("timer_first_baby").find("at least every 5 minutes"), std::string::npos);
  EXPECT_NE(text_of("timer_later_baby").find("sooner"), std::string::npos);
  EXPECT_NE(text_of("timer_own_unit").find("do what your own maternity unit has told you"),
            std::string::npos);
}

TEST(ContractionTimerWords, NothingReadsAsAVerdictOnHerLabour) {
  const std::regex verdict(
      "in labour|active labour|established|labour (has|is) (started|begun|starting)|false "
      "labour|not labour|normal|nothing to worry|no need to call|you can wait|too early to call",
      std::regex::icase);
  std::vector<std::string> words;
  for (const guide_texts::Text& t : guide_texts::texts_in("timer_page")) words.push_back(t.text);
  for (const guide_texts::Wording& w : guide_texts::wordings()) {
    if (w.text.id.starts_with("timer.")) words.push_back(w.text.text);
  }
  EXPECT_GE(words.size(), 30u);
  for (const std::string& text : words) EXPECT_FALSE(std::regex_search(text, verdict)) << text;
}

}  // namespace
