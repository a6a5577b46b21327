// A list the reader ticks, item by item, and keeps: the hospital bag (its items those of the
// guide's labour page) and the birth preferences to talk over with her midwife. Each item's tick
// is kept with her details under the id of its mark, so a list whose items move keeps its ticks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class Checklist : public scene::Controller {
 public:
  static constexpr std::size_t item_count = 16;

  scene::NodeRef Page;
  // Item k's mark, shown while it is ticked, and the words that say so.
  std::array<scene::NodeRef, item_count> mark;
  std::array<scene::NodeRef, item_count> said;
  scene::NodeRef SaveProblem;
  std::string NotKept;

  // Says nothing of how it comes back, as a controller by default: a rehearsal runs an
  // understudy in its stead, and a route may end with the tap that opens the list but never
  // goes through an item, which, played for real, would tick it.

  void Open() { Page.show(); }
  void Close() { Page.hide(); }
  // Ticks item k, or takes its tick away: the handlers Toggle1 … Toggle16.
  void toggle(std::size_t k);

  void start() override;
  void frame() override;
  static void describe(scene::ClassTable<Checklist>& t);

 private:
  void render();

  std::optional<std::uint64_t> revision_;
};
