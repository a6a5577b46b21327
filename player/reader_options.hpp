// The reader's side of every command: the date taken as today, and the folder of the reader's
// details; and the clock, store and calendar (a file beside the details) made from them for one
// run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "calendar/calendar_file.hpp"
#include "scene/clock.hpp"
#include "scene/engine.hpp"
#include "store/opened_on_use.hpp"

namespace player {

struct ReaderOptions {
  // `--today YYYY-MM-DD`: unset is the device's local date.
  std::optional<scene::Date> today;
  // `--data-dir DIR`: unset is the default folder of the details file.
  std::optional<std::string> data_dir;
};

// The clock, store and calendar of one run, given to an engine that they outlive.
class ReaderServices {
 public:
  ReaderServices(const ReaderOptions& options, scene::LogSink& log);
  void install(scene::Engine& engine) const;
  const scene::Clock& clock() const { return *clock_; }
  scene::DetailsStore& store() const { return *store_; }
  scene::Calendar& calendar() const { return *calendar_; }

 private:
  std::unique_ptr<scene::Clock> clock_;
  std::unique_ptr<store::OpenedOnUse> store_;
  std::unique_ptr<calendar::CalendarFile> calendar_;
};

}  // namespace player
