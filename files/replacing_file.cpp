#include "files/replacing_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

namespace files {
namespace {

// Tries of a new name before giving up: another file takes one only by a rare chance.
constexpr int name_tries = 100;

std::runtime_error system_failure(int error) { return std::runtime_error(std::strerror(error)); }

constexpr int random_length = 6;
constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The new file of a replacement of `name` is called `.NAME.` and six letters or digits.
std::string temporary_prefix(const std::string& name) { return "." + name + "."; }

bool temporary_of(const std::string& candidate, const std::string& name) {
  const std::string prefix = temporary_prefix(name);
  return candidate.size() == prefix.size() + random_length && candidate.starts_with(prefix) &&
         candidate.find_first_not_of(letters, prefix.size()) == std::string::npos;
}

// Six letters or digits drawn afresh from the system's randomness, so that processes forked from
// one another do not draw the same names.
std::string random_letters() {
  std::uint64_t bits = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
  std::string out;
  for (int i = 0; i < random_length; ++i, bits /= sizeof letters - 1)
    out += letters[bits % (sizeof letters - 1)];
  return out;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& path, mode_t mode, FileOps& ops)
    : ops_(ops), target_(path) {
  struct stat status {};
  if (ops_.stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) throw std::runtime_error("not a regular file");
    // A link stays a link: the file it names is the one replaced.
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) throw system_failure(errno);
    target_ = resolved;
  } else if (errno != ENOENT) {
    throw system_failure(errno);
  }
  const std::size_t slash = target_.rfind('/');
  folder_ = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  create(slash == std::string::npos ? target_ : target_.substr(slash + 1), mode);
}

void ReplacingFile::create(const std::string& name, mode_t mode) {
  for (int attempt = 0; attempt < name_tries; ++attempt) {
    const std::string candidate = folder_ + temporary_prefix(name) + random_letters();
    // O_EXCL: a name already taken, a link's too, fails rather than being opened.
    fd_ = ops_.open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd_ >= 0) {
      temporary_ = candidate;
      return;
    }
    if (errno != EEXIST) throw system_failure(errno);
  }
  throw system_failure(EEXIST);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ops_.close(fd_);
  if (!temporary_.empty()) ops_.unlink(temporary_.c_str());
}

bool ReplacingFile::write(const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ops_.write(fd_, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void ReplacingFile::commit() {
  // A full disk may show only when the file is synced, or closed.
  const bool synced = ops_.fsync(fd_) == 0;
  const int error = errno;
  const bool closed = ops_.close(fd_) == 0;
  fd_ = -1;
  if (!synced) throw system_failure(error);
  if (!closed) throw system_failure(errno);
  if (ops_.rename(temporary_.c_str(), target_.c_str()) != 0) throw system_failure(errno);
  temporary_.clear();
  sync_folder(folder_.empty() ? "." : folder_, ops_);
}

bool remove_left_behind(const std::string& path, FileOps& ops,
                        std::optional<std::chrono::seconds> age) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto now = std::chrono::system_clock::now();
  bool removed = false;
  bool all = true;
  for (const std::string& candidate : ops.names_in(folder.c_str())) {
    if (!temporary_of(candidate, name)) continue;
    const std::string where = folder + "/" + candidate;
    struct stat status {};
    if (ops.lstat(where.c_str(), &status) != 0) continue;
    const auto changed = std::chrono::system_clock::from_time_t(status.st_mtime);
    if (age && now - changed < *age) continue;
    if (ops.unlink(where.c_str()) == 0) {
      removed = true;
    } else {
      all = false;
    }
  }
  if (removed) sync_folder(folder, ops);
  return all;
}

}  // namespace files
