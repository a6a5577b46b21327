// The line that the front ends print for a link that a tap opens, written once so that a window
// and a headless run of the same scene read alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/out.hpp"
#include "scene/effects.hpp"

namespace console {

// The engine's links in a front end: each one's line, "link: LINK", printed on `out`, then given
// to `open` where the platform opens links.
class PrintedLinks final : public scene::Links {
 public:
  explicit PrintedLinks(Out out, std::function<void(const std::string&)> open = {})
      : out_(out), open_(std::move(open)) {}
  void open(std::string_view link) override;

 private:
  Out out_;
  std::function<void(const std::string&)> open_;
};

}  // namespace console
