/*
 * The constructor picks the clock and prepares the details store and the calendar from one folder
 * setting; install then hands an engine references to all three, which stay owned here.
 */
#include "player/reader_options.hpp"

#include "store/details_file.hpp"

namespace player {

// The lambda holds its own copy of the folder, so it can run after `options` is gone.
ReaderServices::ReaderServices(const ReaderOptions& options, scene::LogSink& log)
    : store_(std::make_unique<store::OpenedOnUse>(
          [folder = options.data_dir] { return store::open_details(folder); }, log)),
      calendar_(std::make_unique<calendar::CalendarFile>(
          options.data_dir.value_or(store::default_details_folder()))) {
  if (options.today) {
    clock_ = std::make_unique<scene::FixedClock>(*options.today);
  } else {
    clock_ = std::make_unique<scene::LocalClock>();
  }
}

void ReaderServices::install(scene::Engine& engine) const {
  engine.set_clock(*clock_);
  engine.set_store(*store_);
  engine.set_calendar(*calendar_);
}

}  // namespace player
