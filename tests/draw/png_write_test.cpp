// The PNG writer: every pixel, alpha too, read back as written, on rows with padding; a file that
// cannot be opened or written is one line naming it, and leaves what was there as it was.
#include "draw/png_write.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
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
  // A pipe, a device or a folder is neither waited on nor replaced.
  const std::string pipe = (dir.path() / "pipe.png").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/full"), dir.path().string()}) {
    EXPECT_EQ(write_error(path), path + ": cannot write the image: not a regular file");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// The names in `dir`.
std::set<std::string> names(const std::filesystem::path& dir) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    found.insert(entry.path().filename().string());
  return found;
}

// A write that fails part way, as on a full disk (here a limit on the file's size), leaves the
// old file whole and no new one: it used to leave the old file truncated.
TEST(PngWrite, AFailedWriteLeavesTheOldFileAndNothingElse) {
  testing_support::TempDir dir;
  const std::string path = dir.write("x.png", "the old picture");
  ASSERT_EQ(write_error(path, 4), "written");
  const std::string old = dir.read("x.png");

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = write_error(path, 512);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, ignored);

  EXPECT_EQ(error, path + ": cannot write the image: File too large");
  EXPECT_EQ(dir.read("x.png"), old);
  EXPECT_EQ(names(dir.path()), std::set<std::string>{"x.png"});
}

// The picture replaces the file a link names, and the link stays.
TEST(PngWrite, ALinkKeepsPointingAtTheNewPicture) {
  testing_support::TempDir dir;
  const std::string target = dir.write("real.png", "old");
  std::filesystem::create_symlink(target, dir.path() / "link.png");
  ASSERT_EQ(write_error((dir.path() / "link.png").string()), "written");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.png"));
  EXPECT_TRUE(dir.read("real.png").starts_with("\x89PNG"));
  EXPECT_EQ(names(dir.path()), (std::set<std::string>{"link.png", "real.png"}));
}

}  // namespace
