#include "files/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace files {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ReadError system_error(int error) { return ReadError(std::strerror(error)); }

std::string read_regular_file(const std::string& path, std::size_t max_bytes) {
  // O_NONBLOCK: opening a named pipe would wait for a writer, and some devices wait too; anything
  // but a regular file is refused below, before it is read. Regular files ignore the flag, but
  // for the few of /proc that wait (/proc/kmsg), whose reads then fail at once.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) throw system_error(errno);
  struct stat status {};
  if (fstat(file.get(), &status) != 0) throw system_error(errno);
  if (!S_ISREG(status.st_mode)) throw ReadError("not a regular file");
  std::string bytes;
  // The size known beforehand spares the string its regrowth; a file that grows meanwhile is
  // still read to its end, or one byte past the limit. Files of /proc say 0 and are read anyway.
  bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)),
                                      max_bytes + 1));
  char chunk[1 << 16];
  while (bytes.size() <= max_bytes) {
    const std::size_t want = std::min(sizeof chunk, max_bytes + 1 - bytes.size());
    const ssize_t got = read(file.get(), chunk, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw system_error(errno);
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace files
