// The PNG images that a scene's looks name, decoded once with SDL_image and kept as surfaces,
// with their natural sizes for layout.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "scenefile/scene_desc.hpp"

struct SDL_Surface;

namespace draw {

class Images {
 public:
  Images() = default;
  ~Images();
  Images(const Images&) = delete;
  Images& operator=(const Images&) = delete;

  // Decodes `path` unless it is already known; throws std::runtime_error with SDL's reason when
  // it is missing, unreadable or not a PNG.
  SDL_Surface* load(const std::string& path);
  // A decoded image, or nullptr for one never loaded.
  SDL_Surface* find(std::string_view path) const;

 private:
  std::map<std::string, SDL_Surface*, std::less<>> surfaces_;
};

// Decodes every image of `desc`'s looks; throws scenefile::SceneError at the image key of the
// first that cannot be read.
void check_images(const scenefile::SceneDesc& desc, Images& images);

}  // namespace draw
