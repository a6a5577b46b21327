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

std::string WrapCache::key(const std::string& text, float size, look::Weight weight, float width) {
  std::string k(sizeof size + sizeof weight + sizeof width, '\0');
  std::memcpy(k.data(), &size, sizeof size);
  std::memcpy(k.data() + sizeof size, &weight, sizeof weight);
  std::memcpy(k.data() + sizeof size + sizeof weight, &width, sizeof width);
  return k + text;
}

std::shared_ptr<const WrappedText> WrapCache::find(const std::string& text, float size,
                                                   look::Weight weight, float width) {
  auto it = entries_.find(key(text, size, weight, width));
  if (it == entries_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second.used);
  return it->second.wrapped;
}

void WrapCache::put(const std::string& text, float size, look::Weight weight, float width,
                    std::shared_ptr<const WrappedText> wrapped) {
  std::string k = key(text, size, weight, width);
  if (auto it = entries_.find(k); it != entries_.end()) {
    order_.erase(it->second.used);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
  }
  std::size_t bytes = bytes_of(k, *wrapped);
  while (!entries_.empty() && (entries_.size() >= max_entries || bytes_ + bytes > max_bytes)) {
    drop_least_recent();
  }
  auto [it, added] = entries_.emplace(std::move(k), Entry{std::move(wrapped), {}, bytes});
  order_.push_front(&it->first);
  it->second.used = order_.begin();
  bytes_ += bytes;
}

void WrapCache::drop_least_recent() {
  auto it = entries_.find(*order_.back());
  bytes_ -= it->second.bytes;
  order_.pop_back();
  entries_.erase(it);
}

void WrapCache::clear() {
  entries_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace draw
