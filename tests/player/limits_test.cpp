// The limits on scene files and script lines: what lies just within a limit loads, what lies
// past it is rejected with its place, also far past it, where a recursive reader would overflow
// its stack or a greedy one fill memory.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <streambuf>
#include <utility>

#include "player/commands.hpp"
#include "player/script.hpp"
#include "scenefile/scene_file.hpp"
#include "scenefile/yaml_tree.hpp"
#include "support/temp_dir.hpp"

namespace {

using scenefile::max_id_length;

// A chain of `depth` nodes, each the only child of the one before; node i lies on line 2 + 2i.
std::string node_chain(std::size_t depth) {
  std::string yaml = "nodes:\n";
  std::string indent = "  ";
  for (std::size_t i = 0; i < depth; ++i) {
    // The indent grows by four, so node i's dash is in column 3 + 4i and its map starts at `id`,
    // in column 5 + 4i.
    yaml += indent + "- id: n" + std::to_string(i) + "\n" + indent + "  children:\n";
    indent += "    ";
  }
  return yaml;
}

// Line i + 1 starts with i spaces, so the map at level n begins at line n, column n. That makes
// the expected place easy to work out: the first level past 256 is at 257:257.
std::string block_maps(std::size_t depth) {
  std::string yaml;
  for (std::size_t i = 0; i < depth; ++i) yaml += std::string(i, ' ') + "a:\n";
  return yaml;
}

// Each node holds two aliases of the one before: 2^depth nodes once expanded.
std::string doubling_aliases(int depth) {
  // Node 0 is written apart because it has no node before it to alias. The loop therefore starts
  // at 1.
  std::string yaml = "nodes:\n  - &n0 {id: a0}\n";
  for (int i = 1; i < depth; ++i) {
    std::string n = std::to_string(i), before = std::to_string(i - 1);
    yaml += "  - &n" + n + " {id: a" + n + ", children: [*n" + before + ", *n" + before + "]}\n";
  }
  return yaml;
}

std::string controller_on(const std::string& id, const std::string& node,
                          const std::string& fields = "") {
  return "nodes:\n  - id: a\ncontrollers:\n  - class: SideMenu1\n    id: " + id +
         "\n    node: " + node + "\n" + fields;
}

// One character past the limit. Messages about it quote the first `max_id_length` characters,
// followed by three dots.
const std::string long_id(max_id_length + 1, 'x');

// One text that must be rejected. The place must begin the error message, while `message` may
// stand anywhere in it, so a row can give just the part that matters.
struct TooMuch {
  const char* what;
  std::string yaml;
  int line;
  int column;  // 0: not checked
  std::string message;
};

TEST(SceneLimits, RejectsWhatLiesPastALimitWithItsPlace) {
  const TooMuch cases[] = {
      {"flow lists nested 257 deep", "nodes: " + std::string(256, '[') + std::string(256, ']'), 1,
       263, "nesting deeper than 256 levels"},
      {"100000 unclosed brackets", std::string(100000, '['), 1, 0,
       "nesting deeper than 256 levels"},
      {"maps nested 3000 deep", block_maps(3000), 257, 257, "nesting deeper than 256 levels"},
      {"nodes nested 128 deep", node_chain(128), 256, 4 * 127 + 5,
       "nesting deeper than 256 levels"},
      {"node id too long", "nodes:\n  - id: " + long_id + "\n", 2, 9,
       "node id '" + std::string(max_id_length, 'x') + "...' is longer than 128 characters"},
      {"controller id too long", controller_on(long_id, "a"), 5, 9,
       "controller id '" + std::string(max_id_length, 'x') + "...' is longer than 128"},
      {"controller node too long", controller_on("m", long_id), 6, 11, "node id 'xxx"},
      {"reference not an id", controller_on("m", "a", "    fields: {PannelOne: a/b}\n"), 7, 25,
       "node id 'a/b' must be letters, digits, '_' and '-' only"},
      {"on_click handler not a name", "nodes:\n  - id: a\n    on_click: m.Button One\n", 3, 15,
       "on_click takes CONTROLLER.HANDLER, not 'm.Button One'"},
      {"alias making a cycle", "nodes:\n  - &a\n    id: x\n    children: [*a]\n", 4, 16,
       "aliases are not supported"},
      {"aliases doubling a tree", doubling_aliases(40), 3, 29, "aliases are not supported"},
      {"control characters in a key", "\"a\\tb\\u0001\": 1\n", 1, 1,
       "unknown key 'a\\x09b\\x01' in the scene file"},
      {"a long key is cut short", std::string(1000, 'k') + ": 1\n", 1, 1,
       "unknown key '" + std::string(max_id_length, 'k') + "...' in the scene file"},
  };
  for (const TooMuch& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      scenefile::read_scene_text(c.yaml, "s.yaml");
      // A text that loads is recorded as a failure without leaving the loop, so the other rows
      // still run.
      ADD_FAILURE() << "read";
    } catch (const scenefile::SceneError& e) {
      std::string place = "s.yaml:" + std::to_string(c.line) + ":";
      // With column 0 the expected start ends after the line's colon, so whatever column follows
      // is accepted.
      if (c.column) place += std::to_string(c.column) + ": ";
      std::string what = e.what();
      EXPECT_TRUE(what.starts_with(place)) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // The input can be 1000 or 100000 characters long. A bound on the message catches one that
      // quotes it whole.
      EXPECT_LT(what.size(), 400u) << "the message quotes a short excerpt only";
    }
  }
}

