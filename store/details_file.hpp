// The reader's details kept on the device: one small text file, `details`, in a folder of the
// guide's own (docs/guide-program.md gives its place and format).
//
// A save writes a new file of its own beside it, flushes it to the disk, renames it over the old
// one and flushes the folder (files::ReplacingFile), so that a crash at any moment leaves the old
// file or the new one, never a mix, and two guides open at once never write into one file; it
// reads the file again first and keeps what another guide saved meanwhile. A file
// that cannot be read or understood is never deleted or overwritten: it is moved aside under a new
// name and the reader told once. A folder that cannot be written leaves the guide working, with
// details kept for the run only, and says so.
#pragma once

#include <optional>
#include <string>

#include "files/file_ops.hpp"
#include "scene/details_store.hpp"
#include "store/details_format.hpp"

namespace store {

// $XDG_DATA_HOME/guide when that is set to an absolute path, else ~/.local/share/guide; empty
// when neither can be found.
std::string default_details_folder();

class DetailsFile final : public scene::DetailsStore {
 public:
  static constexpr const char* file_name = "details";

  // Reads the details in `folder`, creating the folder (and those above it) when missing.
  explicit DetailsFile(std::string folder, files::FileOps& ops = files::system_file_ops());

  const std::optional<scene::Details>& details() const override { return kept_.details; }
  bool save(const scene::Details& details) override;
  // Removes the file when the tools keep nothing either.
  bool drop_details() override;
  const scene::ReaderTools& tools() const override { return kept_.tools; }
  bool save_tools(const scene::ReaderTools& tools) override;
  // Removes the file and every one set aside (`details.unreadable-N`): false when any of them
  // is still there.
  bool forget() override;
  const std::string& notice() const override { return notice_; }
  scene::StoreTrouble trouble() const override { return trouble_; }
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
  // Writes all that is held, whole, with what another guide saved meanwhile taken in; removes
  // the file when nothing is held.
  bool write_kept();
  // Lays what this guide changed over the file as it is now, when another guide open at the
  // same time changed it; false when the file changed into one that cannot be read and cannot
  // be moved aside either, which is then never written over.
  bool take_in_other_changes();
  bool write_atomically(const std::string& text);
  std::string set_aside_name(int n) const;
  void add_notice(const std::string& sentence);

  std::string folder_;
  files::FileOps& ops_;
  Kept kept_;
  // The file as this guide last read or wrote it: what another guide's changes are told from.
  Kept seen_;
  std::string notice_;
  scene::StoreTrouble trouble_;
  bool writable_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace store
