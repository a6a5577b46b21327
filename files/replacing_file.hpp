// A file written whole or not at all: the bytes go to a new file beside it, which is renamed over
// it only once they are all written and synced, and removed when they are not. A reader never sees
// a half-written file, and a failed write leaves the old one as it was.
//
// The new file has a name of its own, created exclusively: two writers of the same file, in one
// process or two, never write into each other's new file, and a link, a pipe or any other file
// already there under that name is never opened. Of two that replace the file one after the
// other, the later one's file is the one left.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "files/file_ops.hpp"

namespace files {

class ReplacingFile {
 public:
  // Creates the new file beside `path`, or beside the file that `path` links to, with `mode` as
  // open(2) takes it. Throws std::runtime_error with the reason: the system's, or "not a regular
  // file" when `path` names a named pipe, a device or a directory, which are never opened nor
  // replaced.
  explicit ReplacingFile(const std::string& path, mode_t mode = 0666,
                         FileOps& ops = system_file_ops());
  // Removes the new file, unless committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Appends `size` bytes: false, with errno set, when they could not all be written.
  bool write(const void* data, std::size_t size);
  // Syncs and closes the new file, renames it over `path` and syncs the folder. Throws
  // std::runtime_error with the system's reason when the file could not be put in place; the new
  // file is then gone and `path` as it was. A folder that cannot be synced after the rename is no
  // failure: the file is in place, and is kept as any other change of the folder is.
  void commit();

 private:
  // Creates the new file, `.NAME.` and six random letters, in `folder_`.
  void create(const std::string& name, mode_t mode);

  FileOps& ops_;
  std::string target_;
  // The target's folder, ending in '/', or empty for the current one.
  std::string folder_;
  std::string temporary_;
  int fd_ = -1;
};

// Removes what replacements of `path` cut short by a crash or a kill left beside it under their
// new files' names, so that no copy of what they held outlives it: those unchanged for at least
// `age`, or all of them when it is not given (another writer's new file then goes too, and its
// replacement fails, as it says). Links are removed, never followed. False when one of them could
// not be removed.
bool remove_left_behind(const std::string& path, FileOps& ops,
                        std::optional<std::chrono::seconds> age = std::nullopt);

}  // namespace files
