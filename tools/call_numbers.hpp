// The reader's own numbers: her maternity unit's, and if she likes her midwife's and GP's,
// entered on a keypad the guide draws (digits, spaces and a leading +), checked, and kept with
// her details. Beside every help line that says "call your maternity unit" a button then calls
// the unit; until she has given its number, the same button takes her to the keypad.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/controller.hpp"
#include "scene/details_store.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class CallNumbers : public scene::Controller {
 public:
  // The most help lines' buttons a scene binds.
  static constexpr std::size_t call_button_count = 64;

  // The page of the three numbers: each one's text and its call button, shown while there is a
  // number to call.
  scene::NodeRef NumbersPage;
  scene::NodeRef UnitNumber;
  scene::NodeRef MidwifeNumber;
  scene::NodeRef GpNumber;
  scene::NodeRef UnitCall;
  scene::NodeRef MidwifeCall;
  scene::NodeRef GpCall;
  scene::NodeRef SaveProblem;
  // The keypad's page: what is being entered, the number typed so far, and why it cannot be kept.
  scene::NodeRef EntryPage;
  scene::NodeRef EntryTitle;
  scene::NodeRef EntryText;
  scene::NodeRef EntryProblem;
  // The help lines' buttons, each of which runs CallUnit.
  std::array<scene::NodeRef, call_button_count> callButton;

  // The words it writes, from the scene.
  std::string NotGiven;
  std::string CallUnitText;
  std::string AddUnitText;
  std::string UnitTitle;
  std::string MidwifeTitle;
  std::string GpTitle;
  std::string EmptyEntry;
  std::string TooShort;
  std::string TooLong;
  std::string NotKept;

  // Says nothing of how it comes back, as a controller by default: a rehearsal runs an
  // understudy in its stead, and a route may end with the tap that opens a page but goes
  // through none of the keypad's buttons, which, played for real, would change her numbers.

  void Open() { NumbersPage.show(); }
  void Close() { NumbersPage.hide(); }
  void EditUnit() { edit(Which::unit); }
  void EditMidwife() { edit(Which::midwife); }
  void EditGp() { edit(Which::gp); }
  void Key0() { digit('0'); }
  void Key1() { digit('1'); }
  void Key2() { digit('2'); }
  void Key3() { digit('3'); }
  void Key4() { digit('4'); }
  void Key5() { digit('5'); }
  void Key6() { digit('6'); }
  void Key7() { digit('7'); }
  void Key8() { digit('8'); }
  void Key9() { digit('9'); }
  // A + starts an international number, and goes nowhere else.
  void KeyPlus();
  // A space between groups of digits.
  void KeySpace();
  void KeyDelete();
  // Keeps the number typed (an empty one removes the number), when it can be a phone number.
  void Save();
  void Cancel() { close_entry(); }
  // Dials the unit's number; without one, opens the keypad for it, which gives the reader back
  // to the help line she came from once it closes.
  void CallUnit();
  void CallMidwife() { call(Which::midwife); }
  void CallGp() { call(Which::gp); }

  void start() override;
  void frame() override;
  static void describe(scene::ClassTable<CallNumbers>& t);

 private:
  enum class Which { unit, midwife, gp };

  void edit(Which which);
  void close_entry();
  void digit(char d);
  void show_draft();
  void call(Which which);
  void render();
  static std::string& number_of(scene::PhoneNumbers& numbers, Which which);

  Which editing_ = Which::unit;
  std::string draft_;
  // Whether the keypad came up from a help line's button.
  bool from_help_line_ = false;
  std::optional<std::uint64_t> revision_;
};
