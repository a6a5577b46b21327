/*
 * Compiles a small YAML scene to bytes, reads the bytes back and checks that nothing the scene
 * says was lost, then loads them into an engine to see that the result works. The same YAML text
 * feeds the round trip, the loading, the damage and the id clash tests, so a change to its nodes
 * moves the indexes and counts they expect. Refusals are expected as a SceneError, and a clash of
 * ids must leave the engine's scene without the file's nodes. The last test uses a scene of its
 * own that reads well but cannot be compiled.
 */
#include "scenefile/compiled_scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "scene/probe.hpp"
#include "scenefile/compiled_looks.hpp"
#include "scenefile/scene_file.hpp"
#include "scenefile/scene_load.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::Probe;

// Nodes nested, hidden and tagged, a click, looks with most of their keys and a dark colour, a
// chart, the marks of a back button, a help box and a fitting card, a text said twice, and a
// controller with a reference, an optional one left unset, and a text.
constexpr const char* scene_yaml = R"(
colours: {ink: "#102030", paper: "#fafafa"}
dark: {paper: "#101010"}
styles: {title: {size: 22, weight: bold, colour: ink}}
nodes:
  - id: page
    look: {fill: paper, padding: [4, 8], gap: 6, layout: row, align: center, scroll: true,
           list: true}
    children:
      - id: title
        tag: Heading
        look: {text: "Week 12 \u00b7 your baby", style: title, text_max_scale: 1.5, label: Title,
               heading: 2}
      - id: go
        on_click: probe.show_a_then_b
        look: {fill: "#1d5f8c", height: 48, radius: 8, border: 1, link: "tel:111", label: Back}
      - id: growth
        tag: Heading
        shown: false
        look:
          chart: {type: line, values: [1.5, 2, 3.25], labels: [a, b, c], highlight: 1,
                  x_label: Week, y_label: cm}
  - id: other
  - id: dialog
    look: {layout: overlay}
    children:
      - id: card
        look: {fit: true, help_box: true}
        children:
          - id: up
            on_click: probe.show_a_then_b
            look: {back: true, text: Back}
controllers:
  - class: Probe
    id: probe
    node: page
    fields: {a: title, label: "Hello"}
)";

scenefile::SceneDesc yaml_desc() { return scenefile::read_scene_text(scene_yaml, "scene.yaml"); }

// Looks are compared through their written bytes, so one comparison covers whatever write_look
// puts out. A value that write_look left out would be missing from both sides and compare equal,
// which is why the first test also reads some values directly. A null look gives "none", so two
// absent looks match.
std::string encoded(const std::shared_ptr<const look::Look>& look) {
  if (!look) return "none";
  scenefile::ByteWriter out;
  scenefile::write_look(*look, out);
  return out.key();
}

