/*
 * Finds a font file for each weight, reads and checks it, and opens faces from the bytes in
 * memory. The constructor fills files_, then bytes_, then opens one face of each weight through
 * face(), which afterwards opens further sizes when they are first asked for. The weight's integer
 * value is the index into files_ and bytes_ and the first half of a key in faces_, so the three
 * have to agree on it.
 */
#include "draw/fonts.hpp"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <memory>
#include <stdexcept>

#include "console/printable.hpp"
#include "draw/font_check.hpp"
#include "files/read_file.hpp"

namespace draw {
namespace {

// A failed read, an oversized file and a failed framing check all leave through the catch below,
// which puts the path in front of the reason.
std::shared_ptr<const std::string> read_font(const std::string& path) {
  try {
    auto bytes = std::make_shared<std::string>(files::read_regular_file(path, max_font_bytes));
    if (bytes->size() > max_font_bytes) {
      throw std::runtime_error("the font file holds at most " +
                               std::to_string(max_font_bytes >> 20) + " MiB (" +
                               std::to_string(max_font_bytes) + " bytes)");
    }
    check_font(*bytes);
    return bytes;
  } catch (const std::runtime_error& problem) {
    throw std::runtime_error(
        console::printable(path + ": cannot open the font: " + problem.what()));
  }
}

}  // namespace

#ifndef __EMSCRIPTEN__
namespace {

// Regular leaves the switch for the return below it, which also serves a value outside the listed
// weights.
int fc_weight(look::Weight weight) {
  switch (weight) {
    case look::Weight::medium:
      return FC_WEIGHT_MEDIUM;
    case look::Weight::bold:
      return FC_WEIGHT_BOLD;
    case look::Weight::regular:
      break;
  }
  return FC_WEIGHT_REGULAR;
}

struct Match {
  std::string family;
  std::string file;
};

// Asks fontconfig for the nearest scalable font. The family it settled on is returned beside the
// file, since it may differ from the one asked for; without a file there is no match, while a
// missing family is left empty.
std::optional<Match> match(FcConfig* config, const char* family, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to come before FcFontMatch, which expects a pattern already completed
  // by the configuration's rules and the defaults.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;
  FcChar8* file = nullptr;
  FcChar8* found_family = nullptr;
  std::optional<Match> out;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    // The strings fontconfig hands out belong to `found`, so they are copied here, before the
    // pattern is destroyed.
    out = Match{"", reinterpret_cast<const char*>(file)};
    if (FcPatternGetString(found, FC_FAMILY, 0, &found_family) == FcResultMatch) {
      out->family = reinterpret_cast<const char*>(found_family);
    }
  }
  FcPatternDestroy(found);
  return out;
}

// Roboto when it is installed, else fontconfig's sans-serif at that weight.
std::string find_font(FcConfig* config, look::Weight weight) {
  int w = fc_weight(weight);
  std::optional<Match> roboto = match(config, "Roboto", w);
  // Without Roboto installed, fontconfig still answers with some other font, so an answer alone
  // does not prove that Roboto is there.
  if (roboto && roboto->family == "Roboto") return roboto->file;
  if (std::optional<Match> sans = match(config, "sans-serif", w)) return sans->file;
  throw std::runtime_error("fontconfig finds no font for Roboto or sans-serif");
}

}  // namespace
#endif

Fonts::Fonts(const std::optional<std::string>& file) {
  // SDL_ttf may be running already, from an earlier Fonts for example; it is then not started
  // again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  const look::Weight weights[] = {look::Weight::regular, look::Weight::medium, look::Weight::bold};
  if (file) {
    files_.fill(*file);
  } else {
#ifdef __EMSCRIPTEN__
    // A browser has no fontconfig: the web build packs Roboto's three weights at these paths.
    files_ = {"/fonts/Roboto-Regular.ttf", "/fonts/Roboto-Medium.ttf", "/fonts/Roboto-Bold.ttf"};
#else
    // A configuration of our own, freed once the files are known.
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(),
                                                          FcConfigDestroy);
    if (!config) throw std::runtime_error("fontconfig cannot load its configuration");
    for (look::Weight weight : weights) {
      files_[static_cast<int>(weight)] = find_font(config.get(), weight);
    }
#endif
  }
  // Weights with the same path share one copy. With files A, A, B, place 1 takes the bytes of
  // place 0 and only places 0 and 2 are read.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    for (std::size_t same = 0; same < i && !bytes_[i]; ++same) {
      if (files_[same] == files_[i]) bytes_[i] = bytes_[same];
    }
    if (!bytes_[i]) bytes_[i] = read_font(files_[i]);
  }
  for (look::Weight weight : weights) face(weight, 16);  // fails now, naming the file
}

// The body runs before the members are destroyed, so the faces close while the bytes they read
// from are still there.
Fonts::~Fonts() {
  for (auto& [key, face] : faces_) TTF_CloseFont(face);
}

TTF_Font* Fonts::face(look::Weight weight, int pixels) {
  // Clamped before the key is made, so that sizes 0 and -5 share the face of size 1.
  pixels = std::max(1, pixels);
  auto key = std::make_pair(static_cast<int>(weight), pixels);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  // SDL takes the length as an int; max_font_bytes, checked when the file was read, keeps it well
  // in range.
  const std::string& bytes = *bytes_[static_cast<int>(weight)];
  // The face frees the memory reader when it closes; the bytes stay with this object.
  TTF_Font* opened =
      TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
  if (!opened) {
    throw std::runtime_error(
        console::printable(file(weight) + ": cannot open the font: " + TTF_GetError()));
  }
  // Recorded only once it is open, so a failed size leaves no null face behind and is tried again
  // at the next call.
  faces_.emplace(key, opened);
  return opened;
}

const std::string& Fonts::file(look::Weight weight) const {
  return files_[static_cast<int>(weight)];
}

}  // namespace draw
