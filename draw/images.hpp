// The PNG images that a scene's looks name, checked (draw/png_check.hpp), decoded once with
// SDL_image, or taken decoded from a compiled scene, and kept as surfaces, with their natural sizes
// for layout. How many are kept, and their pixels in all, is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "look/look.hpp"

struct SDL_Surface;

namespace draw {

// The mean colour of an image's pixels that are more opaque than not, each by its opacity: the
// ink of a one-colour icon. Nothing for an image with none.
std::optional<look::Colour> ink_of(SDL_Surface* image);

class Images {
 public:
  static constexpr std::size_t max_images = 256;
  // 64 Mi pixels: 256 MiB decoded.
  static constexpr std::uint64_t max_pixels = std::uint64_t{64} << 20;

  Images() = default;
  ~Images();
  Images(const Images&) = delete;
  Images& operator=(const Images&) = delete;

  // Decodes `path` unless it is already known; throws std::runtime_error with the reason when it
  // is missing, unreadable, not a whole PNG, beyond a limit, or would take the images held past
  // theirs.
  SDL_Surface* load(const std::string& path);
  // Keeps `rgba` (8-bit RGBA, row after row, as a compiled scene holds it) as the image `path`,
  // unless it is already known; throws std::runtime_error when the bytes do not make a
  // `width` x `height` picture or it would take the images held past their limits.
  SDL_Surface* add(const std::string& path, int width, int height, std::string_view rgba);
  // The pixels of the image `path` (which must be known) in the form add() takes.
  std::string rgba(std::string_view path) const;
  // A decoded image, or nullptr for one never loaded.
  SDL_Surface* find(std::string_view path) const;
  // Frees every image that `keep` does not name, and gives back its share of the limits.
  void keep_only(const std::function<bool(std::string_view path)>& keep);
  std::size_t size() const { return surfaces_.size(); }

 private:
  // Throws when one more image of `pixels` would pass a limit.
  void check_room(std::uint64_t pixels) const;

  std::map<std::string, SDL_Surface*, std::less<>> surfaces_;
  std::uint64_t pixels_ = 0;
};

}  // namespace draw
