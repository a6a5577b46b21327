// The reader's numbers on a keypad: what each key does to the number typed, what a save keeps or
// refuses, and the help lines' button, which calls the unit once its number is kept and takes
// her to the keypad until then.
#include "tools/call_numbers.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

// Writes each opened link into the same ordered list as the log and the ad bridge, under the
// prefix "link: ", so a test can check what would have been dialled without anything being opened.
class RecordingLinks final : public scene::Links {
 public:
  explicit RecordingLinks(testing_support::Recorder& r) : r_(r) {}
  void open(std::string_view link) override { r_.events.push_back("link: " + std::string(link)); }

 private:
  testing_support::Recorder& r_;
};

class CallNumbersTest : public EngineFixture {
 protected:
  CallNumbersTest() {
    engine.set_store(store);
    engine.set_links(links);
    CallNumbers& c = controller<CallNumbers>("CallNumbers", "numbers");
    // callButton3 stays unbound, so every test here also runs the controller with one of its
    // help-line buttons missing.
    bind_all(c, {"callButton3"});
    c.NotGiven = "Not added yet";
    c.CallUnitText = "Call your maternity unit";
    c.AddUnitText = "Add your maternity unit's number";
    c.UnitTitle = "Your maternity unit's number";
    c.MidwifeTitle = "Your midwife's number";
    c.EmptyEntry = "No number yet";
    c.TooShort = "too short";
    c.TooLong = "too long";
    c.NotKept = "not kept";
    numbers = &c;
    // bind_all creates its nodes shown, so the page is hidden by hand to start from a help line
    // with the numbers closed. The frame that follows lets the controller write its first texts,
    // which one test reads before calling any handler.
    engine.scene().set_shown(handle("numbers.NumbersPage"), false);
    engine.run_frame();
  }
  // Gives "" both for a node whose text was never set and for one set to nothing, so a check
  // against "" cannot tell the two apart.
  std::string text(const std::string& id) const {
    const std::string* set = engine.scene().set_text_of(handle(id));
    return set ? *set : "";
  }
  // Taps the keys of `keys`: digits, '+', '_' for the space and '<' for delete.
  void type(std::string_view keys) {
    for (char k : keys) {
      const std::string handler = k == '+'   ? "KeyPlus"
                                  : k == '_' ? "KeySpace"
                                  : k == '<' ? "KeyDelete"
                                             : std::string("Key") + k;
      call(*numbers, handler);
    }
  }
  std::vector<std::string> links_opened() const { return recorder.with_prefix("link:"); }

  scene::MemoryStore store;
  RecordingLinks links{recorder};
  CallNumbers* numbers = nullptr;
};

// A plus counts only as the first key, and a space is dropped at the start or after another space.
// The limit is on digits, not characters: "+44 20 7946 0000" is 16 characters long and fits, while
// a sixteenth digit is refused. A delete after that refusal removes the fifteenth digit, leaving
// 14, and clears the problem.
TEST_F(CallNumbersTest, EachKeyMakesOnlyWhatAPhoneNumberCanHold) {
  const struct {
    const char* keys;
    const char* shown;
    const char* problem;
  } cases[] = {
      {"+44_20_7946_0000", "+44 20 7946 0000", ""},
      {"4+4", "44", ""},
      {"_1__2_", "1 2 ", ""},
      {"123<", "12", ""},
      {"1<<", "No number yet", ""},
      {"", "No number yet", ""},
      {"1234567890123456", "123456789012345", "too long"},
      {"1234567890123456<", "12345678901234", ""},
  };
  for (const auto& c : cases) {
    call(*numbers, "EditUnit");
    type(c.keys);
    EXPECT_EQ(text("numbers.EntryText"), c.shown) << c.keys;
    EXPECT_EQ(shown("numbers.EntryProblem"), *c.problem != '\0') << c.keys;
    if (*c.problem) {
      EXPECT_EQ(text("numbers.EntryProblem"), c.problem) << c.keys;
    }
    // Cancel discards the typing, so each case starts from an empty entry.
    call(*numbers, "Cancel");
  }
  EXPECT_EQ(store.revision(), 0u) << "nothing typed is kept until saved";
}

