// The reader's details kept on the device: one small text file, `details`, in a folder of the
// guide's own (docs/guide-program.md gives its place and format).
//
// A save writes a temporary file beside it, flushes it to the disk, renames it over the old one
// and flushes the folder, so that a crash at any moment leaves the old file or the new one,
// never a mix. A file that cannot be read or understood is never deleted or overwritten: it is
// moved aside under a new name and the reader told once. A folder that cannot be written leaves
// the guide working, with details kept for the run only, and says so.
#pragma once

#include <optional>
#include <string>

#include "scene/details_store.hpp"
#include "store/file_ops.hpp"

namespace store {

// $XDG_DATA_HOME/guide when that is set to an absolute path, else ~/.local/share/guide; empty
// when neither can be found.
std::string default_details_folder();

class DetailsFile final : public scene::DetailsStore {
 public:
  static constexpr const char* file_name = "details";

  // Reads the details in `folder`, creating the folder (and those above it) when missing.
  explicit DetailsFile(std::string folder, FileOps& ops = system_file_ops());

  const std::optional<scene::Details>& details() const override { return details_; }
  bool save(const scene::Details& details) override;
  bool forget() override;
  const std::string& notice() const override { return notice_; }
  std::uint64_t revision() const override { return revision_; }

  // Whether saves reach the disk.
  bool keeps() const { return writable_; }

 private:
  std::string path(const char* name) const { return folder_ + "/" + name; }
  void make_folder();
  // The file's text, or nothing with `problem` set; a missing file is no problem.
  std::optional<std::string> read_file(std::string& problem);
  // Moves the unreadable file to a new name; that name, or empty when it could not be moved.
  std::string set_aside();
  bool probe_writable(std::string& problem);
  bool write_atomically(const std::string& text);
  bool sync_folder();
  void add_notice(const std::string& sentence);

  std::string folder_;
  FileOps& ops_;
  std::optional<scene::Details> details_;
  std::string notice_;
  bool writable_ = false;
  // Whether a file of the details held is in the folder.
  bool on_disk_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace store
