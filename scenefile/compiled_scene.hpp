// The compiled scene: a scene file turned, once it has passed its checks, into a compact binary
// form that loads with no YAML parse and no lookup by name (docs/scene-format.md, "The compiled
// scene"). It carries the nodes, their looks, the controllers with their bindings and texts, and
// the looks' images decoded. It is a cache of the YAML, made for one build of the program: its
// header holds the format's version, a fingerprint of the program's controller classes and a
// checksum of the rest, and a file whose header does not match is refused whole, with the reason,
// before anything of it is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "scene/engine.hpp"
#include "scenefile/scene_desc.hpp"

namespace scenefile {

inline constexpr std::uint32_t compiled_format_version = 2;
// A compiled scene holds at most this many bytes: the YAML's limit, with room for the images.
inline constexpr std::size_t max_compiled_bytes = 64 << 20;

// What the controller classes of this program look like to a scene: their names, fields, texts,
// handlers and slots, and the shape of a look's encoding; the same on every machine that builds
// the same sources. A compiled scene names classes, fields and
// handlers by their place in these tables, so it is read only by a program with the same.
std::uint64_t program_fingerprint();

// The compiled form of `desc`, whose images are in desc.images. The looks' image paths are
// kept relative to `folder`, the scene file's own.
std::string compile_scene(const SceneDesc& desc, const std::filesystem::path& folder);

// The scene that `bytes` hold; `file` names them in messages. Throws SceneError when the header
// does not match this program or the bytes are damaged.
SceneDesc read_compiled_scene(std::string_view bytes, const std::string& file);
SceneDesc read_compiled_file(const std::string& path);

// Reads, resolves and builds, as load_scene() does for a YAML file.
SceneDesc load_compiled_scene(const std::string& path, scene::Engine& engine);

}  // namespace scenefile
