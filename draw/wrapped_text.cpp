/*
 * Stores finished wraps under a key of raw bytes and weighs each by the memory it takes. find()
 * and put() build the key alike, so a wrap is found only when size, weight and width match bit for
 * bit and the text byte for byte. put() makes room before it adds.
 */
#include "draw/wrapped_text.hpp"

#include <cstring>

namespace draw {
namespace {

std::size_t bytes_of(const std::string& key, const WrappedText& wrapped) {
  std::size_t n = key.size() + sizeof(WrappedText);
  for (const WrappedLine& line : wrapped.lines) n += sizeof line + line.text.size();
  return n;
}

}  // namespace

// The fixed-size fields come first, so no text, whatever its bytes, can be mistaken for part of
// them.
std::string WrapCache::key(const std::string& text, float size, look::Weight weight, float width) {
  std::string k(sizeof size + sizeof weight + sizeof width, '\0');
  std::memcpy(k.data(), &size, sizeof size);
  std::memcpy(k.data() + sizeof size, &weight, sizeof weight);
  std::memcpy(k.data() + sizeof size + sizeof weight, &width, sizeof width);
  return k + text;
}

std::shared_ptr<const WrappedText> WrapCache::find(const std::string& text, float size,
                                                   look::Weight weight, float width) {
  const auto* found = entries_.find(key(text, size, weight, width));
  return found ? *found : nullptr;
}

void WrapCache::put(const std::string& text, float size, look::Weight weight, float width,
                    std::shared_ptr<const WrappedText> wrapped) {
  std::string k = key(text, size, weight, width);
  // A wrap already under this key goes first, so that its weight does not push out others.
  entries_.erase(k);
  const std::size_t bytes = bytes_of(k, *wrapped);
  while (!entries_.empty() && !entries_.fits(bytes)) entries_.pop_least_recent();
  entries_.add(std::move(k), std::move(wrapped), bytes);
}

}  // namespace draw
