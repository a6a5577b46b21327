/*
 * Turns a scene description into one run of bytes and back, and loads such a file into an engine.
 * Writer and Reader handle the payload in the same order: colours, looks and tags, nodes,
 * controllers, clicks, images. Later parts name earlier ones by index, so neither side can change
 * its order alone. compile_scene() puts a header before the payload, and read_compiled_scene()
 * checks that header in full before a Reader sees the payload. Failures reach the caller as
 * SceneError, with Overrun turned into one on the way.
 */
#include "scenefile/compiled_scene.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/read_file.hpp"
#include "scene/registry.hpp"
#include "scenefile/compiled_looks.hpp"
#include "scenefile/scene_file.hpp"
#include "scenefile/scene_load.hpp"

namespace scenefile {
namespace {

// The header: the magic, the format's version, the program's fingerprint, the payload's size and
// its checksum.
constexpr std::string_view magic{"GUIDESCN", 8};
// 36 bytes: the magic at 0, the version at 8, the fingerprint at 12, the payload's size at 20 and
// its checksum at 28.
constexpr std::size_t header_bytes = magic.size() + 4 + 8 + 8 + 8;

constexpr const char* compile_again = ": compile it again from its YAML with guide compile";

// A fast 64-bit hash of bytes, read a word at a time, that every changed bit changes: it tells a
// damaged or cut file from a whole one (no defence against a file made to match).
std::uint64_t checksum(std::string_view bytes) {
  // The size goes into the start value because the tail is padded with zeros: without it, a text
  // and the same text with a zero byte added could hash alike.
  std::uint64_t hash = 0x243F6A8885A308D3ull ^ bytes.size();
  auto mix = [&hash](std::uint64_t word) {
    // The xor, the rotation and the multiplication by an odd number can each be undone, so two
    // states that differ stay different when the same words follow.
    hash = std::rotl(hash ^ word, 29) * 0x9E3779B97F4A7C15ull;
  };
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    // Copied rather than read through a pointer, since the bytes need not be aligned for a 64-bit
    // number.
    std::memcpy(&word, bytes.data() + at, 8);
    mix(word);
  }
  // The 0 to 7 bytes left over, filled up with zeros: 13 bytes make one whole word and a tail of
  // 5.
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  mix(tail);
  return hash ^ (hash >> 31);
}

std::uint64_t read_u64(const char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void put_u64(std::string& out, std::uint64_t value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put_colour(ByteWriter& out, const look::Colour& c) {
  for (std::uint8_t part : {c.r, c.g, c.b, c.a}) out.byte(part);
}

look::Colour get_colour(ByteReader& in) {
  look::Colour c;
  for (std::uint8_t* part : {&c.r, &c.g, &c.b, &c.a}) *part = in.byte();
  return c;
}

// `item` must point into `list` itself; an equal copy elsewhere would give a meaningless place.
template <class Info>
std::size_t place_of(const std::vector<Info>& list, const Info* item) {
  return static_cast<std::size_t>(item - list.data());
}

// A node's flags.
constexpr std::uint8_t node_shown = 1, node_has_parent = 2;

// Writes one payload, once: payload() appends to `out_`, and the index maps fill up as it goes.
// write_tables() makes the look and tag indexes that write_nodes() looks up, and write_nodes()
// makes the node index that write_controllers() needs.
class Writer {
 public:
  Writer(const SceneDesc& desc, std::filesystem::path folder)
      : desc_(desc), folder_(std::move(folder)), classes_(scene::Registry::all()) {}

  std::string payload() {
    // The file's name goes in without its folder. Reader skips it and uses the path it was given.
    out_.text(std::filesystem::path(desc_.file).filename().string());
    put_colour(out_, desc_.window);
    put_colour(out_, desc_.dark_window);
    write_tables();
    write_nodes();
    write_controllers();
    write_images();
    return out_.take();
  }

 private:
  [[noreturn]] void fail(Mark mark, const std::string& message) const {
    throw SceneError(desc_.file, mark, message);
  }

  // Looks that encode the same are kept once; a node's dark look is written as what differs from
  // its light one, each look's base coming before it.
  void write_tables() {
    struct Entry {
      look::Look look;
      std::optional<std::size_t> base;
    };
    std::vector<Entry> looks;
    std::unordered_map<std::string, std::size_t> by_bytes;
    // Returns the look's place in the table, or nothing for a null look, so that a light look's
    // result can serve as the dark look's base.
    auto add = [&](const std::shared_ptr<const look::Look>& look,
                   std::optional<std::size_t> base) -> std::optional<std::size_t> {
      if (!look) return std::nullopt;
      // A copy, because the image's path is made relative to the folder and the description must
      // stay as it is.
      look::Look relative = *look;
      if (relative.image) relative.image = relative_path(*relative.image);
      // A fresh writer and the default base make the key depend on the look alone, not on texts
      // written before or on the base it will get in the table.
      ByteWriter one;
      write_look(relative, one);
      auto [at, added] = by_bytes.emplace(one.key(), looks.size());
      // A look met again keeps the base of its first time. That base is already in the table, so
      // its place is lower than this one's.
      if (added) looks.push_back({std::move(relative), base});
      // Kept by address, so that write_nodes() finds a look without encoding it again. Several
      // addresses may lead to one entry.
      look_index_.emplace(look.get(), at->second);
      return at->second;
    };
    std::unordered_map<std::string_view, std::size_t> tags;
    std::vector<std::string_view> tag_list;
    for (const NodeDesc& node : desc_.nodes) {
      // The inner call runs first, which puts the light look in the table ahead of the dark one
      // that is based on it.
      add(node.dark_look, add(node.look, std::nullopt));
      if (!node.tag.empty() && tags.emplace(node.tag, tag_list.size()).second) {
        tag_list.push_back(node.tag);
      }
    }
    out_.number(looks.size());
    for (const Entry& entry : looks) {
      // 0 means the default look as base, otherwise the base's place + 1. A dark look at place 5
      // whose light look is at 4 writes 5.
      out_.number(entry.base ? *entry.base + 1 : 0);
      write_look(entry.look, out_, entry.base ? looks[*entry.base].look : look::Look{});
    }
    out_.number(tag_list.size());
    for (std::string_view tag : tag_list) out_.shared_text(tag);
    tag_index_ = std::move(tags);
  }

  void write_nodes() {
    out_.number(desc_.nodes.size());
    for (std::size_t i = 0; i < desc_.nodes.size(); ++i) {
      const NodeDesc& node = desc_.nodes[i];
      node_index_.emplace(node.id, i);
      out_.text(node.id);
      out_.byte((node.shown ? node_shown : 0) | (node.parent ? node_has_parent : 0));
      // The parent is written as the distance back to it: node 7 under node 5 writes 2. This needs
      // parents to come before their children, and the reader refuses a distance of 0.
      if (node.parent) out_.number(i - *node.parent);
      out_.number(node.tag.empty() ? 0 : tag_index_.at(node.tag) + 1);
      // at() finds the look because write_tables() has indexed the look and the dark look of every
      // node.
      out_.number(node.look ? look_index_.at(node.look.get()) + 1 : 0);
      out_.number(node.dark_look ? look_index_.at(node.dark_look.get()) + 1 : 0);
    }
  }

  // Gives the node's index, or fails at `mark` when the id is not in this file, as an index can
  // name nothing outside it.
  std::size_t node(std::string_view id, Mark mark) const {
    auto it = node_index_.find(id);
    if (it == node_index_.end()) {
      fail(mark, "no node '" + std::string(id) + "' in the file: a compiled scene stands alone");
    }
    return it->second;
  }

  void write_controllers() {
    out_.number(desc_.controllers.size());
    std::unordered_map<std::string_view, std::size_t> by_id;
    for (const ControllerDesc& c : desc_.controllers) {
      // The number is the controller's place in the list as long as the ids are distinct; clicks
      // are written with it.
      by_id.emplace(c.id, by_id.size());
      // Classes are written as their place in the registry's list. The fingerprint covers that
      // list in order, so a reader that accepts it finds the same class there.
      auto cls = std::find(classes_.begin(), classes_.end(), c.cls);
      out_.number(static_cast<std::size_t>(cls - classes_.begin()));
      out_.text(c.id);
      out_.number(node(c.node, c.node_mark));
      out_.number(c.references.size());
      for (const ReferenceDesc& ref : c.references) {
        out_.number(place_of(c.cls->fields, ref.field));
        out_.number(node(ref.node, ref.mark));
      }
      out_.number(c.texts.size());
      for (const TextDesc& text : c.texts) {
        out_.number(place_of(c.cls->texts, text.field));
        out_.shared_text(text.value);
      }
    }
    // Clicks come after the controllers because they name them by index, and the nodes were
    // written before any controller was. The count goes first, since the reader needs it to know
    // when to stop.
    std::size_t clicks = 0;
    for (const NodeDesc& node : desc_.nodes) clicks += node.on_click != nullptr;
    out_.number(clicks);
    for (std::size_t i = 0; i < desc_.nodes.size(); ++i) {
      const ClickDesc* click = desc_.nodes[i].on_click.get();
      if (!click) continue;
      auto c = by_id.find(click->controller);
      if (c == by_id.end()) {
        fail(click->mark, "on_click: no controller '" + click->controller +
                              "' in the file: a compiled scene stands alone");
      }
      const scene::ClassInfo& cls = *desc_.controllers[c->second].cls;
      out_.number(i);
      out_.number(c->second);
      out_.number(place_of(cls.handlers, cls.handler(click->handler)));
    }
  }

  void write_images() {
    out_.number(desc_.images.size());
    for (const ImageDesc& image : desc_.images) {
      out_.text(relative_path(image.path));
      out_.number(static_cast<std::uint32_t>(image.width));
      out_.number(static_cast<std::uint32_t>(image.height));
      // The number of bytes is not written: the reader works it out as width * height * 4, so
      // `rgba` must hold exactly that many.
      out_.raw(image.rgba.data(), image.rgba.size());
    }
  }

  // Works on the path's text without looking at the disk, and writes forward slashes on every
  // platform. With the folder "scenes", "scenes/img/a.png" becomes "img/a.png". An absolute path
  // with a relative folder, or the reverse, gives an empty text.
  std::string relative_path(const std::string& path) const {
    return std::filesystem::path(path).lexically_relative(folder_).generic_string();
  }

  // The index maps hold views of this description's ids and tags and the addresses of its looks,
  // so it must outlive the writer unchanged.
  const SceneDesc& desc_;
  std::filesystem::path folder_;
  std::vector<const scene::ClassInfo*> classes_;
  ByteWriter out_;
  std::unordered_map<const look::Look*, std::size_t> look_index_;
  std::unordered_map<std::string_view, std::size_t> tag_index_;
  std::unordered_map<std::string_view, std::size_t> node_index_;
};

// The largest side of an image, as the images of a scene may have at most.
constexpr std::size_t max_image_side = 1 << 15;

// Reads one payload, once, since read() moves the description out. Every index and count is
// checked against what has been read or what is left, and a bad one throws Overrun. The payload
// and the file's name are not copied, so both must outlive the reader.
class Reader {
 public:
  Reader(std::string_view payload, const std::string& file)
      : in_(payload), file_(file), classes_(scene::Registry::all()) {}

  SceneDesc read() {
    desc_.file = file_;
    in_.text();  // the source's name, for a reader of the bytes
    desc_.window = get_colour(in_);
    desc_.dark_window = get_colour(in_);
    read_tables();
    read_nodes();
    read_controllers();
    read_images();
    // Bytes left over mean that the payload was not what its counts said, so they are refused as
    // well.
    if (!in_.done()) throw ByteReader::Overrun{};
    return std::move(desc_);
  }

  std::size_t offset() const { return in_.offset(); }

 private:
  std::string id() {
    std::string_view id = in_.text();
    if (!valid_id(id)) throw ByteReader::Overrun{};
    return std::string(id);
  }

  void read_tables() {
    // Each look and each tag takes a byte at least, so no count can outgrow the file.
    looks_.resize(in_.below(in_.left() + 1));
    for (std::size_t i = 0; i < looks_.size(); ++i) {
      // A look's base is one before it.
      const std::size_t base = in_.below(i + 1);
      // Looks are decoded in table order, so a base is complete when it is needed: look 5 with
      // base number 5 is read against looks_[4].
      looks_[i] = std::make_shared<const look::Look>(base ? read_look(in_, *looks_[base - 1])
                                                          : read_look(in_));
    }
    tags_.resize(in_.below(in_.left() + 1));
    for (std::string_view& tag : tags_) tag = in_.shared_text();
  }

  // 0 is no look. Nodes with the same number share one look object.
  std::shared_ptr<const look::Look> look() {
    const std::size_t at = in_.below(looks_.size() + 1);
    return at ? looks_[at - 1] : nullptr;
  }

  void read_nodes() {
    // A node takes at least five bytes (the id's length, the flags, the tag and two looks), so
    // this bound turns no real file away and keeps a false count from allocating far more than the
    // file's size warrants.
    desc_.nodes.resize(in_.below(in_.left() / 4 + 1));
    for (std::size_t i = 0; i < desc_.nodes.size(); ++i) {
      NodeDesc& node = desc_.nodes[i];
      node.id = id();
      const std::uint8_t flags = in_.byte();
      node.shown = flags & node_shown;
      if (flags & node_has_parent) {
        // The distance is at most `i`, which leads to node 0. The first node can therefore have no
        // parent, because the 0 it is limited to is refused next.
        const std::size_t above = in_.below(i + 1);
        if (above == 0) throw ByteReader::Overrun{};
        node.parent = i - above;
      }
      if (std::size_t tag = in_.below(tags_.size() + 1)) node.tag = tags_[tag - 1];
      node.look = look();
      node.dark_look = look();
    }
  }

  void read_controllers() {
    desc_.controllers.resize(in_.below(in_.left() / 3 + 1));
    for (ControllerDesc& c : desc_.controllers) {
      // With no classes registered the limit is 0, and below() throws for any number.
      c.cls = classes_[in_.below(classes_.size())];
      c.id = id();
      c.node = desc_.nodes[in_.below(desc_.nodes.size())].id;
      // Allows at most as many references as the class has fields.
      c.references.resize(in_.below(c.cls->fields.size() + 1));
      for (ReferenceDesc& ref : c.references) {
        ref.field = &c.cls->fields[in_.below(c.cls->fields.size())];
        ref.node = desc_.nodes[in_.below(desc_.nodes.size())].id;
      }
      // A text takes at least two bytes: its field and its shared text's number.
      c.texts.resize(in_.below(in_.left() / 2 + 1));
      for (TextDesc& text : c.texts) {
        text.field = &c.cls->texts[in_.below(c.cls->texts.size())];
        text.value = in_.shared_text();
      }
    }
    const std::size_t clicks = in_.below(desc_.nodes.size() + 1);
    for (std::size_t i = 0; i < clicks; ++i) {
      NodeDesc& node = desc_.nodes[in_.below(desc_.nodes.size())];
      const ControllerDesc& c = desc_.controllers[in_.below(desc_.controllers.size())];
      const scene::HandlerInfo& handler = c.cls->handlers[in_.below(c.cls->handlers.size())];
      // A node holds one click handler; a second would silently replace the first.
      if (node.on_click) throw ByteReader::Overrun{};
      // The mark stays blank, because the payload carries no positions from the YAML.
      node.on_click = std::make_unique<const ClickDesc>(ClickDesc{c.id, handler.name, {}});
    }
  }

  void read_images() {
    desc_.images.resize(in_.below(in_.left() + 1));
    for (ImageDesc& image : desc_.images) {
      image.path = in_.text();
      const std::size_t width = in_.below(max_image_side + 1);
      const std::size_t height = in_.below(max_image_side + 1);
      // At most 4 GiB, which a 64-bit size holds. take() then checks the number against the bytes
      // there before anything is copied.
      const std::size_t bytes = width * height * 4;
      image.width = static_cast<int>(width);
      image.height = static_cast<int>(height);
      image.rgba.assign(in_.take(bytes), bytes);
    }
  }

  ByteReader in_;
  const std::string& file_;
  std::vector<const scene::ClassInfo*> classes_;
  std::vector<std::shared_ptr<const look::Look>> looks_;
  std::vector<std::string_view> tags_;
  SceneDesc desc_;
};

}  // namespace

// Worked out on the first call and kept, so classes registered after that would not count. It
// covers what the payload refers to by index: the classes and their fields, texts and handlers, in
// order. The slots that a class reads and registers count too.
std::uint64_t program_fingerprint() {
  static const std::uint64_t fingerprint = [] {
    ByteWriter text;
    text.number(compiled_format_version);
    text.text(look_shape());
    for (const scene::ClassInfo* cls : scene::Registry::all()) {
      text.text(cls->name);
      // Each list's length goes before it, so that a name moved from one list to the next changes
      // the fingerprint.
      text.number(cls->fields.size());
      for (const scene::FieldInfo& f : cls->fields) {
        text.text(f.name);
        text.byte(static_cast<std::uint8_t>(f.binding));
      }
      text.number(cls->texts.size());
      for (const scene::TextInfo& t : cls->texts) text.text(t.name);
      text.number(cls->handlers.size());
      for (const scene::HandlerInfo& h : cls->handlers) text.text(h.name);
      text.number(cls->reads_slots.size());
      for (const std::string& slot : cls->reads_slots) text.text(slot);
      text.number(cls->registers_slots.size());
      for (const std::string& slot : cls->registers_slots) text.text(slot);
    }
    return checksum(text.take());
  }();
  return fingerprint;
}

// The payload is made first, because its size and checksum stand before it in the header.
std::string compile_scene(const SceneDesc& desc, const std::filesystem::path& folder) {
  const std::string payload = Writer(desc, folder).payload();
  std::string out(magic);
  // A 32-bit copy fixes the width of the version at the 4 bytes that `header_bytes` counts.
  const std::uint32_t version = compiled_format_version;
  out.append(reinterpret_cast<const char*>(&version), sizeof version);
  put_u64(out, program_fingerprint());
  put_u64(out, payload.size());
  put_u64(out, checksum(payload));
  return out + payload;
}

SceneDesc read_compiled_scene(std::string_view bytes, const std::string& file) {
  // The size is checked first: the reads at fixed places in the header below rely on it.
  if (bytes.size() < header_bytes || bytes.substr(0, magic.size()) != magic) {
    throw SceneError(file, "not a compiled scene (guide compile makes one from a YAML file)");
  }
  std::uint32_t version;
  std::memcpy(&version, bytes.data() + magic.size(), sizeof version);
  // The fingerprint covers the version as well; checking the version by itself first gives the
  // more exact message.
  if (version != compiled_format_version) {
    throw SceneError(file, "a compiled scene of format " + std::to_string(version) +
                               ", and this program reads format " +
                               std::to_string(compiled_format_version) + compile_again);
  }
  // From here the fingerprint is at 0, the payload's size at 8 and the checksum at 16.
  const char* fields = bytes.data() + magic.size() + sizeof version;
  if (read_u64(fields) != program_fingerprint()) {
    throw SceneError(file, std::string("compiled for a program whose controller classes or looks "
                                       "differ from this one's") +
                               compile_again);
  }
  const std::string_view payload = bytes.substr(header_bytes);
  const std::uint64_t size = read_u64(fields + 8);
  // Checked before the checksum, so that a cut file is reported with its sizes and not just as
  // damaged.
  if (size != payload.size()) {
    throw SceneError(file, "the compiled scene has " + std::to_string(payload.size()) +
                               " bytes after its header, which says " + std::to_string(size) +
                               compile_again);
  }
  if (checksum(payload) != read_u64(fields + 16)) {
    throw SceneError(file, std::string("the compiled scene is damaged: its checksum does not "
                                       "match") +
                               compile_again);
  }
  // Declared outside the try, so that the handler can still ask it how far it got.
  Reader reader(payload, file);
  try {
    return reader.read();
  } catch (const ByteReader::Overrun&) {
    throw SceneError(file, "the compiled scene does not read as one: it breaks off at byte " +
                               std::to_string(reader.offset()) + " of its numbers" + compile_again);
  }
}

// A file that cannot be read becomes a SceneError that names the path, like one that is too large
// or damaged, so callers have one kind of failure to handle.
SceneDesc read_compiled_file(const std::string& path) {
  std::string bytes;
  try {
    bytes = files::read_regular_file(path, max_compiled_bytes);
  } catch (const files::ReadError& problem) {
    throw SceneError(path, std::string("cannot read the compiled scene: ") + problem.what());
  }
  if (bytes.size() > max_compiled_bytes) {
    throw SceneError(path, "a compiled scene holds at most " +
                               std::to_string(max_compiled_bytes >> 20) + " MiB");
  }
  return read_compiled_scene(bytes, path);
}

// The file is read and checked in full before the engine is touched, so a file refused there
// leaves the engine as it was.
SceneDesc load_compiled_scene(const std::string& path, scene::Engine& engine) {
  SceneDesc desc = read_compiled_file(path);
  resolve(desc, engine);
  build(desc, engine);
  return desc;
}

}  // namespace scenefile
