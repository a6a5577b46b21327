// The UI font: Roboto in three weights found through fontconfig (or whatever sans-serif face it
// matches), or one file given on the command line for every weight. Each file is read into memory
// once; faces open on demand from it, one per weight and pixel size, and stay open.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "look/look.hpp"

typedef struct _TTF_Font TTF_Font;

namespace draw {

class Fonts {
 public:
  // Throws std::runtime_error naming the file when a font cannot be opened, or when fontconfig
  // finds none.
  explicit Fonts(const std::optional<std::string>& file = std::nullopt);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The face of `weight` at `pixels` (at least 1); throws like the constructor.
  TTF_Font* face(look::Weight weight, int pixels);
  const std::string& file(look::Weight weight) const;

 private:
  std::array<std::string, 3> files_;
  // Each weight's file read whole: a face reading it from memory makes no system call per glyph,
  // as one reading it from the file would. Weights of the same file share it.
  std::array<std::shared_ptr<const std::string>, 3> bytes_;
  std::map<std::pair<int, int>, TTF_Font*> faces_;
};

}  // namespace draw
