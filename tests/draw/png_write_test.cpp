// The PNG writer: every pixel, alpha too, read back as written, on rows with padding; a file that
// cannot be opened or written is one line naming it.
#include "draw/png_write.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "support/temp_dir.hpp"

namespace {

std::string write_error(const std::string& path, int side = 4) {
  std::vector<std::uint8_t> pixels(side * side * 4);
  // Noise, so that the compressed rows outgrow the file's buffer.
  std::uint32_t state = 1;
  for (std::uint8_t& p : pixels)
    p = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
  try {
    draw::write_png(path, pixels.data(), side, side, side * 4);
  } catch (const std::runtime_error& problem) {
    return problem.what();
  }
  return "written";
}

TEST(PngWrite, ReadsBackEveryPixelAsWritten) {
  testing_support::TempDir dir;
  const int width = 5, height = 3, pitch = width * 4 + 4;
  std::vector<std::uint8_t> pixels(pitch * height, 0xee);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * 4; ++x)
      pixels[y * pitch + x] = static_cast<std::uint8_t>(y * 40 + x * 7);
  }
  std::string file = (dir.path() / "p.png").string();
  draw::write_png(file, pixels.data(), width, height, pitch);

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(rgba);
  ASSERT_EQ(rgba->w, width);
  ASSERT_EQ(rgba->h, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < width * 4; ++x) EXPECT_EQ(row[x], pixels[y * pitch + x]) << x << ',' << y;
  }
  SDL_FreeSurface(rgba);
}

TEST(PngWrite, FailuresNameTheFileOnOneLine) {
  testing_support::TempDir dir;
  std::string missing = (dir.path() / "no-such-folder" / "x.png").string();
  EXPECT_EQ(write_error(missing), missing + ": cannot write the image: No such file or directory");
  for (int side : {4, 512}) {
    EXPECT_EQ(write_error("/dev/full", side),
              "/dev/full: cannot write the image: No space left on device")
        << side << " pixels a side";
  }
}

}  // namespace
