/*
 * Shows the reader's stored phone numbers, lets her change one on a keypad and opens a dialling
 * link for it. The store holds the numbers, and render() copies them to the page at the start,
 * after a save and whenever a frame finds the store's revision changed. An edit works on draft_
 * alone: edit() fills it from the store, the key handlers change it, and only Save() writes it
 * back, to the number that editing_ names. Save() and Cancel() both end in close_entry(), which
 * also undoes what CallUnit() opened.
 */
#include "tools/call_numbers.hpp"

#include <algorithm>

#include "scene/engine.hpp"
#include "scene/phone_number.hpp"

namespace {

// Constructed during static initialisation, which ties the class to the name that a scene gives
// it.
const scene::Registration<CallNumbers> registration{"CallNumbers"};

// Spaces and a leading + do not count: "+12 34" has four digits.
std::size_t digits_in(const std::string& number) {
  return static_cast<std::size_t>(
      std::count_if(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

void CallNumbers::start() {
  EntryPage.hide();
  render();
}

void CallNumbers::frame() {
  // revision_ is empty until the first render(), and an empty optional equals no number.
  if (revision_ != engine().store().revision()) render();
}

void CallNumbers::render() {
  revision_ = engine().store().revision();
  const scene::PhoneNumbers& numbers = engine().store().tools().numbers;
  // With no number the row says so and loses its call button, so there is nothing to tap that
  // could not dial.
  auto row = [&](const scene::NodeRef& text, const scene::NodeRef& call,
                 const std::string& number) {
    engine().set_text(text, number.empty() ? NotGiven : number);
    call.set_shown(!number.empty());
  };
  row(UnitNumber, UnitCall, numbers.unit);
  row(MidwifeNumber, MidwifeCall, numbers.midwife);
  row(GpNumber, GpCall, numbers.gp);
  for (const scene::NodeRef& button : callButton) {
    // The help line buttons are bound as optional, so a scene may have fewer than the array holds;
    // the rest are skipped.
    if (button.live()) engine().set_text(button, numbers.unit.empty() ? AddUnitText : CallUnitText);
  }
}

// Gives a reference into the struct passed in, so one function serves for reading and for writing.
// The result lasts only as long as that struct. The unit is returned after the switch, which
// leaves no path without a value.
std::string& CallNumbers::number_of(scene::PhoneNumbers& numbers, Which which) {
  switch (which) {
    case Which::midwife:
      return numbers.midwife;
    case Which::gp:
      return numbers.gp;
    case Which::unit:
      break;
  }
  return numbers.unit;
}

// Starts from the stored number, so the reader corrects it instead of typing it again. The page is
// filled before it is shown, and a problem left from an earlier edit is hidden.
void CallNumbers::edit(Which which) {
  editing_ = which;
  scene::PhoneNumbers numbers = engine().store().tools().numbers;
  draft_ = number_of(numbers, which);
  engine().set_text(EntryTitle, which == Which::unit      ? UnitTitle
                                : which == Which::midwife ? MidwifeTitle
                                                          : GpTitle);
  EntryProblem.hide();
  show_draft();
  EntryPage.show();
}

// The numbers page closes too only when CallUnit() opened it for this edit. The flag is then
// cleared, or the next edit begun on the numbers page would close that page as well.
void CallNumbers::close_entry() {
  EntryPage.hide();
  if (from_help_line_) NumbersPage.hide();
  from_help_line_ = false;
}

void CallNumbers::show_draft() {
  engine().set_text(EntryText, draft_.empty() ? EmptyEntry : draft_);
}

// At the limit the key changes nothing but the message. Only digits use up the limit, so spacing a
// number out does not shorten what can be typed.
void CallNumbers::digit(char d) {
  if (digits_in(draft_) == scene::most_phone_digits) {
    engine().set_text(EntryProblem, TooLong);
    EntryProblem.show();
    return;
  }
  EntryProblem.hide();
  draft_ += d;
  show_draft();
}

void CallNumbers::KeyPlus() {
  if (!draft_.empty()) return;
  draft_ = "+";
  show_draft();
}

// Only a digit may come before a space, which rules out a leading space, two in a row and one
// straight after the +.
void CallNumbers::KeySpace() {
  if (draft_.empty() || draft_.back() < '0' || draft_.back() > '9') return;
  draft_ += ' ';
  show_draft();
}

// Takes off one character, be it digit, space or +, and hides the message, which spoke of the
// draft before.
void CallNumbers::KeyDelete() {
  if (draft_.empty()) return;
  draft_.pop_back();
  EntryProblem.hide();
  show_draft();
}

// Spaces at the end go first, so "12 34 " is kept as "12 34". An empty draft skips the check,
// because saving it is how a number is removed.
void CallNumbers::Save() {
  while (draft_.ends_with(' ')) draft_.pop_back();
  if (!draft_.empty() && scene::phone_fault(draft_) != scene::PhoneFault::none) {
    // The keypad makes nothing else: a number of fewer digits than any phone's.
    engine().set_text(EntryProblem, TooShort);
    EntryProblem.show();
    show_draft();
    return;
  }
  // save_tools() takes the whole of the reader's tools, so the change is made to a full copy; a
  // fresh struct would lose her ticks and contractions.
  scene::ReaderTools tools = engine().store().tools();
  number_of(tools.numbers, editing_) = draft_;
  const bool saved = engine().store().save_tools(tools);
  engine().set_text(SaveProblem, NotKept);
  SaveProblem.set_shown(!saved);
  render();
  close_entry();
}

void CallNumbers::CallUnit() {
  if (!engine().store().tools().numbers.unit.empty()) return call(Which::unit);
  // Read before show(), after which the page would count as open already and closing the keypad
  // would leave it up.
  from_help_line_ = !engine().scene().shown(NumbersPage.require());
  NumbersPage.show();
  edit(Which::unit);
}

// Does nothing without a number. The reference points into the local copy, which lives until the
// link is opened.
void CallNumbers::call(Which which) {
  scene::PhoneNumbers numbers = engine().store().tools().numbers;
  const std::string& number = number_of(numbers, which);
  if (!number.empty()) engine().open_link(scene::tel_link(number));
}

void CallNumbers::describe(scene::ClassTable<CallNumbers>& t) {
  t.field("NumbersPage", &CallNumbers::NumbersPage);
  t.field("UnitNumber", &CallNumbers::UnitNumber);
  t.field("MidwifeNumber", &CallNumbers::MidwifeNumber);
  t.field("GpNumber", &CallNumbers::GpNumber);
  t.field("UnitCall", &CallNumbers::UnitCall);
  t.field("MidwifeCall", &CallNumbers::MidwifeCall);
  t.field("GpCall", &CallNumbers::GpCall);
  t.field("SaveProblem", &CallNumbers::SaveProblem);
  t.field("EntryPage", &CallNumbers::EntryPage);
  t.field("EntryTitle", &CallNumbers::EntryTitle);
  t.field("EntryText", &CallNumbers::EntryText);
  t.field("EntryProblem", &CallNumbers::EntryProblem);
  // The scene counts from 1 and the array from 0: callButton1 is callButton[0]. Each accessor
  // captures its own k by value, since the loop variable is gone when it runs.
  for (std::size_t k = 0; k < call_button_count; ++k) {
    t.field(
        "callButton" + std::to_string(k + 1),
        [k](CallNumbers& c) -> scene::NodeRef& { return c.callButton[k]; },
        scene::Binding::optional);
  }
  t.wording("NotGiven", &CallNumbers::NotGiven);
  t.wording("CallUnitText", &CallNumbers::CallUnitText);
  t.wording("AddUnitText", &CallNumbers::AddUnitText);
  t.wording("UnitTitle", &CallNumbers::UnitTitle);
  t.wording("MidwifeTitle", &CallNumbers::MidwifeTitle);
  t.wording("GpTitle", &CallNumbers::GpTitle);
  t.wording("EmptyEntry", &CallNumbers::EmptyEntry);
  t.wording("TooShort", &CallNumbers::TooShort);
  t.wording("TooLong", &CallNumbers::TooLong);
  t.wording("NotKept", &CallNumbers::NotKept);
  t.handler("Open", &CallNumbers::Open);
  t.handler("Close", &CallNumbers::Close);
  t.handler("EditUnit", &CallNumbers::EditUnit);
  t.handler("EditMidwife", &CallNumbers::EditMidwife);
  t.handler("EditGp", &CallNumbers::EditGp);
  t.handler("Key0", &CallNumbers::Key0);
  t.handler("Key1", &CallNumbers::Key1);
  t.handler("Key2", &CallNumbers::Key2);
  t.handler("Key3", &CallNumbers::Key3);
  t.handler("Key4", &CallNumbers::Key4);
  t.handler("Key5", &CallNumbers::Key5);
  t.handler("Key6", &CallNumbers::Key6);
  t.handler("Key7", &CallNumbers::Key7);
  t.handler("Key8", &CallNumbers::Key8);
  t.handler("Key9", &CallNumbers::Key9);
  t.handler("KeyPlus", &CallNumbers::KeyPlus);
  t.handler("KeySpace", &CallNumbers::KeySpace);
  t.handler("KeyDelete", &CallNumbers::KeyDelete);
  t.handler("Save", &CallNumbers::Save);
  t.handler("Cancel", &CallNumbers::Cancel);
  t.handler("CallUnit", &CallNumbers::CallUnit);
  t.handler("CallMidwife", &CallNumbers::CallMidwife);
  t.handler("CallGp", &CallNumbers::CallGp);
}
