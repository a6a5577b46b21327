// The texts that the reader's own pregnancy sets on the bundled guide's nodes go through the same
// check as the file's: at 360x640 and at text scale 2, none is cut off, breaks a word or lacks
// contrast, from the first day to a year past the due date, with the picker's longest answer; and
// once the baby is here, the baby's card, the birth date's picker and the checks' list.
#include <gtest/gtest.h>

#include "checks/look_check.hpp"
#include "scenefile/scene_load.hpp"
#include "support/engine_fixture.hpp"

namespace {

scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

class PregnancyTextsCheck : public testing_support::EngineFixture {
 protected:
  // The warnings after the handlers `calls` ("picker.OpenBirth"), each run in turn.
  std::vector<std::string> warnings_after(scene::Date today, const scene::Details& details,
                                          std::initializer_list<std::string> calls) {
    scene::FixedClock clock(today);
    scene::MemoryStore store(details);
    engine.set_clock(clock);
    engine.set_store(store);
    scenefile::SceneDesc desc =
        scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    engine.run_frame();
    for (const std::string& c : calls) {
      const std::size_t dot = c.find('.');
      call(*engine.find_controller(c.substr(0, dot)), c.substr(dot + 1));
    }
    std::vector<std::string> found;
    for (const scenefile::Warning& w : checks::look_warnings(desc, engine)) {
      found.push_back(scenefile::format_warning(desc, w));
    }
    EXPECT_EQ(recorder.with_prefix("error:"), std::vector<std::string>{});
    return found;
  }
  // `also` is set on the node `also_on` last, as a controller would.
  std::vector<std::string> warnings(scene::Date today, const scene::Details& details,
                                    std::initializer_list<const char*> picker_taps,
                                    const std::string& also_on = "", const std::string& also = "") {
    scene::FixedClock clock(today);
    scene::MemoryStore store(details);
    engine.set_clock(clock);
    engine.set_store(store);
    scenefile::SceneDesc desc =
        scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    engine.run_frame();
    scene::Controller& picker = *engine.find_controller("picker");
    call(picker, "Open");
    for (const char* tap : picker_taps) call(picker, tap);
    if (!also_on.empty()) engine.set_text(scene::NodeRef(engine.scene(), handle(also_on)), also);
    std::vector<std::string> found;
    for (const scenefile::Warning& w : checks::look_warnings(desc, engine)) {
      found.push_back(scenefile::format_warning(desc, w));
    }
    EXPECT_EQ(recorder.with_prefix("error:"), std::vector<std::string>{});
    return found;
  }
};

TEST_F(PregnancyTextsCheck, TheFirstDayOfAFirstPregnancy) {
  EXPECT_EQ(warnings(day(2026, 12, 3), {day(2027, 9, 9), true}, {"YearUp"}),
            std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, TheDueDateItself) {
  EXPECT_EQ(warnings(day(2027, 9, 9), {day(2027, 9, 9), false}, {"UsePeriod", "DayUp"}),
            std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, FourWeeksPastTheDueDate) {
  EXPECT_EQ(warnings(day(2027, 10, 7), {day(2027, 9, 9), true}, {"MonthDown"}),
            std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, FortyTwoWeeks) {
  EXPECT_EQ(warnings(day(2027, 9, 23), {day(2027, 9, 9), true}, {}), std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, AYearPastTheDueDate) {
  EXPECT_EQ(warnings(day(2028, 9, 8), {day(2027, 9, 9), true}, {}), std::vector<std::string>{});
}

// Once the baby is here: the longest ages, the checks' rows, and the birth date's picker at both
// of its bounds.
const scene::Details born{day(2027, 9, 9), true, day(2027, 9, 4)};

TEST_F(PregnancyTextsCheck, ABabyOf12Weeks) {
  EXPECT_EQ(warnings_after(day(2027, 11, 30), born, {}), std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, AChildOf2YearsAndMonths) {
  EXPECT_EQ(warnings_after(day(2030, 9, 3), born, {}), std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, TheBabysChecks) {
  EXPECT_EQ(warnings_after(day(2027, 9, 12), born, {"baby.OpenChecks", "baby.ShowPast"}),
            std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, ABirthDateTooEarly) {
  EXPECT_EQ(warnings_after(day(2027, 9, 12), born,
                           {"picker.OpenBirth", "picker.MonthDown", "picker.MonthDown",
                            "picker.MonthDown", "picker.MonthDown", "picker.MonthDown"}),
            std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, ABirthDateAfterToday) {
  EXPECT_EQ(warnings_after(day(2027, 9, 12), born, {"picker.OpenBirth", "picker.MonthUp"}),
            std::vector<std::string>{});
}

TEST_F(PregnancyTextsCheck, ASetTextThatDoesNotFitIsWarnedOf) {
  const std::vector<std::string> found =
      warnings(day(2027, 3, 5), {day(2027, 9, 9), true}, {}, "pregnancy_weeks",
               "Pneumonoultramicroscopicsilicovolcanoconiosis");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("text of 'pregnancy_weeks' does not fit at text scale 1: the word "
                          "'Pneumonoultramicroscopicsilicovolcanoconiosis'"),
            std::string::npos)
      << found[0];
}

}  // namespace
