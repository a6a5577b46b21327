/*
 * Ties an Out to its target through an untyped pointer and two captureless functions that cast it
 * back to its real type. The target is not owned, so it must outlive the Out and its copies.
 */
#include "console/out.hpp"

#include <ostream>

namespace console {

Out::Out(std::ostream& stream)
    : target_(&stream),
      write_([](void* target, std::string_view text) {
        static_cast<std::ostream*>(target)->write(text.data(),
                                                  static_cast<std::streamsize>(text.size()));
      }),
      flush_([](void* target) { static_cast<std::ostream*>(target)->flush(); }) {}

Out::Out(std::FILE* file)
    : target_(file),
      write_([](void* target, std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), static_cast<std::FILE*>(target));
      }),
      flush_([](void* target) { std::fflush(static_cast<std::FILE*>(target)); }) {}

}  // namespace console
