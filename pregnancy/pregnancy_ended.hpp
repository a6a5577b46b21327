// For a reader whose pregnancy has ended: a quiet page, opened from the start screen and the
// about page, that says the guide will stop counting and lets her keep her details (the due date
// then marked as ended, her tools' numbers and lists as they were) or forget them all; either
// way the support page follows. No ad is ever shown on that page or the support page, nor at the
// first return to a menu after them.
#pragma once

#include <string>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class PregnancyEnded : public scene::Controller {
 public:
  scene::NodeRef EndedPage;
  // What a choice that could not be carried out on the device left: a bar over the page, and its
  // text in the scene's words.
  scene::NodeRef ProblemBar;
  scene::NodeRef ProblemText;
  // The support page and its back button, which its own controller shows with it.
  scene::NodeRef SupportPage;
  scene::NodeRef SupportBackButton;
  // The about page's way here, offered while a pregnancy is counted.
  scene::NodeRef AboutLink;
  std::string NotSaved;
  std::string NotRemoved;

  // Left out of rehearsals, as a controller is by default: a route through it, played for real,
  // could end the reader's pregnancy in her details or remove them.
  void Open();
  void Close() { EndedPage.hide(); }
  void CloseProblem() { ProblemBar.hide(); }
  void Keep();
  void Forget();
  // The support page, with nothing changed.
  void Support();

  // The ads stay off while the page or the support page shows; the about page's link follows
  // the details.
  void frame() override;
  static void describe(scene::ClassTable<PregnancyEnded>& t);

 private:
  void said(const std::string& problem);

  // What the ad manager was last told, so that it is told each change once.
  bool quiet_ = false;
};
