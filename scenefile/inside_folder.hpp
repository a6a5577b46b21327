// Where a path relative to a folder leads once its links are followed, found without looking at
// anything outside the folder: so that a scene names only files inside its own folder, and what
// it is told never depends on which files exist elsewhere.
#pragma once

#include <filesystem>
#include <optional>

namespace scenefile {

struct Resolved {
  // The path relative to the folder with no link left in it; unset when it leaves the folder.
  std::optional<std::filesystem::path> inside;
  // More than 40 links were followed, as in a loop of links: the path leads nowhere.
  bool too_many_links = false;
};

// `relative` followed part by part from the folder `folder`, each link replaced by its target,
// until it leaves `folder` (through `..`, a link's absolute target or a link's `..`). Only the
// folder's own files are ever looked at.
Resolved resolve_inside(const std::filesystem::path& folder, const std::filesystem::path& relative);

}  // namespace scenefile
