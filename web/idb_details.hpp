// The reader's details in a browser: the same details file, in a folder that the browser's
// IndexedDB keeps (Emscripten's IDBFS). The folder is filled from IndexedDB before the app
// starts and written back after every change, and the page asks the browser to keep the storage
// rather than clear it under pressure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scene/details_store.hpp"
#include "store/details_file.hpp"

namespace web {

// Mounts the folder and fills it from IndexedDB, then calls the exported
// `guide_details_loaded` from the browser's event loop.
void load_details();

class IdbDetails final : public scene::DetailsStore {
 public:
  IdbDetails();

  const std::optional<scene::Details>& details() const override { return file_.details(); }
  bool save(const scene::Details& details) override;
  bool drop_details() override;
  const scene::ReaderTools& tools() const override { return file_.tools(); }
  bool save_tools(const scene::ReaderTools& tools) override;
  bool forget() override;
  const std::string& notice() const override { return file_.notice(); }
  scene::StoreTrouble trouble() const override { return file_.trouble(); }
  std::uint64_t revision() const override { return file_.revision(); }

 private:
  store::DetailsFile file_;
};

}  // namespace web
