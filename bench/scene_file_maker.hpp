// Scene files of a chosen size for the loading benchmark: the sample guide scene, grown by blocks
// of content nodes (one of them a button of the hub) put in front of its own nodes.
#pragma once

#include <cstddef>
#include <filesystem>

namespace bench {

// A scene file in the system's temporary directory, removed when this object goes.
class ScratchSceneFile {
 public:
  // At least `bytes` long; the sample scene alone when `bytes` is no more than its size.
  explicit ScratchSceneFile(std::size_t bytes);
  ScratchSceneFile(const ScratchSceneFile&) = delete;
  ScratchSceneFile& operator=(const ScratchSceneFile&) = delete;
  ~ScratchSceneFile();

  const std::filesystem::path& path() const { return path_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::filesystem::path path_;
  std::size_t bytes_ = 0;
};

// The size of the sample scene file.
std::size_t sample_scene_bytes();

}  // namespace bench
