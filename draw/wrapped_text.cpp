#include "draw/wrapped_text.hpp"

#include <cstring>
#include <functional>

namespace draw {
namespace {

std::size_t bytes_of(std::string_view text, const WrappedText& wrapped) {
  std::size_t n = text.size() + sizeof(WrappedText);
  for (const WrappedLine& line : wrapped.lines) n += sizeof line + line.text.size();
  return n;
}

// Sizes compare as the layout computed them, bit for bit. (The browser's standard library has no
// std::bit_cast yet.)
std::uint32_t bits(float size) {
  std::uint32_t out;
  std::memcpy(&out, &size, sizeof out);
  return out;
}

}  // namespace

bool WrapCache::Entry::is(std::string_view other_text, float other_size, look::Weight other_weight,
                          float other_width) const {
  return bits(size) == bits(other_size) && bits(width) == bits(other_width) &&
         weight == other_weight && text == other_text;
}

std::uint64_t WrapCache::key(std::string_view text, float size, look::Weight weight, float width) {
  const std::uint64_t sizes = std::uint64_t{bits(size)} << 32 | bits(width);
  const std::uint64_t h = std::hash<std::string_view>{}(text);
  // Mixed so that the same text at another size, weight or width lands elsewhere.
  return h ^
         ((sizes ^ static_cast<std::uint64_t>(weight)) * 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2));
}

std::shared_ptr<const WrappedText> WrapCache::find(std::string_view text, float size,
                                                   look::Weight weight, float width) {
  const Entry* found = entries_.find(key(text, size, weight, width));
  return found && found->is(text, size, weight, width) ? found->wrapped : nullptr;
}

void WrapCache::put(std::string_view text, float size, look::Weight weight, float width,
                    std::shared_ptr<const WrappedText> wrapped) {
  const std::uint64_t k = key(text, size, weight, width);
  // Whatever had this hash, this text or another, makes way.
  entries_.erase(k);
  const std::size_t bytes = sizeof(Entry) + bytes_of(text, *wrapped);
  while (!entries_.empty() && !entries_.fits(bytes)) entries_.pop_least_recent();
  entries_.add(k, Entry{std::string(text), size, weight, width, std::move(wrapped)}, bytes);
}

}  // namespace draw
