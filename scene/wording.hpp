// Words a reader sees that a controller writes, as the scene file gives them: a text with places
// such as {date} that the controller fills in with numbers and dates ("Your due date was {days}
// ago, {date}.").
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

struct Fill {
  std::string_view name;
  std::string_view value;
};

// `wording` with each {name} in it replaced by the value of that name.
std::string filled(std::string_view wording, std::initializer_list<Fill> fills);

// Why `wording` does not suit a binding that fills in `names`: its first place that is none of
// them, or a brace that opens or closes no place. Nothing when every place is one of them.
std::optional<std::string> misplaced(std::string_view wording,
                                     const std::vector<std::string>& names);

}  // namespace scene
