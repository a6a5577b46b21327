/*
 * Checks the warnings given for scenes that can be read but leave something missing: expected
 * references and texts left unset, and slots read with no earlier controller to register them.
 * Small controller classes state their needs in describe, and each test hands YAML to warnings(),
 * which returns the formatted lines in order. No engine is created here, so the judgement rests on
 * the scene description alone.
 */
#include "scenefile/scene_check.hpp"

#include <gtest/gtest.h>

#include "scene/probe.hpp"
#include "scenefile/scene_file.hpp"
#include "support/temp_dir.hpp"

namespace {

// Reads the slot that Probe registers, and expects one of its two references bound.
class CheckReader : public scene::Controller {
 public:
  scene::NodeRef need;
  scene::NodeRef spare;

  static void describe(scene::ClassTable<CheckReader>& t) {
    t.field("need", &CheckReader::need);
    // No scene here sets spare, and no expected line mentions it: the optional binding is what
    // keeps it quiet.
    t.field("spare", &CheckReader::spare, scene::Binding::optional);
    t.reads(testing_support::Probe::Latest);
  }
};

// Reads the slot it registers itself.
class CheckSelfReader : public scene::Controller {
 public:
  inline static scene::Slot<CheckSelfReader> Own{"CheckSelfReader.Own"};

  static void describe(scene::ClassTable<CheckSelfReader>& t) {
    // Reading and registering the same slot still draws a warning, because a controller does not
    // count as its own earlier registrar.
    t.reads(Own);
    t.registers(Own);
  }
};

// Writes words a reader sees, one of which a scene may leave out.
class CheckWords : public scene::Controller {
 public:
  std::string title, aside;

  static void describe(scene::ClassTable<CheckWords>& t) {
    t.wording("title", &CheckWords::title);
    t.wording("aside", &CheckWords::aside, {}, scene::Binding::optional);
  }
};

const scene::Registration<CheckReader> reader_registration{"CheckReader"};
const scene::Registration<CheckWords> words_registration{"CheckWords"};
const scene::Registration<CheckSelfReader> self_registration{"CheckSelfReader"};

std::vector<std::string> warnings(const std::string& yaml) {
  testing_support::TempDir dir;
  scenefile::SceneDesc desc = scenefile::read_scene_file(dir.write("w.yaml", yaml));
  std::vector<std::string> out;
  for (const scenefile::Warning& w : scenefile::scene_warnings(desc)) {
    std::string line = scenefile::format_warning(desc, w);
    // The temporary directory's path is cut off so that expected lines can start at the file name.
    // If the name were absent, find would give npos and substr would throw.
    out.push_back(line.substr(line.find("w.yaml:")));
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(SceneCheck, WarnsOfExpectedReferencesAndTextsLeftUnset) {
  EXPECT_EQ(warnings(R"(nodes:
  - id: n
controllers:
  - class: Probe
    id: bound
    node: n
    fields: {a: n}
  - class: Probe
    id: unbound
    node: n
    fields: {a: ~, label: x}
  - class: CheckWords
    id: worded
    node: n
    fields: {title: "Hello"}
  - class: CheckWords
    id: wordless
    node: n
)"),
            (Lines{"w.yaml:8:5: warning: Probe 'unbound' leaves expected reference a unset",
                   "w.yaml:16:5: warning: CheckWords 'wordless' leaves expected text title unset: "
                   "a reader would see nothing in its place"}))
      << "b, Probe's label and the aside are optional and warn of nothing";
}

TEST(SceneCheck, WarnsOfSlotsReadBeforeAnyControllerRegistersThem) {
  // File order decides: 'early' comes before 'registrar' and warns, while 'late' comes after it
  // and does not.
  EXPECT_EQ(warnings(R"(nodes:
  - id: n
controllers:
  - class: CheckReader
    id: early
    node: n
    fields: {need: n}
  - class: Probe
    id: registrar
    node: n
    fields: {a: n}
  - class: CheckReader
    id: late
    node: n
    fields: {need: n}
  - class: Probe
    id: second_registrar
    node: n
    fields: {a: n}
)"),
            (Lines{"w.yaml:4:5: warning: CheckReader 'early' reads Probe.Latest, which only Probe "
                   "'registrar', declared later, registers"}))
      << "the first registrar after the reader is named";

  // One controller can give several warnings, with the unset reference ahead of the slot. The
  // vectors are compared whole, so this order matters.
  EXPECT_EQ(
      warnings(R"(nodes:
  - id: n
controllers:
  - class: CheckReader
    id: alone
    node: n
  - class: CheckSelfReader
    id: self
    node: n
)"),
      (Lines{"w.yaml:4:5: warning: CheckReader 'alone' leaves expected reference need unset",
             "w.yaml:4:5: warning: CheckReader 'alone' reads Probe.Latest, which no controller of "
             "the scene registers",
             "w.yaml:7:5: warning: CheckSelfReader 'self' reads CheckSelfReader.Own, which no "
             "controller of the scene registers"}));
}

}  // namespace
