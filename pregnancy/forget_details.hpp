// "Forget my details": a confirmation first, then the details removed from the device.
#pragma once

#include <string>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class ForgetDetails : public scene::Controller {
 public:
  scene::NodeRef ConfirmPrompt;
  // What became of the last removal.
  scene::NodeRef DoneText;
  // What it says there, in the scene's words.
  std::string Removed;
  std::string NotRemoved;

  // Left out of rehearsals, as a controller is by default: a route through it, played for real,
  // could remove the reader's details.
  void Ask() { ConfirmPrompt.show(); }
  void Forget();
  void Keep() { ConfirmPrompt.hide(); }

  void start() override { DoneText.hide(); }
  static void describe(scene::ClassTable<ForgetDetails>& t);
};
