// A controller class for engine tests: its hooks and handlers write what they do to the log.
#pragma once

#include <string>
#include <utility>

#include "scene/controller.hpp"
#include "scene/engine.hpp"
#include "scene/registry.hpp"
#include "scene/slot.hpp"

namespace testing_support {

class Probe : public scene::Controller {
 public:
  scene::NodeRef a;
  scene::NodeRef b;
  std::string label;
  bool fail_in_start = false;
  // A frame hook that destroys the node of the controller with this id.
  std::string destroys_in_frame;
  inline static scene::Slot<Probe> Latest{"Probe.Latest"};

  void start() override {
    engine().log_info("start " + id());
    if (fail_in_start) a.show();
    Latest.set(*this);
  }
  void frame() override {
    engine().log_info("frame " + id() +
                      (engine().key_down(scene::Engine::back_key) ? " back" : ""));
    if (!destroys_in_frame.empty()) {
      engine().destroy(*engine().scene().find(std::exchange(destroys_in_frame, "")));
    }
  }
  void show_a_then_b() {
    a.show();
    b.show();
  }
  void quit() { engine().quit(); }
  void cancel_quit() { engine().cancel_quit(); }
  void keep() { engine().keep_across_scenes(node()); }
  // What standard code throws: an index past the end, and something that is no exception class.
  void past_the_end() { label = std::string().at(1); }
  void throw_number() { throw 7; }

  static void describe(scene::ClassTable<Probe>& t) {
    t.field("a", &Probe::a);
    t.field("b", &Probe::b, scene::Binding::optional);
    t.text("label", &Probe::label);
    t.handler("show_a_then_b", &Probe::show_a_then_b);
    t.handler("quit", &Probe::quit);
    t.handler("cancel_quit", &Probe::cancel_quit);
    t.handler("keep", &Probe::keep);
    t.handler("past_the_end", &Probe::past_the_end);
    t.handler("throw_number", &Probe::throw_number);
    t.registers(Latest);
  }
};

}  // namespace testing_support
