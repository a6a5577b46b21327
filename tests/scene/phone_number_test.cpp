// The phone numbers a reader keeps: digits in groups, a leading +, 3 to 15 digits; and the link
// that dials one.
#include "scene/phone_number.hpp"

#include <gtest/gtest.h>

namespace {

using scene::PhoneFault;

TEST(PhoneNumber, KeepsDigitsInGroupsWithALeadingPlus) {
  // Digits alone count towards the limits: "+44 20 7946 0000 1234" has 2+2+4+4+4 = 16 and is one
  // too many. The lengths 3 and 15 are accepted, 2 and 16 refused. Groups are parted by exactly
  // one space, with none at either end or after the plus. The link keeps the plus and drops the
  // spaces.
  const struct {
    const char* number;
    PhoneFault fault;
    const char* link;
  } cases[] = {
      {"020 7946 0000", PhoneFault::none, "tel:02079460000"},
      {"+44 20 7946 0000", PhoneFault::none, "tel:+442079460000"},
      {"111", PhoneFault::none, "tel:111"},
      {"123456789012345", PhoneFault::none, "tel:123456789012345"},
      {"", PhoneFault::too_short, nullptr},
      {"+", PhoneFault::too_short, nullptr},
      {"12", PhoneFault::too_short, nullptr},
      {"1234567890123456", PhoneFault::too_long, nullptr},
      {"+44 20 7946 0000 1234", PhoneFault::too_long, nullptr},
      {"020  7946", PhoneFault::not_a_number, nullptr},
      {" 0207946", PhoneFault::not_a_number, nullptr},
      {"0207946 ", PhoneFault::not_a_number, nullptr},
      {"+ 44 20", PhoneFault::not_a_number, nullptr},
      {"44+20 7946", PhoneFault::not_a_number, nullptr},
      {"020-7946-0000", PhoneFault::not_a_number, nullptr},
      {"020 7946 000a", PhoneFault::not_a_number, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scene::phone_fault(c.number), c.fault) << c.number;
    // Refused numbers carry a null link, and tel_link is not called for them.
    if (c.link) {
      EXPECT_EQ(scene::tel_link(c.number), c.link);
    }
  }
}

}  // namespace
