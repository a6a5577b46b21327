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

  // The reader's details are no rehearsal's to remove.
  bool rehearsable() const override { return false; }
  void Ask() { ConfirmPrompt.show(); }
  void Forget();
  void Keep() { ConfirmPrompt.hide(); }

  void start() override { DoneText.hide(); }
  static void describe(scene::ClassTable<ForgetDetails>& t);
};
