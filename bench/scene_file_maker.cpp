/*
 * Builds a larger scene file out of the sample one, by splicing generated YAML list entries in
 * right after the line that opens its node list. The constructor writes the result to a temporary
 * file and the destructor removes it.
 */
#include "bench/scene_file_maker.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

constexpr std::size_t block_nodes = 10;

std::string sample_text() {
  std::ifstream in(GUIDE_SAMPLE_SCENE, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " GUIDE_SAMPLE_SCENE);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One parent and nine children: a button, then k from 2 to 9, of which 3, 6 and 9 are hidden.
void append_block(std::string& out, std::size_t block) {
  const std::string id = "content" + std::to_string(block);
  out += "  - id: " + id + "\n    children:\n";
  out += "      - {id: " + id + "_button, on_click: hub.MenuButtonONE}\n";
  for (std::size_t k = 2; k < block_nodes; ++k) {
    out += "      - {id: " + id + "_" + std::to_string(k) + (k % 3 ? "}\n" : ", shown: false}\n");
  }
}

}  // namespace

std::size_t sample_scene_bytes() { return sample_text().size(); }

ScratchSceneFile::ScratchSceneFile(std::size_t bytes) {
  const std::string sample = sample_text();
  // The newline in front ties the match to the start of a line, so an indented "nodes:" is passed
  // over.
  const std::string list = "\nnodes:\n";
  const std::size_t at = sample.find(list);
  if (at == std::string::npos) throw std::runtime_error("the sample scene has no node list");
  const std::size_t head_end = at + list.size();

  std::string content;
  // Stops at the first block that reaches `bytes`, so the file is less than one block too long.
  for (std::size_t block = 0; sample.size() + content.size() < bytes; ++block) {
    append_block(content, block);
  }
  const std::string text = sample.substr(0, head_end) + content + sample.substr(head_end);

  path_ = std::filesystem::temp_directory_path() /
          ("guide-bench-" + std::to_string(getpid()) + "-" + std::to_string(text.size()) + ".yaml");
  std::ofstream out(path_, std::ios::binary);
  out << text;
  // Flushed before the test, since a full disk may show only when the buffer is written out.
  if (!out.flush()) throw std::runtime_error("cannot write " + path_.string());
  bytes_ = text.size();
}

ScratchSceneFile::~ScratchSceneFile() {
  // The overload with an error code does not throw on a failed removal, as a destructor must not.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace bench
