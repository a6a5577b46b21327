#include "web/idb_details.hpp"

#include <emscripten.h>

namespace web {
namespace {

constexpr const char* folder = "/data/guide";

// Writes the folder's changes to IndexedDB, in one transaction; a failure is said in the
// console, as the page has no other place for it. One write at a time, and one more after it
// for the changes made meanwhile: two at once could land in either order, and a forget right
// after a save come back on the next visit.
void write_back() {
  EM_ASM({
    var sync =
        Module.guideDetailsSync || (Module.guideDetailsSync = {running : false, again : false});
    if (sync.running) {
      sync.again = true;
      return;
    }
    var run = function() {
      sync.running = true;
      sync.again = false;
      FS.syncfs(
          false, function(error) {
            if (error)
              console.warn('guide: your details were not written to the browser: ' + error);
            if (sync.again) {
              run();
            } else {
              sync.running = false;
            }
          });
    };
    run();
  });
}

}  // namespace

void load_details() {
  EM_ASM({
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    FS.syncfs(
        true, function(error) {
          if (error)
            console.warn('guide: your details could not be read from the browser: ' + error);
          _guide_details_loaded();
        });
  });
}

IdbDetails::IdbDetails() : file_(folder) {
  // A file set aside at the start is a change to keep too.
  if (!file_.notice().empty()) write_back();
}

bool IdbDetails::save(const scene::Details& details) {
  const bool saved = file_.save(details);
  write_back();
  return saved;
}

bool IdbDetails::drop_details() {
  const bool dropped = file_.drop_details();
  write_back();
  return dropped;
}

bool IdbDetails::save_tools(const scene::ReaderTools& tools) {
  const bool saved = file_.save_tools(tools);
  write_back();
  return saved;
}

bool IdbDetails::forget() {
  const bool removed = file_.forget();
  write_back();
  return removed;
}

}  // namespace web
