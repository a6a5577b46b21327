/*
 * Passes each call straight to the system, keeping no state, so one shared instance serves every
 * caller. Folder syncing goes through the instance it is given, so a substitute sees those calls
 * too.
 */
#include "files/file_ops.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace files {

// The leading `::` matters: inside the class a bare `open` would name this method, which would
// then call itself without end.
int FileOps::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t FileOps::write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const char* from, const char* to) { return std::rename(from, to); }
int FileOps::unlink(const char* path) { return ::unlink(path); }
int FileOps::mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int FileOps::stat(const char* path, struct stat* status) { return ::stat(path, status); }
int FileOps::lstat(const char* path, struct stat* status) { return ::lstat(path, status); }

std::vector<std::string> FileOps::names_in(const char* folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    // Copied at once, because the next readdir may overwrite the entry.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

FileOps& system_file_ops() {
  static FileOps ops;
  return ops;
}

void sync_folder(const std::string& folder, FileOps& ops) {
  const int fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  // The change in the folder has already been made, so a failure here or in fsync is not reported.
  if (fd < 0) return;
  ops.fsync(fd);
  ops.close(fd);
}

}  // namespace files