// libyaml's reader gives a byte offset, not a mark: these were all reported at 1:1.
TEST(SceneText, EncodingErrorsAreReportedAtTheirLineAndColumn) {
  // Columns count characters, not bytes: in the second row `é` takes two bytes but one column, so
  // the bad byte is in column 13, not 14. CRLF ends one line, not two, and a lone CR ends a line
  // as well.
  struct Case {
    std::string what, yaml, place, message;
  } cases[] = {
      {"a bad byte in a comment", "nodes:\n  - id: a\n# \xff\n", "3:3",
       "invalid leading UTF-8 octet"},
      {"after a two-byte character", "nodes:\n  - id: caf\xc3\xa9\xff\n", "2:13",
       "invalid leading UTF-8 octet"},
      // At the byte that ends it too soon, the newline.
      {"a character cut short", "a: b\nc: \xe2\x80\n", "2:5", "invalid trailing UTF-8 octet"},
      {"a control character, after CRLF", "a: b\r\nc: \x01\n", "2:4",
       "control characters are not allowed"},
      {"after a lone CR", "a: b\rc: \x01\n", "2:4", "control characters are not allowed"},
  };
  for (const Case& c : cases) {
    try {
      scenefile::read_scene_text(c.yaml, "s.yaml");
      ADD_FAILURE() << c.what << ": read";
    } catch (const scenefile::SceneError& e) {
      // The whole message is compared, so nothing may precede the place or follow the reason.
      EXPECT_EQ(std::string(e.what()), "s.yaml:" + c.place + ": YAML syntax error: " + c.message)
          << c.what;
    }
  }
}

TEST(SceneLimits, ReadsWhatLiesJustWithin) {
  const std::string id(max_id_length, 'x');
  // 127 nodes reach level 1 + 2 * 127 = 255. One more node would need levels 256 and 257, so this
  // is the longest chain that fits. The nested nodes come back in one flat list, hence 127
  // entries.
  EXPECT_EQ(scenefile::read_scene_text(node_chain(127), "s.yaml").nodes.size(), 127u);
  // The long id is tried in three places: as a controller's id, as a reference and as a
  // controller's node. No node with that id is declared, so the test also relies on the reader
  // accepting names it cannot resolve.
  scenefile::SceneDesc desc =
      scenefile::read_scene_text(controller_on(id, "a", "    fields: {PannelOne: " + id + "}\n") +
                                     "  - class: SideMenu1\n    id: n\n    node: " + id + "\n",
                                 "s.yaml");
  EXPECT_EQ(desc.controllers.at(0).id, id);
  EXPECT_EQ(desc.controllers.at(0).references.at(0).node, id);
  EXPECT_EQ(desc.controllers.at(1).node, id);
}

TEST(SceneLimits, CountsEveryValueKeysIncluded) {
  // The five values are the map, the key `a`, the list, `b` and `c`. The root map has one pair but
  // two items, because its key and its value are both items.
  EXPECT_EQ(scenefile::parse_yaml("{a: [b, c]}", "f", 5).root->items().size(), 2u);
  try {
    scenefile::parse_yaml("{a: [b, c]}", "f", 4);
    ADD_FAILURE() << "parsed";
  } catch (const scenefile::SceneError& e) {
    // With room for four, `c` is the fifth value, and the error points at it in column 9.
    EXPECT_STREQ(e.what(), "f:1:9: more than 4 YAML values");
  }
}

