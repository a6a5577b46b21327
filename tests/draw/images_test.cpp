// Image files refused before they are decoded, each with its reason: not a PNG, cut short at
// any length, too large on disk or in pixels, and more images than a scene may hold; and font
// files that are not whole fonts.
#include "draw/images.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "draw/font_check.hpp"
#include "draw/fonts.hpp"
#include "draw/png_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using testing_support::TempDir;

// A PNG of `w` x `h` pixels written by SDL_image.
std::string make_png(const TempDir& dir, const std::string& name, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 90, 140, 255));
  std::string path = (dir.path() / name).string();
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  return path;
}

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write_bytes(const TempDir& dir, const std::string& name, const std::string& bytes) {
  std::string path = (dir.path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string reason(draw::Images& images, const std::string& path) {
  try {
    images.load(path);
  } catch (const std::runtime_error& problem) {
    return problem.what();
  }
  return "";
}

TEST(Images, AGoodPngDecodesToItsSize) {
  TempDir dir;
  draw::Images images;
  SDL_Surface* s = images.load(make_png(dir, "good.png", 40, 30));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 40);
  EXPECT_EQ(s->h, 30);
}

// Cut after the signature, inside the header, inside the pixels and just before the end: libpng
// looped for ever on one such file and decoded others in part, without a word.
TEST(Images, APngCutShortAtAnyLengthIsRefused) {
  TempDir dir;
  const std::string whole = bytes_of(make_png(dir, "good.png", 40, 30));
  ASSERT_GT(whole.size(), 60u);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    draw::Images images;
    std::string why = reason(images, write_bytes(dir, "cut.png", whole.substr(0, n)));
    if (n < 8) {
      EXPECT_EQ(why, "not a PNG file") << n << " bytes";
    } else {
      EXPECT_TRUE(why.starts_with("the PNG file is truncated")) << n << " bytes: " << why;
    }
  }
}

TEST(Images, FilesBeyondALimitAreRefusedWithIt) {
  TempDir dir;
  // A PNG signature and header of 5000 x 10, with nothing after it: the sides are read first.
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  const std::string wide_header =
      signature + std::string("\0\0\0\x0dIHDR\0\0\x13\x88\0\0\0\x0a", 16);
  struct Case {
    std::string name, bytes, reason;
  } cases[] = {
      {"text.png", "hello\n", "not a PNG file"},
      {"empty.png", "", "not a PNG file"},
      {"wide.png", wide_header + std::string(5, '\0') + std::string(4, '\0'),
       "the PNG image is 5000x10 pixels; at most 4096x4096 are allowed"},
      {"large.png", signature + std::string(draw::max_image_bytes, '\0'),
       "the image file holds at most 8 MiB (8388608 bytes)"},
  };
  for (const Case& c : cases) {
    draw::Images images;
    EXPECT_EQ(reason(images, write_bytes(dir, c.name, c.bytes)), c.reason) << c.name;
  }
  draw::Images images;
  EXPECT_EQ(reason(images, dir.path().string()), "not a regular file");
}

TEST(Images, AtMost256ImagesAreHeld) {
  TempDir dir;
  const std::string png = bytes_of(make_png(dir, "one.png", 1, 1));
  draw::Images images;
  for (std::size_t i = 0; i < draw::Images::max_images; ++i) {
    ASSERT_EQ(reason(images, write_bytes(dir, std::to_string(i) + ".png", png)), "") << i;
  }
  EXPECT_EQ(reason(images, write_bytes(dir, "more.png", png)), "more than 256 images in a scene");
  EXPECT_EQ(reason(images, dir.path() / "0.png"), "") << "one already held costs nothing";
}

TEST(Images, ImagesLetGoGiveBackTheirShareOfTheLimits) {
  TempDir dir;
  const std::string png = bytes_of(make_png(dir, "one.png", 1, 1));
  draw::Images images;
  for (std::size_t i = 0; i < draw::Images::max_images; ++i) {
    ASSERT_EQ(reason(images, write_bytes(dir, std::to_string(i) + ".png", png)), "") << i;
  }
  const std::string kept = (dir.path() / "7.png").string();
  images.keep_only([&](std::string_view path) { return path == kept; });
  EXPECT_EQ(images.size(), 1u);
  EXPECT_NE(images.find(kept), nullptr);
  EXPECT_EQ(images.find((dir.path() / "8.png").string()), nullptr);
  for (std::size_t i = 1; i < draw::Images::max_images; ++i) {
    ASSERT_EQ(reason(images, write_bytes(dir, "new" + std::to_string(i) + ".png", png)), "") << i;
  }
  EXPECT_EQ(reason(images, write_bytes(dir, "more.png", png)), "more than 256 images in a scene");
}

// A font is read whole and its tables checked before FreeType opens it: one cut short opened and
// drew no text at all; one of gigabytes was read into memory.
TEST(Fonts, FilesThatAreNotWholeFontsAreRefused) {
  TempDir dir;
  const std::string real = bytes_of(draw::Fonts().file(look::Weight::regular));
  ASSERT_GT(real.size(), 4096u);
  const std::string pipe = (dir.path() / "pipe.ttf").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string large = write_bytes(dir, "large.ttf", real);
  std::filesystem::resize_file(large, draw::max_font_bytes + 1);
  struct Case {
    std::string path, reason;
  } cases[] = {
      {pipe, "not a regular file"},
      {dir.path().string(), "not a regular file"},
      {write_bytes(dir, "text.ttf", "not a font\n"), "not a TrueType, OpenType or WOFF font"},
      {write_bytes(dir, "half.ttf", real.substr(0, real.size() / 2)),
       "the font file is truncated: table '"},
      {write_bytes(dir, "less-one.ttf", real.substr(0, real.size() - 1)),
       "the font file is truncated: table '"},
      {write_bytes(dir, "header.ttf", real.substr(0, 40)),
       "the font file is truncated: the table directory ends at byte "},
      {large, "the font file holds at most 32 MiB (33554432 bytes)"},
  };
  for (const Case& c : cases) {
    try {
      draw::Fonts fonts(c.path);
      ADD_FAILURE() << c.path << " opened as a font";
    } catch (const std::runtime_error& problem) {
      EXPECT_TRUE(
          std::string(problem.what()).starts_with(c.path + ": cannot open the font: " + c.reason))
          << problem.what();
    }
  }
  EXPECT_NO_THROW(draw::Fonts(write_bytes(dir, "whole.ttf", real)));
}

}  // namespace
