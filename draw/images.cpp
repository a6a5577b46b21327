#include "draw/images.hpp"

#include <SDL_image.h>

#include <stdexcept>

namespace draw {

Images::~Images() {
  for (auto& [path, surface] : surfaces_) SDL_FreeSurface(surface);
}

SDL_Surface* Images::load(const std::string& path) {
  if (SDL_Surface* known = find(path)) return known;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) throw std::runtime_error(SDL_GetError());
  if (!IMG_isPNG(file)) {
    SDL_RWclose(file);
    throw std::runtime_error("not a PNG file");
  }
  SDL_Surface* surface = IMG_Load_RW(file, 1);
  if (!surface) throw std::runtime_error(IMG_GetError());
  surfaces_.emplace(path, surface);
  return surface;
}

SDL_Surface* Images::find(std::string_view path) const {
  auto it = surfaces_.find(path);
  return it == surfaces_.end() ? nullptr : it->second;
}

void check_images(const scenefile::SceneDesc& desc, Images& images) {
  for (const scenefile::NodeDesc& node : desc.nodes) {
    if (!node.look || !node.look->image) continue;
    const std::string& path = *node.look->image;
    try {
      images.load(path);
    } catch (const std::runtime_error& problem) {
      throw scenefile::SceneError(desc.file, node.image_mark,
                                  "cannot read image '" + path + "': " + problem.what());
    }
  }
}

}  // namespace draw
