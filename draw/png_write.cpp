#include "draw/png_write.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "console/printable.hpp"
#include "files/replacing_file.hpp"

namespace draw {
namespace {

// The guide's screens are large runs of flat colour, which zlib finds best unfiltered: on them
// level 3 with no filter writes as small a file as libpng's defaults (level 6, every filter) in
// a quarter of the time or less.
constexpr int compression_level = 3;
constexpr int row_filter = PNG_FILTER_NONE;

// libpng reports errors by longjmp; this keeps the jump away from any C++ object's lifetime.
// Returns false when the image is not written, with libpng's reason in `message`.
bool write_rows(files::ReplacingFile& file, const std::uint8_t* pixels, int width, int height,
                int pitch, char (&message)[128]) {
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, message,
      [](png_structp p, png_const_charp text) {
        char* into = static_cast<char*>(png_get_error_ptr(p));
        std::snprintf(into, 128, "%s", text);
        png_longjmp(p, 1);
      },
      nullptr);
  if (!png) {
    std::snprintf(message, sizeof message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(message, sizeof message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(
      png, &file,
      [](png_structp p, png_bytep data, png_size_t size) {
        // libpng's own writer says only "Write Error"; the reason is worth more.
        if (!static_cast<files::ReplacingFile*>(png_get_io_ptr(p))->write(data, size)) {
          png_error(p, std::strerror(errno));
        }
      },
      [](png_structp) {});
  png_set_compression_level(png, compression_level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, row_filter);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * pitch);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void write_png(const std::string& path, const std::uint8_t* pixels, int width, int height,
               int pitch) {
  auto fail = [&](const std::string& reason) {
    return std::runtime_error(console::printable(path + ": cannot write the image: " + reason));
  };
  std::optional<files::ReplacingFile> file;
  try {
    file.emplace(path);
  } catch (const std::runtime_error& problem) {
    throw fail(problem.what());
  }
  char message[128] = "";
  if (!write_rows(*file, pixels, width, height, pitch, message)) throw fail(message);
  try {
    file->commit();
  } catch (const std::runtime_error& problem) {
    throw fail(problem.what());
  }
}

}  // namespace draw
