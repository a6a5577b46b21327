#include "store/details_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <variant>

#include "files/replacing_file.hpp"
#include "store/details_format.hpp"
#include "store/details_merge.hpp"

namespace store {
namespace {

constexpr int max_set_aside_names = 1000;
// Far longer than any save takes: a new file this old was left by a guide that stopped mid-save.
constexpr std::chrono::minutes abandoned_after{10};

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

DetailsFile::DetailsFile(std::string folder, files::FileOps& ops)
    : folder_(std::move(folder)), ops_(ops) {
  make_folder();
  files::remove_left_behind(path(file_name), ops_, abandoned_after);
  std::string problem;
  std::optional<std::string> text = read_file(problem);
  if (text) {
    auto parsed = parse_details(*text);
    if (auto* kept = std::get_if<Kept>(&parsed)) {
      kept_ = std::move(*kept);
      seen_ = kept_;
    } else {
      problem = std::get<std::string>(parsed);
    }
  }
  bool blocked = false;
  if (!problem.empty()) {
    trouble_.unreadable = true;
    trouble_.fault = problem;
    const std::string kept = set_aside();
    trouble_.kept_as = kept;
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
  trouble_.not_kept = !writable_;
  if (!blocked && !writable_) {
    trouble_.folder = folder_;
    trouble_.reason = unwritable;
  }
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
    const int error = errno;
    // No file, or a folder that cannot hold or show one (not even whether a file is there):
    // nothing to read or set aside, and the probe below says the rest. Any other failure is a
    // problem of the file.
    if (error == ENOENT || error == ENOTDIR) return std::nullopt;
    struct stat status {};
    const bool unseen = ops_.stat(path(file_name).c_str(), &status) != 0 && errno == EACCES;
    if (!unseen) problem = std::strerror(error);
    return std::nullopt;
  }
  std::string text;
  char buffer[1024];
  while (text.size() <= max_details_bytes) {
    const ssize_t n = ops_.read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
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
    const std::string name = set_aside_name(n);
    // The name is taken first, so that the move below replaces only this empty file of ours.
    const int fd = ops_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    ops_.close(fd);
    if (ops_.rename(path(file_name).c_str(), name.c_str()) != 0) {
      ops_.unlink(name.c_str());
      return {};
    }
    files::sync_folder(folder_, ops_);
    return name;
  }
  return {};
}

bool DetailsFile::probe_writable(std::string& problem) {
  // A new file of its own, removed at once: never one that another guide may be writing.
  try {
    files::ReplacingFile probe(path(file_name), 0600, ops_);
  } catch (const std::runtime_error& failure) {
    problem = failure.what();
    return false;
  }
  return true;
}

bool DetailsFile::save(const scene::Details& details) {
  kept_.details = details;
  return write_kept();
}

bool DetailsFile::drop_details() {
  kept_.details.reset();
  return write_kept();
}

bool DetailsFile::save_tools(const scene::ReaderTools& tools) {
  kept_.tools = tools;
  return write_kept();
}

bool DetailsFile::write_kept() {
  ++revision_;
  if (!writable_ || !take_in_other_changes()) return false;
  // The file goes when nothing is left in it.
  if (kept_ == Kept{}) {
    if (ops_.unlink(path(file_name).c_str()) != 0 && errno != ENOENT) return false;
    files::sync_folder(folder_, ops_);
  } else if (!write_atomically(format_details(kept_))) {
    return false;
  }
  seen_ = kept_;
  return true;
}

bool DetailsFile::take_in_other_changes() {
  std::string problem;
  const std::optional<std::string> text = read_file(problem);
  // A file that cannot be read now is written over as it always was: the failure is the
  // disk's, not a sign of another guide.
  if (!problem.empty()) return true;
  Kept theirs;
  if (text) {
    auto parsed = parse_details(*text);
    if (Kept* read_back = std::get_if<Kept>(&parsed)) {
      theirs = std::move(*read_back);
    } else {
      // Written meanwhile, and not one this guide understands: kept aside, as at the start.
      const std::string kept = set_aside();
      if (kept.empty()) return false;
      add_notice("Your saved details had changed and could not be read (" +
                 std::get<std::string>(parsed) + "). The file is kept as " + kept + ".");
      return true;
    }
  }
  if (theirs != seen_) kept_ = merged(seen_, kept_, theirs);
  return true;
}

bool DetailsFile::write_atomically(const std::string& text) {
  try {
    files::ReplacingFile file(path(file_name), 0600, ops_);
    if (!file.write(text.data(), text.size())) return false;
    file.commit();
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

std::string DetailsFile::set_aside_name(int n) const {
  return path(file_name) + ".unreadable-" + std::to_string(n);
}

bool DetailsFile::forget() {
  kept_ = {};
  seen_ = {};
  ++revision_;
  // The files set aside, and the new files of saves cut short, hold the reader's details too.
  bool removed = files::remove_left_behind(path(file_name), ops_);
  for (int n = 0; n <= max_set_aside_names; ++n) {
    const std::string name = n == 0 ? path(file_name) : set_aside_name(n);
    if (ops_.unlink(name.c_str()) != 0 && errno != ENOENT) removed = false;
  }
  files::sync_folder(folder_, ops_);
  return removed;
}

void DetailsFile::add_notice(const std::string& sentence) {
  if (!notice_.empty()) notice_ += " ";
  notice_ += sentence;
}

}  // namespace store
