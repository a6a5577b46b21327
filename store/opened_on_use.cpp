/*
 * Picks the store: a DetailsFile in the given or default folder, or, when the chosen path is empty
 * (even one passed in), a MemoryStore that carries its notice and trouble from the start.
 */
#include "store/opened_on_use.hpp"

#include "store/details_file.hpp"

namespace store {

std::unique_ptr<scene::DetailsStore> open_details(const std::optional<std::string>& folder) {
  const std::string chosen = folder ? *folder : default_details_folder();
  if (chosen.empty()) {
    return std::make_unique<scene::MemoryStore>(
        std::nullopt,
        "Your details cannot be saved: no home folder was found for them, so the guide will "
        "forget them when it closes.",
        scene::StoreTrouble{.not_kept = true, .reason = "no home folder was found"});
  }
  return std::make_unique<DetailsFile>(chosen);
}

}  // namespace store
