/*
 * Compiles a scene file into one binary file, and refuses to while the scene has any warning. The
 * scene is loaded with its looks, checked, given the decoded pixels of the images its looks name,
 * and serialised in memory. Those bytes reach the output path only after they have been parsed
 * again, so a std::runtime_error at an earlier step leaves nothing written by this code.
 */
#include "drawn/compile_command.hpp"

#include <SDL_surface.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "checks/look_check.hpp"
#include "console/console_log.hpp"
#include "console/printable.hpp"
#include "draw/images.hpp"
#include "draw/looks.hpp"
#include "files/replacing_file.hpp"
#include "front/scene_looks.hpp"
#include "player/commands.hpp"
#include "scenefile/compiled_scene.hpp"
#include "scenefile/scene_check.hpp"

namespace drawn {
namespace {

// The images that the looks name, decoded, in the order they first appear.
std::vector<scenefile::ImageDesc> decoded_images(const scenefile::SceneDesc& desc,
                                                 const draw::Images& images) {
  std::vector<scenefile::ImageDesc> decoded;
  std::set<std::string, std::less<>> seen;
  for (const scenefile::NodeDesc& node : desc.nodes) {
    for (const look::Look* look : {node.look.get(), node.dark_look.get()}) {
      // The insert both tests and records the path: an image named by a node's light and dark
      // looks is decoded once, at the light look's place.
      if (!look || !look->image || !seen.insert(*look->image).second) continue;
      SDL_Surface* surface = images.find(*look->image);
      decoded.push_back({*look->image, surface->w, surface->h, images.rgba(*look->image)});
    }
  }
  return decoded;
}

// The throw for a failed write lands in the catch below, so it gets the same path prefix as a
// failure to open or commit.
void write_whole(const std::string& path, const std::string& bytes) {
  try {
    files::ReplacingFile file(path);
    if (!file.write(bytes.data(), bytes.size())) throw std::runtime_error(std::strerror(errno));
    file.commit();
  } catch (const std::runtime_error& problem) {
    throw std::runtime_error(
        console::printable(path + ": cannot write the compiled scene: " + problem.what()));
  }
}

}  // namespace

int compile(const std::string& scene_path, const std::string& out_path, std::ostream& out,
            std::ostream& err) {
  console::ConsoleLog log(out);
  scene::Engine engine(log);
  draw::Images images;
  draw::Looks looks;
  try {
    scenefile::SceneDesc desc = front::load_with_looks(scene_path, engine, images, looks);
    std::vector<scenefile::Warning> warnings = scenefile::scene_warnings(desc);
    for (const scenefile::Warning& w : checks::look_warnings(desc, engine)) warnings.push_back(w);
    for (const scenefile::Warning& w : warnings) {
      out << scenefile::format_warning(desc, w) << '\n';
    }
    if (!warnings.empty()) {
      // Flushed first, so that the warnings come before the summary where both streams share a
      // terminal.
      out.flush();
      err << "guide: " << console::printable(scene_path) << " is not compiled: it has "
          << warnings.size() << (warnings.size() == 1 ? " warning" : " warnings") << '\n';
      return 1;
    }
    // Must precede compile_scene, which takes its images from `desc`.
    desc.images = decoded_images(desc, images);
    const std::string bytes =
        scenefile::compile_scene(desc, std::filesystem::path(scene_path).parent_path());
    // What is written has been read back whole by this program.
    scenefile::read_compiled_scene(bytes, out_path);
    write_whole(out_path, bytes);
  } catch (const std::runtime_error& problem) {
    return player::report(out, err, problem);
  }
  return 0;
}

}  // namespace drawn
