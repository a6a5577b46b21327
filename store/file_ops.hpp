// The system calls that the details file is read and written with, behind one seam, so that
// tests can make any of them fail (a full disk, a read-only folder) or stop the program there.
// Each returns what the POSIX call does and leaves errno set on failure.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace store {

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
};

// The calls as they are.
FileOps& system_file_ops();

}  // namespace store
