/*
 * Runs the app in a window, with links handed to the desktop and, when there is one, a screen
 * reader kept in step. Failures that arrive as exceptions become one line on `err` and status 2.
 */
#include "desktop/open_command.hpp"

#include <chrono>

#include "desktop/desktop_links.hpp"
#include "desktop/screen_reader.hpp"
#include "desktop/x11_failures.hpp"

namespace desktop {
namespace {

std::int64_t steady_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int open(const window::AppOptions& options, std::ostream& out, std::ostream& err) {
  end_on_x11_failure(out);
  try {
    DesktopLinks links(err);
    // The caller's options are const, so the hooks go on a copy.
    window::AppOptions with_links = options;
    with_links.open_link = [&](const std::string& link) {
      // Flushed first, so that output so far comes before anything that open() says on `err`.
      out.flush();
      links.open(link);
    };
    // A screen reader follows the screens while the desktop's accessibility is on.
    std::unique_ptr<ScreenReader> reader = ScreenReader::start();
    if (reader) {
      with_links.painted = [&reader](window::App& app) { reader->follow(app); };
      with_links.poll = [&reader](window::App& app) { return reader->answer(app); };
    }
    // Declared after `links` and `reader`, so it is destroyed before them: its hooks hold
    // references to both.
    window::App app(with_links, out, steady_milliseconds);
    return app.run();
  } catch (const window::NoDisplay&) {
    out.flush();
    err << "guide: no display found; guide shot and guide play work without one\n";
    return 2;
  } catch (const std::runtime_error& problem) {
    out.flush();
    err << problem.what() << '\n';
    return 2;
  }
}

}  // namespace desktop