TEST(CompiledScene, ReadsBackWhatTheYamlSays) {
  const scenefile::SceneDesc yaml = yaml_desc();
  // The name passed here, not the "scene.yaml" of the source, becomes the file of the result.
  const scenefile::SceneDesc compiled =
      scenefile::read_compiled_scene(scenefile::compile_scene(yaml, "."), "scene.bin");
  EXPECT_EQ(compiled.file, "scene.bin");
  EXPECT_EQ(compiled.window, yaml.window);
  EXPECT_EQ(compiled.dark_window, yaml.dark_window);
  // Stops the test on a mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(compiled.nodes.size(), yaml.nodes.size());
  for (std::size_t i = 0; i < yaml.nodes.size(); ++i) {
    const scenefile::NodeDesc& want = yaml.nodes[i];
    const scenefile::NodeDesc& got = compiled.nodes[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.shown, want.shown);
    EXPECT_EQ(got.tag, want.tag);
    EXPECT_EQ(got.parent, want.parent);
    // Compares presence first and stops on a difference, so that on_click can be followed on both
    // sides below.
    ASSERT_EQ(got.on_click != nullptr, want.on_click != nullptr);
    if (want.on_click) {
      EXPECT_EQ(got.on_click->controller, want.on_click->controller);
      EXPECT_EQ(got.on_click->handler, want.on_click->handler);
    }
    EXPECT_EQ(encoded(got.look), encoded(want.look));
    EXPECT_EQ(encoded(got.dark_look), encoded(want.dark_look));
  }
  // A few values read directly, beside the encoding's own comparison.
  const look::Look& title = *compiled.nodes[1].look;
  EXPECT_EQ(title.text, "Week 12 \u00b7 your baby");
  EXPECT_EQ(title.style.size, 22);
  EXPECT_EQ(title.style.weight, look::Weight::bold);
  // The look's own text_max_scale, which the style "title" does not set. 1.5 has an exact float
  // form, so plain equality works.
  EXPECT_EQ(title.style.max_scale, 1.5f);
  EXPECT_EQ(title.label, "Title");
  EXPECT_EQ(title.style.heading, 2);
  const look::Look& page = *compiled.nodes[0].look;
  EXPECT_EQ(page.arrange, look::Arrange::row);
  EXPECT_TRUE(page.scroll);
  EXPECT_TRUE(page.list);
  // Two paddings mean vertical, then horizontal: [4, 8] gives 4 above and below, 8 at left and
  // right.
  EXPECT_EQ(page.padding.left, 8);
  // The page is filled with "paper", which dark: changes to #101010. Six hex digits leave the
  // alpha at 255.
  EXPECT_EQ(compiled.nodes[0].dark_look->fill, (look::Colour{0x10, 0x10, 0x10, 255}));
  // Nodes are listed parent first, then children in file order: page 0, title 1, go 2, growth 3,
  // other 4, dialog 5, card 6, up 7.
  const look::Chart& chart = *compiled.nodes[3].look->chart;
  EXPECT_EQ(chart.kind, look::Chart::Kind::line);
  EXPECT_EQ(chart.values, (std::vector<double>{1.5, 2, 3.25}));
  EXPECT_EQ(chart.highlight, 1u);
  EXPECT_EQ(chart.y_label, "cm");
  EXPECT_EQ(compiled.nodes[2].look->link, "tel:111");
  EXPECT_EQ(compiled.nodes[2].look->label, "Back");
  EXPECT_EQ(compiled.nodes[7].look->text, "Back");
  const look::Look& card = *compiled.nodes[6].look;
  EXPECT_TRUE(card.fit);
  EXPECT_TRUE(card.help_box);
  EXPECT_FALSE(card.back);
  EXPECT_TRUE(compiled.nodes[7].look->back);

  ASSERT_EQ(compiled.controllers.size(), 1u);
  const scenefile::ControllerDesc& probe = compiled.controllers[0];
  // The class is found again in this program's registry by the reader, so it must be the same
  // entry that a lookup by name gives.
  EXPECT_EQ(probe.cls, scene::Registry::find("Probe"));
  EXPECT_EQ(probe.id, "probe");
  EXPECT_EQ(probe.node, "page");
  // Of the two fields in the YAML, "a" names a node and lands in references, while "label" lands
  // in texts. The unset "b" leaves no entry.
  ASSERT_EQ(probe.references.size(), 1u);
  EXPECT_EQ(probe.references[0].field->name, "a");
  EXPECT_EQ(probe.references[0].node, "title");
  ASSERT_EQ(probe.texts.size(), 1u);
  EXPECT_EQ(probe.texts[0].value, "Hello");
}

TEST(CompiledScene, BuildsAWorkingScene) {
  testing_support::TempDir dir;
  const std::string file = (dir.path() / "scene.bin").string();
  dir.write("scene.bin", scenefile::compile_scene(yaml_desc(), "."));
  testing_support::Recorder recorder;
  testing_support::RecordingLog log(recorder);
  // Locals are destroyed in reverse order, so the engine goes before the log and the recorder it
  // was built on.
  scene::Engine engine(log);
  scenefile::load_compiled_scene(file, engine);
  const scene::Scene& scene = engine.scene();
  ASSERT_TRUE(scene.find("go"));
  EXPECT_FALSE(scene.shown(*scene.find("growth")));
  const scene::Scene::Siblings page = scene.children(*scene.find("page"));
  // Title, go and growth: a hidden child still counts among its parent's children.
  EXPECT_EQ(std::distance(page.begin(), page.end()), 3);
  // Title and growth both carry the tag "Heading", but growth is hidden, so the search must pass
  // it over.
  EXPECT_EQ(scene.find_shown_with_tag("Heading"), scene.find("title"));
  // The cast is unchecked. It holds because the scene declares the controller "probe" with the
  // class Probe.
  auto& probe = static_cast<Probe&>(*engine.find_controller("probe"));
  EXPECT_EQ(probe.label, "Hello");
  EXPECT_EQ(probe.a.handle(), scene.find("title"));
  // The click is bound: it shows `a` (title, already shown) and fails on the unset `b`.
  engine.click(*scene.find("go"));
  EXPECT_EQ(
      recorder.with_prefix("error:"),
      std::vector<std::string>{"error: Probe.show_a_then_b: null reference: Probe.b is unset"});
}

