// A file written whole or not at all: the bytes go to a new file beside it, which is renamed over
// it only once they are all written and synced, and removed when they are not. A reader never sees
// a half-written file, and a failed write leaves the old one as it was.
#pragma once

#include <cstdio>
#include <string>

namespace files {

class ReplacingFile {
 public:
  // Creates the new file beside `path`, or beside the file that `path` links to. Throws
  // std::runtime_error with the reason: the system's, or "not a regular file" when `path` names
  // a named pipe, a device or a directory, which are never opened nor replaced.
  explicit ReplacingFile(const std::string& path);
  // Removes the new file, unless committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  std::FILE* stream() const { return stream_; }
  // Flushes, syncs and closes the new file, and renames it over `path`. Throws std::runtime_error
  // with the system's reason; the new file is then gone and `path` as it was.
  void commit();

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
};

}  // namespace files
