// Any text given to the script reader is either read to its end or rejected with a ScriptError,
// without a crash, a sanitizer report or a leak.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "player/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    player::ScriptReader script("fuzz.script", in);
    while (script.next()) {
    }
  } catch (const player::ScriptError&) {
  }
  return 0;
}
