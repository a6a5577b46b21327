// "Forget my details": a confirmation first, then the details removed from the device.
#pragma once

#include <string>

#include "scene/controller.hpp"
#include "scene/engine.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

// Removes the details, what the tools keep and the calendar file, which holds the reader's dates
// too. False when any of them could not be removed.
bool forget_everything(scene::Engine& engine);

class ForgetDetails : public scene::Controller {
 public:
  scene::NodeRef ConfirmPrompt;
  // What became of the last removal: a bar on the page of the details, and its text.
  scene::NodeRef DoneBar;
  scene::NodeRef DoneText;
  // Offered only while there are details to forget.
  scene::NodeRef ForgetButton;
  scene::NodeRef DetailsPage;
  // What it says there, in the scene's words.
  std::string Removed;
  std::string NotRemoved;

  // Says nothing of how it comes back, as a controller by default: a rehearsal runs an
  // understudy in its stead, and a route may end with the tap that asks but never goes through
  // the prompt, which, played for real, could remove the reader's details.
  void Ask() { ConfirmPrompt.show(); }
  void Forget();
  void Keep() { ConfirmPrompt.hide(); }
  void CloseDone() { DoneBar.hide(); }

  void start() override { DoneBar.hide(); }
  // The button follows the details held, and the bar leaves with its page.
  void frame() override;
  static void describe(scene::ClassTable<ForgetDetails>& t);
};
