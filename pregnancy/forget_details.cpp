#include "pregnancy/forget_details.hpp"

#include "scene/engine.hpp"

namespace {

const scene::Registration<ForgetDetails> registration{"ForgetDetails"};

}  // namespace

void ForgetDetails::Forget() {
  const bool removed = engine().store().forget();
  ConfirmPrompt.hide();
  engine().set_text(DoneText, removed ? Removed : NotRemoved);
  DoneText.show();
}

void ForgetDetails::describe(scene::ClassTable<ForgetDetails>& t) {
  t.field("ConfirmPrompt", &ForgetDetails::ConfirmPrompt);
  t.field("DoneText", &ForgetDetails::DoneText);
  t.wording("Removed", &ForgetDetails::Removed);
  t.wording("NotRemoved", &ForgetDetails::NotRemoved);
  t.handler("Ask", &ForgetDetails::Ask);
  t.handler("Forget", &ForgetDetails::Forget);
  t.handler("Keep", &ForgetDetails::Keep);
}
