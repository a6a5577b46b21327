// A store opened the first time a controller asks for it, so that a scene without the reader's
// details never touches their folder. Once opened, its notice (a file set aside, details that
// will not be kept) goes to the log as one line.
#pragma once

#include <functional>
#include <memory>

#include "scene/details_store.hpp"
#include "scene/log.hpp"

namespace store {

class OpenedOnUse final : public scene::DetailsStore {
 public:
  using Opener = std::function<std::unique_ptr<scene::DetailsStore>()>;
  OpenedOnUse(Opener open, scene::LogSink& log) : open_(std::move(open)), log_(log) {}

  const std::optional<scene::Details>& details() const override { return get().details(); }
  bool save(const scene::Details& details) override { return get().save(details); }
  bool drop_details() override { return get().drop_details(); }
  const scene::ReaderTools& tools() const override { return get().tools(); }
  bool save_tools(const scene::ReaderTools& tools) override { return get().save_tools(tools); }
  bool forget() override { return get().forget(); }
  const std::string& notice() const override { return get().notice(); }
  scene::StoreTrouble trouble() const override { return get().trouble(); }
  std::uint64_t revision() const override { return get().revision(); }

 private:
  scene::DetailsStore& get() const {
    if (!opened_) {
      opened_ = open_();
      if (!opened_->notice().empty()) log_.info(opened_->notice());
    }
    return *opened_;
  }

  Opener open_;
  scene::LogSink& log_;
  mutable std::unique_ptr<scene::DetailsStore> opened_;
};

// The details file in `folder`, or in the default folder when none is given; a store for the run
// only, saying so, when there is no folder to use.
std::unique_ptr<scene::DetailsStore> open_details(const std::optional<std::string>& folder);

}  // namespace store
