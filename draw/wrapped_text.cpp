#include "draw/wrapped_text.hpp"

#include <cstring>

namespace draw {

std::string WrapCache::key(const std::string& text, float size, look::Weight weight, float width) {
  std::string k(sizeof size + sizeof weight + sizeof width, '\0');
  std::memcpy(k.data(), &size, sizeof size);
  std::memcpy(k.data() + sizeof size, &weight, sizeof weight);
  std::memcpy(k.data() + sizeof size + sizeof weight, &width, sizeof width);
  return k + text;
}

std::shared_ptr<const WrappedText> WrapCache::find(const std::string& text, float size,
                                                   look::Weight weight, float width) const {
  auto it = entries_.find(key(text, size, weight, width));
  return it == entries_.end() ? nullptr : it->second;
}

void WrapCache::put(const std::string& text, float size, look::Weight weight, float width,
                    std::shared_ptr<const WrappedText> wrapped) {
  if (entries_.size() >= max_entries) entries_.clear();
  entries_[key(text, size, weight, width)] = std::move(wrapped);
}

}  // namespace draw
