// The links a look may hold: numbers to dial and web pages, nothing that a desktop's opener
// could take for something else; a bad one stops the scene at its value.
#include "look/link.hpp"

#include <gtest/gtest.h>

#include "scenefile/scene_file.hpp"

namespace {

// Several rows sit close to a refused form: a number may start with '+' or '(' and hold dots or
// hyphens inside, a server name may hold a hyphen inside a part, and a web link may end without a
// slash after the server.
const char* const good_links[] = {
    "tel:999",
    "tel:+44-20-7946-0000",
    "tel:(0)20.7946.0000",
    "https://www.nhs.uk",
    "https://111.nhs.uk/",
    "https://www.e-lfh.org.uk/",
    "https://www.nhs.uk/pregnancy/keeping-well/?tab=1#vaccinations",
    "https://www.example.org/a%20b_c~d,e:f+g&h=i",
};

// The fault is the start of the expected message, so a row quotes as much as it needs to tell its
// refusal from others.
struct Bad {
  const char* link;
  const char* fault;
};
// Ordered by the part at fault: the scheme, which must be in lower case, then the phone number,
// the server name, and the path with its % escapes.
const Bad bad_links[] = {
    {"", "a link starts with tel: (a phone number) or https:// (a web page)"},
    {"http://www.nhs.uk", "a link starts with tel:"},
    {"javascript:alert(1)", "a link starts with tel:"},
    {"file:///etc/passwd", "a link starts with tel:"},
    {"TEL:999", "a link starts with tel:"},
    {"tel:", "a tel: link needs a phone number"},
    {"tel:+", "a tel: link needs a phone number"},
    {"tel:999;ext=1", "a tel: link takes a phone number"},
    {"tel:999 999", "a tel: link takes a phone number"},
    {"tel:999\n", "a tel: link takes a phone number"},
    {"tel:-999", "a tel: link's number starts with a digit or '(' and ends with a digit"},
    {"tel:+.999", "a tel: link's number starts with a digit"},
    {"tel:999-", "a tel: link's number starts with a digit"},
    {"https://", "an https: link names a web server"},
    {"https://nhs", "an https: link names a web server"},
    {"https://.nhs.uk", "an https: link names a web server"},
    {"https://www..nhs.uk", "an https: link names a web server"},
    {"https://-x.nhs.uk", "an https: link names a web server"},
    {"https://a.b-/", "an https: link names a web server"},
    {"https://www.nhs-.uk/", "an https: link names a web server"},
    {"https://www.-nhs.uk/", "an https: link names a web server"},
    {"https://www.nhs.uk./", "an https: link names a web server"},
    {"https://user@www.nhs.uk",
     "an https: link names a web server such as www.nhs.uk, with no user"},
    {"https://www.nhs.uk:8080/",
     "an https: link names a web server such as www.nhs.uk, with no user"},
    {"https://www.nhs.uk/a b", "a link's path holds letters"},
    {"https://www.nhs.uk/$(reboot)", "a link's path holds letters"},
    {"https://www.nhs.uk/a'b", "a link's path holds letters"},
    {"https://www.nhs.uk/a;b", "a link's path holds letters"},
    {"https://www.nhs.uk/%zz", "a % in a link starts two hex digits"},
    {"https://www.nhs.uk/%2", "a % in a link starts two hex digits"},
};

TEST(Link, TelAndHttpsOnlyWrittenPlainly) {
  for (const char* link : good_links) {
    EXPECT_EQ(look::link_fault(link), std::nullopt) << link;
  }
  for (const Bad& bad : bad_links) {
    std::optional<std::string> fault = look::link_fault(bad.link);
    // Stops here on an accepted link, since the next line reads the fault's text.
    ASSERT_TRUE(fault) << bad.link;
    EXPECT_TRUE(fault->starts_with(bad.fault)) << bad.link << ": " << *fault;
  }
  // Each character is allowed in a path, so the length alone, 19 + 2048 = 2067 characters, must
  // cause the refusal.
  EXPECT_TRUE(look::link_fault("https://www.nhs.uk/" + std::string(2048, 'a')));
}

TEST(Link, ABadLinkStopsTheSceneAtItsValue) {
  const std::string scene = "nodes:\n  - id: call\n    look: {text: Call, link: ";
  EXPECT_EQ(scenefile::read_scene_text(scene + "\"tel:999\"}\n", "s.yaml").nodes[0].look->link,
            "tel:999");
  // The errors are compared from their start, position included. The last row shows that a list is
  // refused even when its one item is a good link.
  struct {
    const char* value;
    const char* error;
  } cases[] = {
      {"\"http://x.org\"}",
       "s.yaml:3:30: a link starts with tel: (a phone number) or https:// (a web page), not "
       "'http://x.org'"},
      {"\"tel:999 ext\"}", "s.yaml:3:30: a tel: link takes a phone number"},
      {"[tel:999]}", "s.yaml:3:30: link takes a tel: or https:// link, not a list of 1"},
  };
  for (const auto& c : cases) {
    try {
      scenefile::read_scene_text(scene + c.value + "\n", "s.yaml");
      // Reached only when a bad link was read without an error.
      ADD_FAILURE() << c.value;
    } catch (const scenefile::SceneError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.error)) << e.what();
    }
  }
}

}  // namespace
