// Values by key (a text, or a hash), the most recently used kept within a count and a total weight
// (a cache's pixels or bytes). The owner decides what to drop and when: it takes the least recently
// used out until a new entry fits, and frees what the value holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace draw {

template <class Value, class Key = std::string>
class Lru {
 public:
  Lru(std::size_t max_entries, std::uint64_t max_weight)
      : max_entries_(max_entries), max_weight_(max_weight) {}

  // The value of `key`, now the most recently used; nullptr when there is none.
  Value* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.place);
    return &it->second.value;
  }
  // Whether one more entry of `weight` stays within both bounds.
  bool fits(std::uint64_t weight) const {
    return entries_.size() < max_entries_ && weight_ + weight <= max_weight_;
  }
  // Adds `key`, which must be absent, as the most recently used.
  void add(Key key, Value value, std::uint64_t weight) {
    auto [it, added] = entries_.emplace(std::move(key), Entry{std::move(value), weight, {}});
    order_.push_front(&it->first);
    it->second.place = order_.begin();
    weight_ += weight;
  }
  // Removes `key` if present.
  void erase(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    order_.erase(it->second.place);
    weight_ -= it->second.weight;
    entries_.erase(it);
  }
  // Must not be empty.
  const Value& least_recent() const { return entries_.find(*order_.back())->second.value; }
  // Removes the least recently used entry, which must exist, and gives its value.
  Value pop_least_recent() {
    auto it = entries_.find(*order_.back());
    Value value = std::move(it->second.value);
    weight_ -= it->second.weight;
    order_.pop_back();
    entries_.erase(it);
    return value;
  }
  void clear() {
    entries_.clear();
    order_.clear();
    weight_ = 0;
  }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  std::uint64_t weight() const { return weight_; }

 private:
  // The keys of the entries (stable in the map's nodes), the most recently used first.
  using Order = std::list<const Key*>;
  struct Entry {
    Value value;
    std::uint64_t weight = 0;
    typename Order::iterator place;
  };

  std::size_t max_entries_;
  std::uint64_t max_weight_;
  std::unordered_map<Key, Entry> entries_;
  Order order_;
  std::uint64_t weight_ = 0;
};

}  // namespace draw
