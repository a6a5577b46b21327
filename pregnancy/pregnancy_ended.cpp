#include "pregnancy/pregnancy_ended.hpp"

#include "pregnancy/forget_details.hpp"
#include "scene/engine.hpp"
#include "steps/ad_manager.hpp"

namespace {

const scene::Registration<PregnancyEnded> registration{"PregnancyEnded"};

}  // namespace

void PregnancyEnded::Open() {
  ProblemBar.hide();
  EndedPage.show();
}

// Without a due date there is nothing to stop counting, and what the tools keep stays. Saved again
// when already ended: a save that failed before may be kept now.
void PregnancyEnded::Keep() {
  std::optional<scene::Details> details = engine().store().details();
  if (details) {
    details->ended = true;
    if (!engine().store().save(*details)) return said(NotSaved);
  }
  Support();
}

void PregnancyEnded::Forget() {
  if (!forget_everything(engine())) return said(NotRemoved);
  Support();
}

void PregnancyEnded::Support() {
  EndedPage.hide();
  SupportPage.show();
  SupportBackButton.show();
}

// The page stays, so that the reader reads what became of her choice; the support page is a tap
// away on it.
void PregnancyEnded::said(const std::string& problem) {
  engine().set_text(ProblemText, problem);
  ProblemBar.show();
}

void PregnancyEnded::frame() {
  const scene::Scene& scene = engine().scene();
  auto on_screen = [&](const scene::NodeRef& page) {
    const std::optional<scene::NodeHandle> node = page.handle();
    return node && scene.shown_in_hierarchy(*node);
  };
  const bool quiet = on_screen(EndedPage) || on_screen(SupportPage);
  if (quiet != quiet_ && steps::AdManager::Instance.is_set()) {
    quiet_ = quiet;
    steps::AdManager::Instance.get()->set_quiet(quiet);
  }
  const std::optional<scene::Details>& details = engine().store().details();
  AboutLink.set_shown(details && !details->ended);
}

void PregnancyEnded::describe(scene::ClassTable<PregnancyEnded>& t) {
  t.field("EndedPage", &PregnancyEnded::EndedPage);
  t.field("ProblemBar", &PregnancyEnded::ProblemBar);
  t.field("ProblemText", &PregnancyEnded::ProblemText);
  t.sets_texts("ProblemText", [](const PregnancyEnded& p) {
    return std::vector<std::string>{p.NotSaved, p.NotRemoved};
  });
  t.field("SupportPage", &PregnancyEnded::SupportPage);
  t.field("SupportBackButton", &PregnancyEnded::SupportBackButton);
  t.field("AboutLink", &PregnancyEnded::AboutLink);
  t.wording("NotSaved", &PregnancyEnded::NotSaved);
  t.wording("NotRemoved", &PregnancyEnded::NotRemoved);
  t.handler("Open", &PregnancyEnded::Open);
  t.handler("Close", &PregnancyEnded::Close);
  t.handler("CloseProblem", &PregnancyEnded::CloseProblem);
  t.handler("Keep", &PregnancyEnded::Keep);
  t.handler("Forget", &PregnancyEnded::Forget);
  t.handler("Support", &PregnancyEnded::Support);
  t.reads(steps::AdManager::Instance);
}
