/*
 * Loads, saves and removes the details file, and keeps a copy in memory that stays usable when the
 * disk fails. The constructor makes the folder, reads and parses the file, moves a bad one aside
 * and then probes whether a file can be created; that result decides whether later saves and
 * forgets touch the disk. Both change the copy and the revision first, so a false return speaks of
 * the disk alone.
 */
#include "store/details_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "store/details_format.hpp"

namespace store {
namespace {

constexpr const char* temp_name = "details.new";
constexpr int max_set_aside_names = 1000;

std::string reason() { return std::strerror(errno); }

}  // namespace

std::string default_details_folder() {
  // An unset, empty or relative value falls through to HOME; a relative one would make the folder
  // depend on where the program was started.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/guide";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/guide";
  return {};
}

DetailsFile::DetailsFile(std::string folder, FileOps& ops) : folder_(std::move(folder)), ops_(ops) {
  make_folder();
  std::string problem;
  std::optional<std::string> text = read_file(problem);
  if (text) {
    auto parsed = parse_details(*text);
    if (auto* details = std::get_if<scene::Details>(&parsed)) {
      details_ = *details;
      on_disk_ = true;
    } else {
      problem = std::get<std::string>(parsed);
    }
  }
  // A bad file still in its place must not be replaced by a later save, so `blocked` keeps
  // writable_ false without probing. It also holds back the second notice, since the first already
  // says that nothing will be saved.
  bool blocked = false;
  // Still empty for a missing file as well as for one that parsed, so neither is moved.
  if (!problem.empty()) {
    const std::string kept = set_aside();
    if (kept.empty()) {
      blocked = true;
      add_notice("Your saved details could not be read (" + problem +
                 "), so the guide starts without them. The file could not be moved aside, so "
                 "the guide will not save over it and will forget your details when it closes.");
    } else {
      add_notice("Your saved details could not be read (" + problem +
                 "), so the guide starts without them. The file is kept as " + kept + ".");
    }
  }
  std::string unwritable;
  writable_ = !blocked && probe_writable(unwritable);
  if (!blocked && !writable_) {
    add_notice("Your details cannot be saved in " + folder_ + " (" + unwritable +
               "), so the guide will forget them when it closes.");
  }
}

void DetailsFile::make_folder() {
  // Each folder on the way, so that a fresh home gets ~/.local/share/guide whole.
  for (std::size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
    // The search starts at 1 to pass over the root slash: "/a/b" gives "/a", then "/a/b" once no
    // slash is left. Results are ignored, because an existing folder fails too and a real failure
    // shows up in the probe.
    const std::string part = folder_.substr(0, slash);
    if (!part.empty()) ops_.mkdir(part.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

std::optional<std::string> DetailsFile::read_file(std::string& problem) {
  // Without waiting: a pipe put where the file goes reads as empty, and is set aside as such.
  const int fd =
      ops_.open(path(file_name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) {
    // No file, or no folder to hold one: nothing to read, and the probe below says the rest.
    if (errno != ENOENT && errno != ENOTDIR) problem = reason();
    return std::nullopt;
  }
  std::string text;
  char buffer[1024];
  // Stops soon after the limit instead of reading a huge file whole: four full reads give 4096
  // bytes, a fifth gives 5120 and ends the loop, and parse_details then refuses the text by its
  // size.
  while (text.size() <= max_details_bytes) {
    const ssize_t n = ops_.read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Taken before close(), which could change errno.
      problem = reason();
      ops_.close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ops_.close(fd);
  return text;
}

std::string DetailsFile::set_aside() {
  for (int n = 1; n <= max_set_aside_names; ++n) {
    const std::string name = path(file_name) + ".unreadable-" + std::to_string(n);
    // The name is taken first, so that the move below replaces only this empty file of ours.
    const int fd = ops_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      // A taken name moves on to the next number; other errors end the search, as they would
      // likely meet every name.
      if (errno == EEXIST) continue;
      return {};
    }
    ops_.close(fd);
    if (ops_.rename(path(file_name).c_str(), name.c_str()) != 0) {
      // Removes the empty placeholder, which would otherwise use up a number.
      ops_.unlink(name.c_str());
      return {};
    }
    sync_folder();
    return name;
  }
  return {};
}

// Uses the same temporary name as a save, so it tries what a save needs first, and it also clears
// away a temporary file left by an interrupted save.
bool DetailsFile::probe_writable(std::string& problem) {
  const std::string temp = path(temp_name);
  const int fd = ops_.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    problem = reason();
    return false;
  }
  ops_.close(fd);
  ops_.unlink(temp.c_str());
  return true;
}

bool DetailsFile::save(const scene::Details& details) {
  details_ = details;
  ++revision_;
  return writable_ && write_atomically(format_details(details));
}

bool DetailsFile::write_atomically(const std::string& text) {
  const std::string temp = path(temp_name);
  const int fd = ops_.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = true;
  // write() may take fewer bytes than asked, so each round goes on from `done`. A result of 0
  // counts as failure, since repeating it might never end.
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ops_.write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      written = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // The data must be on the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  written = written && ops_.fsync(fd) == 0;
  // close() stands first so that the descriptor is released even when writing failed.
  written = ops_.close(fd) == 0 && written;
  if (!written || ops_.rename(temp.c_str(), path(file_name).c_str()) != 0) {
    ops_.unlink(temp.c_str());
    return false;
  }
  // In place from here on, even if flushing the folder fails, so that a forget removes it.
  on_disk_ = true;
  return sync_folder();
}

// A rename or unlink changes the folder, not the file, so it is sure to outlast a crash only after
// the folder itself is flushed.
bool DetailsFile::sync_folder() {
  const int fd = ops_.open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = ops_.fsync(fd) == 0;
  return ops_.close(fd) == 0 && synced;
}

bool DetailsFile::forget() {
  details_.reset();
  ++revision_;
  // With no file of these details there is nothing to remove, so this succeeds even in a folder
  // that cannot be written.
  if (!on_disk_) return true;
  if (!writable_) return false;
  // A file that is already gone counts as removed.
  if (ops_.unlink(path(file_name).c_str()) != 0 && errno != ENOENT) return false;
  on_disk_ = false;
  return sync_folder();
}

void DetailsFile::add_notice(const std::string& sentence) {
  if (!notice_.empty()) notice_ += " ";
  notice_ += sentence;
}

}  // namespace store