TEST(SceneLimits, FileSizeIsCheckedAtTheFirstByteBeyond) {
  testing_support::TempDir dir;
  // The 13 bytes taken off are the first line's 10 with its newline, the `# ` and the last
  // newline.
  std::string text = "nodes: []\n# " + std::string(scenefile::max_scene_bytes - 13, 'x') + "\n";
  ASSERT_EQ(text.size(), scenefile::max_scene_bytes);
  EXPECT_TRUE(scenefile::read_scene_file(dir.write("full.yaml", text)).nodes.empty());

  std::string path = dir.write("over.yaml", text + "nodes: []\n");
  try {
    scenefile::read_scene_file(path);
    ADD_FAILURE() << "read";
  } catch (const scenefile::SceneError& e) {
    EXPECT_EQ(std::string(e.what()), path + ":3:1: a scene file holds at most 32 MiB");
  }
}

TEST(ScriptLimits, LinesAreAtMost4096Bytes) {
  // The commands of `text`.
  auto parse = [](const std::string& text) {
    // Reads to the end and returns the number of commands. A line that is too long leaves through
    // the exception instead.
    std::istringstream in(text);
    player::ScriptReader script("s.script", in);
    std::size_t commands = 0;
    while (script.next()) ++commands;
    return commands;
  };
  // The word `frame` is 5 bytes and spaces fill the rest. They do not change the command, so the
  // line is valid at exactly the limit.
  const std::string longest = "frame" + std::string(player::max_script_line_bytes - 5, ' ');
  // The newline is not part of the length, and the last line counts without one. The result is
  // `back` and two frames.
  EXPECT_EQ(parse("back\n" + longest + "\n" + longest), 3u);
  // The first text is one space too long, 4097 bytes. The second is a comment of 16 MiB with no
  // newline, which must be refused too, although a comment holds no command.
  for (const std::string& text :
       {"back\n" + longest + " \nback\n", "back\n" + std::string(16 << 20, '#')}) {
    try {
      parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const player::ScriptError& e) {
      EXPECT_STREQ(e.what(), "s.script:2: line longer than 4096 bytes");
    }
  }
}

// `count` blank lines, then a line of `last`, made as they are read.
class BlankLines : public std::streambuf {
 public:
  // The blank lines are never stored as a whole: one block of newlines is filled here and handed
  // out again and again, so billions of lines cost 64 KiB.
  BlankLines(std::uint64_t count, std::string last) : left_(count), last_(std::move(last)) {
    blanks_.fill('\n');
  }

 protected:
  // The stream calls this when its current block is used up. It must set a new block and return
  // that block's first character without consuming it, or return end of file.
  int_type underflow() override {
    if (left_ > 0) {
      // The last block may be shorter. For 2^31 + 1 lines there are 32768 full blocks of 65536,
      // then one block holding a single newline.
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, blanks_.size()));
      left_ -= n;
      setg(blanks_.data(), blanks_.data(), blanks_.data() + n);
    } else if (!last_.empty()) {
      // The text moves to `tail_`, which must stay alive while the stream reads from it. Emptying
      // `last_` makes the next call report the end.
      tail_ = std::exchange(last_, "");
      setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::uint64_t left_;
  std::string last_, tail_;
  std::array<char, 1 << 16> blanks_;
};

// The line count once overflowed past 2^31 lines, which an endless script reaches.
TEST(ScriptLimits, LinesAreCountedPast32Bits) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "2^31 lines take minutes in the sanitizer build";
#endif
  BlankLines source((std::uint64_t{1} << 31) + 1, "jump\n");
  std::istream in(&source);
  player::ScriptReader script("s.script", in);
  try {
    // One call has to pass over all the blank lines, as they yield no command.
    script.next();
    ADD_FAILURE() << "read";
  } catch (const player::ScriptError& e) {
    EXPECT_STREQ(e.what(), "s.script:2147483650: unknown command 'jump'");
  }
}

TEST(Limits, ThePlayerExitsWithTwo) {
  testing_support::TempDir dir;
  std::istringstream no_input;
  std::ostringstream out, err;
  std::string scene = dir.write("deep.yaml", block_maps(3000));
  // The scene's error goes to the error stream without an exception leaving `play`, and the result
  // is 2.
  EXPECT_EQ(player::play(scene, std::nullopt, no_input, out, err), 2);
  EXPECT_EQ(err.str(), scene + ":257:257: nesting deeper than 256 levels\n");

  std::ostringstream out2, err2;
  std::string script = dir.write("long.script", std::string(5000, 'x'));
  // An empty scene file loads, so the status comes from the script alone. The length is reported,
  // not the unknown command that 5000 letters would otherwise be. With no controllers, the output
  // stays empty.
  EXPECT_EQ(player::play(dir.write("empty.yaml", ""), script, no_input, out2, err2), 2);
  EXPECT_EQ(err2.str(), script + ":1: line longer than 4096 bytes\n");
  EXPECT_EQ(out2.str(), "");
}

}  // namespace