TEST_F(CallNumbersTest, ASaveKeepsANumberRefusesTooFewDigitsAndRemovesAnEmptyOne) {
  // Opening the numbers first decides where the save leads: it returns to this page, whereas a
  // keypad reached from a help line closes both.
  call(*numbers, "Open");
  call(*numbers, "EditMidwife");
  EXPECT_EQ(text("numbers.EntryTitle"), "Your midwife's number");
  type("12");
  call(*numbers, "Save");
  EXPECT_TRUE(shown("numbers.EntryPage"));
  EXPECT_EQ(text("numbers.EntryProblem"), "too short");
  EXPECT_EQ(store.tools().numbers, scene::PhoneNumbers{});

  // The refused save left "12" on the keypad, so these keys make "123 ", which has the three
  // digits needed.
  type("3_");
  call(*numbers, "Save");
  EXPECT_FALSE(shown("numbers.EntryPage"));
  EXPECT_TRUE(shown("numbers.NumbersPage")) << "back on the numbers that the keypad came from";
  EXPECT_EQ(store.tools().numbers.midwife, "123") << "the space at the end is dropped";
  EXPECT_EQ(text("numbers.MidwifeNumber"), "123");
  EXPECT_TRUE(shown("numbers.MidwifeCall"));
  EXPECT_FALSE(shown("numbers.UnitCall"));
  EXPECT_EQ(text("numbers.UnitNumber"), "Not added yet");
  call(*numbers, "CallMidwife");
  EXPECT_EQ(links_opened(), std::vector<std::string>{"link: tel:123"});

  call(*numbers, "EditMidwife");
  EXPECT_EQ(text("numbers.EntryText"), "123") << "the keypad starts from the number kept";
  type("<<<");
  // An empty entry is not treated as too short: saving it removes the number and its call button.
  call(*numbers, "Save");
  EXPECT_EQ(store.tools().numbers.midwife, "");
  EXPECT_FALSE(shown("numbers.MidwifeCall"));
  EXPECT_FALSE(shown("numbers.SaveProblem"));
}

TEST_F(CallNumbersTest, TheHelpLinesButtonCallsTheUnitOnceItsNumberIsKept) {
  EXPECT_EQ(text("numbers.callButton1"), "Add your maternity unit's number");
  EXPECT_EQ(text("numbers.callButton64"), "Add your maternity unit's number");
  call(*numbers, "CallUnit");
  EXPECT_TRUE(shown("numbers.NumbersPage"));
  EXPECT_TRUE(shown("numbers.EntryPage"));
  EXPECT_EQ(text("numbers.EntryTitle"), "Your maternity unit's number");
  EXPECT_EQ(links_opened(), std::vector<std::string>{});
  call(*numbers, "Cancel");
  EXPECT_FALSE(shown("numbers.NumbersPage")) << "back on the help line";
  EXPECT_FALSE(shown("numbers.EntryPage"));

  call(*numbers, "CallUnit");
  type("+44_20_7946_0000");
  call(*numbers, "Save");
  EXPECT_FALSE(shown("numbers.NumbersPage"));
  EXPECT_EQ(text("numbers.callButton1"), "Call your maternity unit");
  EXPECT_EQ(text("numbers.callButton64"), "Call your maternity unit");
  call(*numbers, "CallUnit");
  // The link drops the spaces of the number kept but holds on to the plus.
  EXPECT_EQ(links_opened(), std::vector<std::string>{"link: tel:+442079460000"});
  EXPECT_FALSE(shown("numbers.EntryPage"));

  // Forgotten elsewhere (the about page): the buttons go back to asking for the number.
  store.forget();
  // The store was changed without going through the controller, so a frame is run before its texts
  // are read again.
  engine.run_frame();
  EXPECT_EQ(text("numbers.callButton1"), "Add your maternity unit's number");
  EXPECT_EQ(text("numbers.UnitNumber"), "Not added yet");
  EXPECT_FALSE(shown("numbers.UnitCall"));
}

TEST_F(CallNumbersTest, ANumberThatCannotBeSavedIsHeldForTheRunAndSaidSo) {
  store.accepts_saves = false;
  call(*numbers, "EditGp");
  type("0123_456789");
  call(*numbers, "Save");
  EXPECT_TRUE(shown("numbers.SaveProblem"));
  EXPECT_EQ(text("numbers.SaveProblem"), "not kept");
  EXPECT_EQ(text("numbers.GpNumber"), "0123 456789");
  store.accepts_saves = true;
  call(*numbers, "EditGp");
  // Nothing is typed this time: the keypad starts from the number held, and saving it unchanged
  // must still reach the store for the warning to go.
  call(*numbers, "Save");
  EXPECT_FALSE(shown("numbers.SaveProblem"));
}

}  // namespace
