// Word wrap: a text broken into lines that fit a width, at spaces, by characters inside a word
// longer than the line, and at each '\n'; a blank line makes a paragraph gap of half a line. A
// line that starts with a bullet ("• ") hangs its further lines under the words after it.
#pragma once

#include <memory>
#include <string>

#include "draw/measure.hpp"
#include "draw/wrapped_text.hpp"

namespace draw {

WrappedText wrap_text(const std::string& text, float width, float size, look::Weight weight,
                      Measure& measure);

// Through the measure's cache.
std::shared_ptr<const WrappedText> wrap_cached(const std::string& text, float width, float size,
                                               look::Weight weight, Measure& measure);

}  // namespace draw
