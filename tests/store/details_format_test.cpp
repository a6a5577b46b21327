// The details file's text: what a save writes reads back, and anything else is refused with
// the line and the fault.
#include "store/details_format.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace {

const scene::Date due{std::chrono::year{2027}, std::chrono::month{8}, std::chrono::day{4}};

TEST(DetailsFormat, WhatIsWrittenReadsBack) {
  for (bool first : {true, false}) {
    const std::string text = store::format_details({due, first});
    auto parsed = store::parse_details(text);
    ASSERT_TRUE(std::holds_alternative<scene::Details>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<scene::Details>(parsed), (scene::Details{due, first}));
  }
  EXPECT_EQ(store::format_details({due, true}),
            "# Your details for the pregnancy and baby guide. They stay on this device.\n"
            "version: 1\ndue_date: 2027-08-04\nfirst_baby: true\n");
}

TEST(DetailsFormat, RefusesEveryOtherText) {
  const std::string good = store::format_details({due, true});
  struct {
    const char* name;
    std::string text;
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
      {"future version", "version: 2\ndue_date: 2027-08-04\nfirst_baby: true\n",
       "line 1: written by a newer version of the guide (file version 2)"},
      {"version not first", "due_date: 2027-08-04\nversion: 1\n",
       "line 1: the version must come first"},
      {"version zero", "version: 0\n", "line 1: the version is not a number"},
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
      {"trailing space", "version: 1 \n", "line 1: the version is not a number"},
      {"too large", "# " + std::string(5000, 'x') + "\n", "the file is too large to be ours"},
  };
  for (const auto& c : cases) {
    auto parsed = store::parse_details(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.name;
    EXPECT_EQ(std::get<std::string>(parsed), c.error) << c.name;
  }
}

}  // namespace
