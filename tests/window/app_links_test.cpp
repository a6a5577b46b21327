// Links in the window: a tap or Enter on one prints its line and hands it to the opener, after
// the handler of a button that has one too; and the desktop's opener, started without a shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "desktop/desktop_links.hpp"
#include "support/temp_dir.hpp"
#include "tests/window/app_fixture.hpp"

namespace {

class AppLinks : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    window::AppOptions options;
    options.scene = GUIDE_SOURCE_DIR "/tests/window/data/links.yaml";
    options.renderer = window::RendererKind::software;
    options.open_link = [this](const std::string& link) { opened.push_back(link); };
    app = std::make_unique<window::App>(options, out, [this] { return now; });
    ASSERT_EQ(app->start(), std::nullopt);
  }
  std::vector<std::string> opened;
};

TEST_F(AppLinks, ATapOpensTheLinkAfterTheHandler) {
  tap("call");
  EXPECT_EQ(opened, std::vector<std::string>{"tel:999"});
  EXPECT_EQ(out.str(), "link: tel:999\n");
  tap("page_button");
  EXPECT_TRUE(shown("panel_one")) << "the handler ran";
  EXPECT_EQ(opened, (std::vector<std::string>{"tel:999", "https://www.nhs.uk/"}));
  EXPECT_TRUE(out.str().ends_with("link: https://www.nhs.uk/\n")) << out.str();
}

TEST_F(AppLinks, EnterOnTheFocusedLinkOpensIt) {
  key(SDLK_TAB);
  ASSERT_TRUE(app->focus());
  EXPECT_EQ(app->screen().boxes[*app->focus()].id, "call");
  key(SDLK_RETURN);
  EXPECT_EQ(opened, std::vector<std::string>{"tel:999"});
}

// The fake handler writes the arguments it was given, one a line, as a shell would not keep them,
// and whether a file that the program holds open reached it.
TEST(DesktopLinks, StartsTheHandlerWithTheLinkAsItsOneArgument) {
  testing_support::TempDir dir;
  const std::filesystem::path got = dir.path() / "got.txt";
  const int held = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(held, 3);
  const std::string handler =
      dir.write("opener.sh",
                "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; [ -e /proc/$$/fd/" +
                    std::to_string(held) + " ] && echo inherited; } > " + got.string() +
                    ".part; mv " + got.string() + ".part " + got.string() + "\n");
  std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
  std::ostringstream err;
  desktop::DesktopLinks links(err, handler);
  ASSERT_TRUE(links.open("https://www.nhs.uk/a?b=1&c=2#d"));
  for (int i = 0; i < 500 && !std::filesystem::exists(got); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(got);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "https://www.nhs.uk/a?b=1&c=2#d\n");
  EXPECT_EQ(err.str(), "");
  ::close(held);
}

// Quick taps on one link while its handler is still at work start it once; another link starts a
// handler of its own, and the first link again once its handler is done.
TEST(DesktopLinks, ALinkHasOneHandlerAtATime) {
  testing_support::TempDir dir;
  const std::string log = (dir.path() / "log.txt").string();
  const std::string ended = (dir.path() / "ended.txt").string();
  const std::string go = (dir.path() / "go").string();
  // It notes its link, works until `go` is there (or ten seconds have passed), and notes its end.
  const std::string handler = dir.write(
      "opener.sh", "#!/bin/sh\necho \"$1\" >> " + log + "\ni=0\nwhile [ ! -e " + go +
                       " ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\necho >> " + ended +
                       "\n");
  std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
  std::ostringstream err;
  desktop::DesktopLinks links(err, handler);
  auto lines = [](const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  // Until `done` holds, for at most five seconds.
  auto wait = [](const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  for (int tap = 0; tap < 30; ++tap) EXPECT_TRUE(links.open("tel:999"));
  EXPECT_TRUE(links.open("tel:111"));
  wait([&] { return lines(log).size() >= 2; });
  // Time for any handler started more than once to say so.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<std::string> started = lines(log);
  std::sort(started.begin(), started.end());
  EXPECT_EQ(started, (std::vector<std::string>{"tel:111", "tel:999"}));

  // Once both have ended, a tap starts the link's handler again, and that one alone.
  std::ofstream(go) << "";
  wait([&] { return lines(ended).size() == 2; });
  std::filesystem::remove(go);
  wait([&] {
    links.open("tel:999");
    return lines(log).size() >= 3;
  });
  for (int tap = 0; tap < 30; ++tap) EXPECT_TRUE(links.open("tel:999"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(lines(log).size(), 3u);
  std::ofstream(go) << "";
  wait([&] { return lines(ended).size() == 3; });
  EXPECT_EQ(err.str(), "");
}

TEST(DesktopLinks, RefusesABadLinkAndSaysWhenThereIsNoHandler) {
  std::ostringstream err;
  desktop::DesktopLinks none(err, "/nonexistent/xdg-open");
  EXPECT_FALSE(none.open("tel:999"));
  EXPECT_TRUE(
      err.str().starts_with("guide: cannot open 'tel:999': no /nonexistent/xdg-open to "
                            "open links with"))
      << err.str();
  err.str("");
  desktop::DesktopLinks links(err, "true");
  EXPECT_FALSE(links.open("tel:999; reboot"));
  EXPECT_TRUE(err.str().starts_with("guide: not opening 'tel:999; reboot': a tel: link takes"))
      << err.str();
}

}  // namespace
