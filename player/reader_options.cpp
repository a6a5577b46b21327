/*
 * Makes one run's clock and details store from the reader's options and lends both to an engine.
 */
#include "player/reader_options.hpp"

namespace player {

// The folder is copied into the lambda, which therefore does not depend on `options` staying
// alive.
ReaderServices::ReaderServices(const ReaderOptions& options, scene::LogSink& log)
    : store_(std::make_unique<store::OpenedOnUse>(
          [folder = options.data_dir] { return store::open_details(folder); }, log)) {
  if (options.today) {
    clock_ = std::make_unique<scene::FixedClock>(*options.today);
  } else {
    clock_ = std::make_unique<scene::LocalClock>();
  }
}

void ReaderServices::install(scene::Engine& engine) const {
  engine.set_clock(*clock_);
  engine.set_store(*store_);
}

}  // namespace player
