/*
 * Removes the reader's details from the store and the calendar and says in a bar whether both
 * succeeded, while the frame step keeps the button in line with the details held.
 */
#include "pregnancy/forget_details.hpp"

#include "scene/engine.hpp"

namespace {

const scene::Registration<ForgetDetails> registration{"ForgetDetails"};

}  // namespace

bool forget_everything(scene::Engine& engine) {
  bool removed = engine.store().forget();
  // `forget` stands before `&& removed`, so the calendar is cleared even when the store failed.
  // Without a calendar the store's result stands alone.
  if (scene::Calendar* calendar = engine.calendar()) removed = calendar->forget() && removed;
  return removed;
}

void ForgetDetails::Forget() {
  const bool removed = forget_everything(engine());
  ConfirmPrompt.hide();
  engine().set_text(DoneText, removed ? Removed : NotRemoved);
  DoneBar.show();
}

void ForgetDetails::frame() {
  ForgetButton.set_shown(engine().store().details().has_value());
  const std::optional<scene::NodeHandle> page = DetailsPage.handle();
  // The bar is hidden once its page is off screen, so an old result does not greet the next visit.
  if (page && !engine().scene().shown_in_hierarchy(*page)) DoneBar.hide();
}

void ForgetDetails::describe(scene::ClassTable<ForgetDetails>& t) {
  t.field("ConfirmPrompt", &ForgetDetails::ConfirmPrompt);
  t.field("DoneBar", &ForgetDetails::DoneBar);
  t.field("DoneText", &ForgetDetails::DoneText);
  t.sets_texts("DoneText", [](const ForgetDetails& f) {
    return std::vector<std::string>{f.Removed, f.NotRemoved};
  });
  t.field("ForgetButton", &ForgetDetails::ForgetButton);
  t.field("DetailsPage", &ForgetDetails::DetailsPage);
  t.wording("Removed", &ForgetDetails::Removed);
  t.wording("NotRemoved", &ForgetDetails::NotRemoved);
  t.handler("Ask", &ForgetDetails::Ask);
  t.handler("Forget", &ForgetDetails::Forget);
  t.handler("Keep", &ForgetDetails::Keep);
  t.handler("CloseDone", &ForgetDetails::CloseDone);
}
