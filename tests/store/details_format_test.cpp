// The details file's text: what a save writes reads back, files of the earlier versions read as
// they did, and anything else is refused with the line and the fault.
#include "store/details_format.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace {

using namespace std::chrono_literals;

// The dates agree with each other and with the text expected below: the birth falls five days
// before the due date, and the contraction times derive from the due date, so changing it moves
// them too.
const scene::Date due{std::chrono::year{2027}, std::chrono::month{8}, std::chrono::day{4}};
const scene::Date born{std::chrono::year{2027}, std::chrono::month{7}, std::chrono::day{30}};
// Three days before 4 August is 1 August, so this is 2027-08-01T10:10:00Z. Starting from sys_days
// makes it UTC, whatever the time zone of the machine that runs the tests.
const scene::Seconds ten_past_ten = std::chrono::sys_days{due} - std::chrono::days{3} + 10h + 10min;

// A refusal is reported as a non-fatal failure carrying the parser's message. The empty Kept
// returned in that case lets the calling test go on, and its own comparison then fails as well
// wherever it expects something to have been kept.
store::Kept parsed(const std::string& text) {
  auto result = store::parse_details(text);
  if (auto* problem = std::get_if<std::string>(&result)) ADD_FAILURE() << *problem;
  return std::holds_alternative<store::Kept>(result) ? std::get<store::Kept>(result)
                                                     : store::Kept{};
}

TEST(DetailsFormat, WhatIsWrittenReadsBack) {
  scene::ReaderTools tools;
  // The third number is empty on purpose. The text expected below has no gp_phone line, so an
  // empty number is left out of the file and not written as a key without a value.
  tools.numbers = {"+44 20 7946 0000", "07700 900123", ""};
  // The second start is 10:10:00 plus 6 min 5 s, or 10:16:05, so the seconds must survive the
  // round trip. The contraction still running starts at 10:21:00 and is written under its own key,
  // since it has no length yet.
  tools.contractions = {{ten_past_ten, 55s}, {ten_past_ten + 6min + 5s, 61s}};
  tools.contraction_started = ten_past_ten + 11min;
  tools.ticked = {"bag_her_notes", "prefs_pain_relief"};
  const store::Kept all{scene::Details{due, false, born}, tools};
  // Four shapes a save can meet: details with a birth date and tools, details alone, tools with no
  // due date at all, and details whose last flag is set while the birth date is empty. The third
  // shows that a current file may lack a due date, provided no other line depends on one.
  for (const store::Kept& kept :
       {all, store::Kept{scene::Details{due, true}, {}}, store::Kept{std::nullopt, tools},
        store::Kept{scene::Details{due, false, std::nullopt, true}, tools}}) {
    EXPECT_EQ(parsed(store::format_details(kept)), kept);
  }
  // The round trip alone would pass if writer and reader changed together, so the exact text is
  // pinned too: the order of the keys, one line per contraction and per ticked item, and the
  // version ahead of every other key. The heading before it starts with # and does not count as a
  // key.
  EXPECT_EQ(store::format_details(all),
            "# Your details for the pregnancy and baby guide. They stay on this device.\n"
            "version: 3\n"
            "due_date: 2027-08-04\n"
            "first_baby: false\n"
            "birth_date: 2027-07-30\n"
            "unit_phone: +44 20 7946 0000\n"
            "midwife_phone: 07700 900123\n"
            "contraction: 2027-08-01T10:10:00Z 55\n"
            "contraction: 2027-08-01T10:16:05Z 61\n"
            "contraction_started: 2027-08-01T10:21:00Z\n"
            "ticked: bag_her_notes\n"
            "ticked: prefs_pain_relief\n");
}

// A file of the first version, as the guide wrote it before the tools: the same details, and
// nothing else.
TEST(DetailsFormat, AFileOfTheFirstVersionReadsWithoutLoss) {
  // Version 1 knew nothing of birth dates, ended pregnancies or tools, so these must come back as
  // their defaults: no birth date, not ended, and an empty set of tools.
  const store::Kept kept = parsed(
      "# Your details for the pregnancy and baby guide. They stay on this device.\n"
      "version: 1\ndue_date: 2027-08-04\nfirst_baby: false\n");
  EXPECT_EQ(kept, (store::Kept{scene::Details{due, false}, {}}));
}

