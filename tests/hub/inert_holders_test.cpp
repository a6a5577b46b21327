/*
 * Checks that the holder classes only declare fields: the registry lists them as optional with no
 * handlers, and running frames changes no node and records no event. Both tests take a class name
 * and its expected field list from one table.
 */
#include "hub/inert_holders.hpp"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace {

struct Holder {
  std::string cls;
  std::vector<std::string> fields;
};

void PrintTo(const Holder& h, std::ostream* os) { *os << h.cls; }

// The order counts, since the list is compared whole with the registry's. It must also stay above
// the holders table, which copies it during initialization in order of declaration.
const std::vector<std::string> title_texts{
    "WeekByWeekText", "ParentalCareText",    "ChildBirthText", "BirthControlText",
    "NewBornText",    "BabyDevelopmentText", "ChildHealth"};

const Holder holders[] = {
    {"MenuesTexts", title_texts},
    {"MenusTextsold", title_texts},
    {"BannerAd", {}},
};

class InertHolder : public testing_support::EngineFixture,
                    public testing::WithParamInterface<Holder> {
 protected:
  std::map<std::string, bool> every_node() const {
    std::map<std::string, bool> out;
    engine.scene().visit(
        [&](scene::NodeHandle n) { out[engine.scene().id(n)] = engine.scene().shown(n); });
    return out;
  }
};

TEST_P(InertHolder, DeclaresItsFieldsOptionalAndNoHandlers) {
  const scene::ClassInfo* info = scene::Registry::find(GetParam().cls);
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields;
  for (const auto& f : info->fields) {
    fields.push_back(f.name);
    EXPECT_EQ(f.binding, scene::Binding::optional) << f.name;
  }
  EXPECT_EQ(fields, GetParam().fields);
  EXPECT_TRUE(info->handlers.empty());
}

TEST_P(InertHolder, RunsItsHooksWithoutTouchingTheScene) {
  // These two nodes are not bound to the holder, so a change to any outside node would show up
  // too.
  node("elsewhere.shown");
  node("elsewhere.hidden", false);
  auto& c = controller<scene::Controller>(GetParam().cls, "holder");
  bind_all(c);
  // Half the bound nodes hidden, so that neither a show nor a hide would go unseen.
  for (std::size_t i = 0; i < GetParam().fields.size(); i += 2) {
    // With seven fields, indexes 0, 2, 4 and 6 are hidden and three stay shown; BannerAd has no
    // fields and skips the loop.
    engine.scene().set_shown(handle("holder." + GetParam().fields[i]), false);
  }
  const auto before = every_node();
  engine.run_frame();
  engine.run_frame();
  EXPECT_EQ(every_node(), before);
  EXPECT_TRUE(recorder.events.empty());
}

INSTANTIATE_TEST_SUITE_P(EachClass, InertHolder, testing::ValuesIn(holders),
                         [](const auto& test) { return test.param.cls; });

}  // namespace
