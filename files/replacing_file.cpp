#include "files/replacing_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace files {
namespace {

std::runtime_error system_failure(int error) { return std::runtime_error(std::strerror(error)); }

// The mode a file created with open(2) would have had: mkstemp makes it private.
mode_t created_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& path) : target_(path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) throw std::runtime_error("not a regular file");
    // A link stays a link: the file it names is the one replaced.
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) throw system_failure(errno);
    target_ = resolved;
  } else if (errno != ENOENT) {
    throw system_failure(errno);
  }
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  temporary_ = folder + "." + name + ".XXXXXX";
  const int fd = mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd < 0) {
    temporary_.clear();
    throw system_failure(errno);
  }
  if (fchmod(fd, created_mode()) != 0 || !(stream_ = fdopen(fd, "wb"))) {
    const int error = errno;
    close(fd);
    unlink(temporary_.c_str());
    throw system_failure(error);
  }
}

ReplacingFile::~ReplacingFile() {
  if (stream_) std::fclose(stream_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void ReplacingFile::commit() {
  // A full disk may show only when the buffer is flushed, or the file synced.
  const bool written =
      std::fflush(stream_) == 0 && !std::ferror(stream_) && fsync(fileno(stream_)) == 0;
  const int error = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written) throw system_failure(error);
  if (!closed) throw system_failure(errno);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) throw system_failure(errno);
  temporary_.clear();
}

}  // namespace files
