// Any text given to the script parser is either parsed or rejected with a ScriptError, without a
// crash, a sanitizer report or a leak.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "player/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    player::parse_script("fuzz.script", in);
  } catch (const player::ScriptError&) {
  }
  return 0;
}
