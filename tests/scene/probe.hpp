// A controller class for engine tests: its hooks and handlers write what they do to the log.
#pragma once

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
  inline static scene::Slot<Probe> Latest{"Probe.Latest"};

  void start() override {
    // Logged before the step that can fail, so a failed start still leaves its line.
    engine().log_info("start " + id());
    if (fail_in_start) a.show();
    // Comes last: when a.show() throws, the slot keeps what it held before.
    Latest.set(*this);
  }
  void frame() override {
    // Gives "frame p back" for id p while the back key is down, otherwise "frame p".
    engine().log_info("frame " + id() +
                      (engine().key_down(scene::Engine::back_key) ? " back" : ""));
  }
  void show_a_then_b() {
    // If b is unset the throw comes after a is shown, and that step is not undone.
    a.show();
    b.show();
  }
  void quit() { engine().quit(); }
  void cancel_quit() { engine().cancel_quit(); }
  void keep() { engine().keep_across_scenes(node()); }

  static void describe(scene::ClassTable<Probe>& t) {
    t.field("a", &Probe::a);
    // Optional, so a test can leave b unbound and reach the failure in show_a_then_b.
    t.field("b", &Probe::b, scene::Binding::optional);
    t.text("label", &Probe::label);
    t.handler("show_a_then_b", &Probe::show_a_then_b);
    t.handler("quit", &Probe::quit);
    t.handler("cancel_quit", &Probe::cancel_quit);
    t.handler("keep", &Probe::keep);
    t.registers(Latest);
  }
};

}  // namespace testing_support
