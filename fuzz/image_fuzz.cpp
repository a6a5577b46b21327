// Any bytes, written to a file named x.png, through the image loader that the drawing commands
// use: refused with a reason, or decoded to the size its header gives and made into a texture.
// Neither may crash, hang, report a sanitizer error or leak.
#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "draw/images.hpp"
#include "draw/png_check.hpp"
#include "draw/texture_cache.hpp"

namespace {

std::string path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Under TMPDIR, which fuzz/run.sh points at its own folder.
  std::string dir = (std::filesystem::temp_directory_path() / "image-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  path = dir + "/x.png";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  draw::Images images;
  SDL_Surface* surface = nullptr;
  try {
    surface = images.load(path);
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  draw::PngHeader header = draw::check_png(bytes);
  if (surface->w != header.width || surface->h != header.height) std::abort();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    draw::TextureCache textures(renderer);
    draw::Texture t = textures.get("x", [&] { return SDL_DuplicateSurface(surface); });
    if (t.texture) SDL_RenderCopy(renderer, t.texture, nullptr, nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return 0;
}