// A file of the second version, as the guide wrote it before a pregnancy could be ended: all it
// held, a pregnancy still counted, and the next save the same in the current version.
TEST(DetailsFormat, AFileOfTheSecondVersionReadsWithoutLossAndSavesAsTheCurrentOne) {
  // Kept apart from the version line because it serves twice, as the input under version 2 and as
  // the expected output under version 3. Its lines must therefore stay in the order in which a
  // save writes them.
  const std::string body =
      "due_date: 2027-08-04\nfirst_baby: true\nunit_phone: 020 7946 0000\n"
      "contraction: 2027-08-01T10:10:00Z 55\ncontraction_started: 2027-08-01T10:21:00Z\n"
      "ticked: bag_her_notes\n";
  const store::Kept kept = parsed("version: 2\n" + body);
  scene::ReaderTools tools;
  tools.numbers.unit = "020 7946 0000";
  tools.contractions = {{ten_past_ten, 55s}};
  tools.contraction_started = ten_past_ten + 11min;
  tools.ticked = {"bag_her_notes"};
  EXPECT_EQ(kept, (store::Kept{scene::Details{due, true}, tools}));
  // The input had no heading, yet the save adds one. Nothing is written for the absent birth date
  // or for a pregnancy that has not ended, so apart from the heading and the version number the
  // file is unchanged.
  EXPECT_EQ(store::format_details(kept),
            "# Your details for the pregnancy and baby guide. They stay on this device.\n"
            "version: 3\n" +
                body);
}

