/*
 * Removes the stored details in two steps: Ask shows the prompt, then Keep closes it with nothing
 * changed or Forget clears the store, closes it and shows the outcome.
 */
#include "pregnancy/forget_details.hpp"

#include "scene/engine.hpp"

namespace {

const scene::Registration<ForgetDetails> registration{"ForgetDetails"};

}  // namespace

void ForgetDetails::Forget() {
  // The result is held because it picks the message below; the prompt closes either way.
  const bool removed = engine().store().forget();
  ConfirmPrompt.hide();
  engine().set_text(DoneText, removed ? "Your details have been removed from this device."
                                      : "Your details could not be removed from this device: "
                                        "the file that holds them cannot be changed.");
  DoneText.show();
}

void ForgetDetails::describe(scene::ClassTable<ForgetDetails>& t) {
  t.field("ConfirmPrompt", &ForgetDetails::ConfirmPrompt);
  t.field("DoneText", &ForgetDetails::DoneText);
  t.handler("Ask", &ForgetDetails::Ask);
  t.handler("Forget", &ForgetDetails::Forget);
  t.handler("Keep", &ForgetDetails::Keep);
}
