// The warnings of `guide check`: mistakes in a scene that loads but would fail only at run time.
#pragma once

#include <string>
#include <vector>

#include "scenefile/scene_desc.hpp"

namespace scenefile {

struct Warning {
  Mark mark;  // the controller entry's position
  std::string message;
};

// For each controller in file order: the expected references and texts it leaves unset, then
// each slot its class reads that no controller declared before it registers.
std::vector<Warning> scene_warnings(const SceneDesc& desc);

// "FILE:LINE:COL: warning: MESSAGE"
std::string format_warning(const SceneDesc& desc, const Warning& warning);

}  // namespace scenefile