TEST(DetailsFormat, RefusesEveryOtherText) {
  // The text ends in "first_baby: true" and a newline, so dropping three characters leaves
  // "first_baby: tr" with no newline. The missing newline is what gets reported, not the bad flag.
  const std::string good = store::format_details({scene::Details{due, true}, {}});
  struct {
    const char* name;
    // In the garbage case the literal is split after \x7f because a hex escape takes in every hex
    // digit that follows, and the E would otherwise become part of it.
    std::string text;
    // Compared whole, so rewording a message in the parser means changing it here. Which keys are
    // known depends on the file's version: unit_phone is unknown in version 1, and pregnancy_ended
    // is unknown in version 2.
    std::string error;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"cut in a line", good.substr(0, good.size() - 3), "the file ends in the middle of a line"},
      {"cut at a line", "version: 1\ndue_date: 2027-08-04\n", "first_baby is missing"},
      {"garbage",
       "\x7f"
       "ELF\x02\x01\n",
       "line 1: a control character"},
      {"not key value", "version 1\n", "line 1: not a `key: value` line"},
      {"future version", "version: 4\ndue_date: 2027-08-04\nfirst_baby: true\n",
       "line 1: written by a newer version of the guide (file version 4)"},
      {"a birth date in version 2", "version: 2\ndue_date: 2027-08-04\nbirth_date: 2027-07-30\n",
       "line 3: an unknown key 'birth_date'"},
      {"a birth date that is no date",
       "version: 3\ndue_date: 2027-08-04\nfirst_baby: true\nbirth_date: 2027-07-32\n",
       "line 4: the birth date is not a date written YYYY-MM-DD"},
      {"a birth date without a due date", "version: 3\nbirth_date: 2027-07-30\n",
       "a birth date without a due date"},
      {"a second birth date",
       "version: 3\ndue_date: 2027-08-04\nfirst_baby: true\nbirth_date: 2027-07-30\n"
       "birth_date: 2027-07-31\n",
       "line 5: a second birth_date"},
      {"version not first", "due_date: 2027-08-04\nversion: 1\n",
       "line 1: the version must come first"},
      {"version zero", "version: 0\n", "line 1: the version is not a number"},
      {"version one without a date", "version: 1\n", "the due date is missing"},
      {"a first baby without a date", "version: 2\nfirst_baby: true\n", "the due date is missing"},
      {"bad date", "version: 1\ndue_date: 2027-02-30\nfirst_baby: true\n",
       "line 2: the due date is not a date written YYYY-MM-DD"},
      {"bad flag", "version: 1\ndue_date: 2027-08-04\nfirst_baby: yes\n",
       "line 3: first_baby is not true or false"},
      {"twice", "version: 1\ndue_date: 2027-08-04\ndue_date: 2027-08-05\n",
       "line 3: a second due_date"},
      {"unknown key", "version: 1\nname: Sam\n", "line 2: an unknown key 'name'"},
      // Quoted as every other message quotes a text: cut after 128 bytes.
      {"a 3 KB unknown key", "version: 1\n" + std::string(3000, 'k') + ": x\n",
       "line 2: an unknown key '" + std::string(128, 'k') + "...'"},
      {"a tool's key in version 1", "version: 1\nunit_phone: 0123 456789\n",
       "line 2: an unknown key 'unit_phone'"},
      {"trailing space", "version: 1 \n", "line 1: the version is not a number"},
      {"too large", "# " + std::string(70000, 'x') + "\n", "the file is too large to be ours"},
      {"a letter in a number", "version: 2\nunit_phone: 0123 45678a\n",
       "line 2: unit_phone is not a phone number"},
      {"a short number", "version: 2\ngp_phone: 12\n", "line 2: gp_phone is not a phone number"},
      {"a second number", "version: 2\nunit_phone: 0123 456789\nunit_phone: 0123 456789\n",
       "line 3: a second unit_phone"},
      {"a contraction without its length", "version: 2\ncontraction: 2027-08-01T10:10:00Z\n",
       "line 2: a contraction is not a start written YYYY-MM-DDTHH:MM:SSZ and seconds"},
      {"a contraction at 25 o'clock", "version: 2\ncontraction: 2027-08-01T25:10:00Z 60\n",
       "line 2: a contraction is not a start written YYYY-MM-DDTHH:MM:SSZ and seconds"},
      {"a contraction of a negative length", "version: 2\ncontraction: 2027-08-01T10:10:00Z -5\n",
       "line 2: a contraction is not a start written YYYY-MM-DDTHH:MM:SSZ and seconds"},
      {"a contraction of two days", "version: 2\ncontraction: 2027-08-01T10:10:00Z 172800\n",
       "line 2: a contraction is not a start written YYYY-MM-DDTHH:MM:SSZ and seconds"},
      {"a start in local time", "version: 2\ncontraction_started: 2027-08-01T10:10:00\n",
       "line 2: contraction_started is not a time written YYYY-MM-DDTHH:MM:SSZ"},
      {"a tick with a space", "version: 2\nticked: bag notes\n",
       "line 2: a ticked item is not an id"},
      {"a tick twice", "version: 2\nticked: a\nticked: a\n", "line 3: an item ticked twice"},
      {"an ended pregnancy in version 2",
       "version: 2\ndue_date: 2027-08-04\nfirst_baby: true\npregnancy_ended: true\n",
       "line 4: an unknown key 'pregnancy_ended'"},
      {"an ended pregnancy written false",
       "version: 3\ndue_date: 2027-08-04\nfirst_baby: true\npregnancy_ended: false\n",
       "line 4: pregnancy_ended is not true"},
      {"an ended pregnancy twice",
       "version: 3\ndue_date: 2027-08-04\nfirst_baby: true\npregnancy_ended: true\n"
       "pregnancy_ended: true\n",
       "line 5: a second pregnancy_ended"},
      {"an ended pregnancy without a date", "version: 3\npregnancy_ended: true\n",
       "the due date is missing"},
  };
  for (const auto& c : cases) {
    auto result = store::parse_details(c.text);
    // Fatal, unlike the check after it: std::get would throw if the text had been accepted. One
    // accepted text therefore ends the loop, while a wrong message lets the remaining cases run.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.name;
    EXPECT_EQ(std::get<std::string>(result), c.error) << c.name;
  }
}

}  // namespace