// Each row changes a compiled scene as a damaged disk, a cut download or another build of the
// program would, and names what the refusal says.
struct Damage {
  // Names the row in a failure's trace.
  const char* what;
  // Alters a copy of the good bytes in place.
  std::function<void(std::string&)> change;
  // A part of the refusal, searched for anywhere in its text.
  const char* message;
};

TEST(CompiledScene, RefusesAFileThatDoesNotMatchWhole) {
  // The rows aim at different checks. Byte 8 set to 7 must be reported as format 7, and a changed
  // byte 12 as a mismatch of classes or looks, not as a bad checksum. One byte less or more breaks
  // the stated length. The flipped bit in the middle keeps the length, so the checksum has to
  // catch it.
  const Damage damages[] = {
      {"a YAML file", [](std::string& b) { b = scene_yaml; }, "not a compiled scene"},
      {"empty", [](std::string& b) { b.clear(); }, "not a compiled scene"},
      {"cut in its header", [](std::string& b) { b.resize(20); }, "not a compiled scene"},
      {"another format", [](std::string& b) { b[8] = 7; }, "of format 7, and this program"},
      {"another program", [](std::string& b) { b[12] ^= 1; }, "controller classes or looks"},
      {"cut short", [](std::string& b) { b.pop_back(); }, "which says"},
      {"longer", [](std::string& b) { b += '\0'; }, "which says"},
      {"a bit flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum does not"},
  };
  const std::string whole = scenefile::compile_scene(yaml_desc(), ".");
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // A fresh copy for each row, so that one row's damage does not carry over to the next.
    std::string bytes = whole;
    damage.change(bytes);
    try {
      scenefile::read_compiled_scene(bytes, "guide.scene");
      ADD_FAILURE() << "read";
    } catch (const scenefile::SceneError& problem) {
      const std::string message = problem.what();
      EXPECT_TRUE(message.starts_with("guide.scene: ")) << message;
      EXPECT_NE(message.find(damage.message), std::string::npos) << message;
    }
  }
}

TEST(CompiledScene, CreatesNothingWhenItsIdsAreTaken) {
  testing_support::TempDir dir;
  const std::string file = dir.write("scene.bin", scenefile::compile_scene(yaml_desc(), "."));
  testing_support::Recorder recorder;
  testing_support::RecordingLog log(recorder);
  scene::Engine engine(log);
  // "other" comes after "page" and its children in the file. A loader that created nodes until it
  // met the clash would leave "page" behind, which the checks below would find.
  engine.scene().create("other", true, "");
  EXPECT_THROW(scenefile::load_compiled_scene(file, engine), scenefile::SceneError);
  EXPECT_FALSE(engine.scene().find("page"));
  EXPECT_FALSE(engine.find_controller("probe"));
}

TEST(CompiledScene, NeedsEveryNodeAndControllerInItsOwnFile) {
  // A YAML file may name a live scene's nodes; its compiled form has no live scene to lean on.
  const scenefile::SceneDesc desc = scenefile::read_scene_text(
      "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: elsewhere\n",
      "scene.yaml");
  // The YAML is read before the try, so an error from the reader fails the test instead of passing
  // for the compiler's refusal.
  try {
    scenefile::compile_scene(desc, ".");
    ADD_FAILURE() << "compiled";
  } catch (const scenefile::SceneError& problem) {
    EXPECT_NE(std::string(problem.what()).find("no node 'elsewhere' in the file"),
              std::string::npos)
        << problem.what();
  }
}

}  // namespace
