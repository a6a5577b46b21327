/*
 * Walks a path part by part from a folder, with the parts still to visit in a queue and the
 * link-free path reached so far in `at`. A link's target goes to the front of the queue, so links
 * within links and `..` in targets meet the same checks as the path itself. The walk ends before
 * it would climb above the folder.
 */
#include "scenefile/inside_folder.hpp"

#include <deque>
#include <system_error>

namespace scenefile {
namespace {

constexpr int max_links = 40;

void push_front_parts(std::deque<std::filesystem::path>& pending,
                      const std::filesystem::path& path) {
  std::deque<std::filesystem::path> parts(path.begin(), path.end());
  pending.insert(pending.begin(), parts.begin(), parts.end());
}

}  // namespace

Resolved resolve_inside(const std::filesystem::path& folder,
                        const std::filesystem::path& relative) {
  std::error_code error;
  // Absolute link targets are compared with base as text below, so base itself must be absolute
  // and free of links.
  const std::filesystem::path base = std::filesystem::canonical(folder, error);
  if (error) return {};
  std::deque<std::filesystem::path> pending(relative.begin(), relative.end());
  std::filesystem::path at;  // relative to base, free of links
  int links = 0;
  while (!pending.empty()) {
    const std::filesystem::path part = pending.front();
    pending.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // An empty `at` is the folder itself, so this `..` would leave it.
      if (at.empty()) return {};
      at = at.parent_path();
      continue;
    }
    const std::filesystem::path next = at / part;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(base / next, error))) {
      at = next;
      continue;
    }
    if (++links > max_links) return {.inside = std::nullopt, .too_many_links = true};
    const std::filesystem::path target = std::filesystem::read_symlink(base / next, error);
    if (error) return {};
    if (target.is_absolute()) {
      // Only a target spelled inside the folder is followed: one spelled elsewhere may lead
      // anywhere, and finding out would look outside.
      const std::filesystem::path inside = target.lexically_normal().lexically_relative(base);
      if (inside.empty() || *inside.begin() == "..") return {};
      at.clear();
      push_front_parts(pending, inside);
    } else {
      // `at` still names the folder that holds the link, which is where a relative target starts.
      push_front_parts(pending, target);
    }
  }
  return {.inside = at};
}

}  // namespace scenefile
