// The system calls that the program's own files are read and written with, behind one seam, so
// that tests can make any of them fail (a full disk, a read-only folder), stop the program there,
// or let another writer in between two of them. Each returns what the POSIX call does and leaves
// errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace files {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buffer, std::size_t size);
  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int mkdir(const char* path, mode_t mode);
  // stat(2): follows links.
  virtual int stat(const char* path, struct stat* status);
  // lstat(2): a link is itself.
  virtual int lstat(const char* path, struct stat* status);
  // The names in `folder` but `.` and `..`; none when it cannot be read.
  virtual std::vector<std::string> names_in(const char* folder);
};

// The calls as they are.
FileOps& system_file_ops();

// Flushes the names in `folder` to the disk (a file renamed or removed there), as far as the
// system lets it: a folder that cannot be synced keeps the change all the same, until the system
// flushes it.
void sync_folder(const std::string& folder, FileOps& ops);

}  // namespace files
