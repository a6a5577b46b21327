// A hash index from ids to the numbers of the things that carry them, which keeps no copy of the
// ids: an entry is a number and its id's hash, and ids are compared where their owner keeps them.
// Open addressing with linear probing in one array, so adding an entry allocates nothing once
// the room is reserved, and a lookup touches one or two cache lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace scene {

class IdIndex {
 public:
  // Room for `count` entries without regrowing.
  void reserve(std::size_t count) {
    if (count > max_load(entries_.size())) rehash(capacity_for(count));
  }

  std::size_t size() const { return size_; }

  // `id_of(number)` gives the id of an entry's number.
  template <class IdOf>
  std::optional<std::uint32_t> find(std::string_view id, const IdOf& id_of) const {
    if (size_ == 0) return std::nullopt;
    const std::uint32_t hash = hash_of(id);
    for (std::size_t i = home(hash);; i = next(i)) {
      const Entry& e = entries_[i];
      if (e.number == empty) return std::nullopt;
      if (e.hash == hash && id_of(e.number) == id) return e.number;
    }
  }

  // Brings the entries where `id` would lie into the cache ahead of a lookup or an add, so that
  // a run of them over a table larger than the cache overlaps its misses.
  void prefetch(std::string_view id) const {
    if (!entries_.empty()) __builtin_prefetch(&entries_[home(hash_of(id))]);
  }

  // The id must not be in the index yet.
  void add(std::string_view id, std::uint32_t number) {
    reserve(size_ + 1);
    const std::uint32_t hash = hash_of(id);
    entries_[free_place(hash)] = {number, hash};
    ++size_;
  }

  // Adds the id unless it is there already; false when it was.
  template <class IdOf>
  bool try_add(std::string_view id, std::uint32_t number, const IdOf& id_of) {
    reserve(size_ + 1);
    const std::uint32_t hash = hash_of(id);
    std::size_t i = home(hash);
    for (; entries_[i].number != empty; i = next(i)) {
      if (entries_[i].hash == hash && id_of(entries_[i].number) == id) return false;
    }
    entries_[i] = {number, hash};
    ++size_;
    return true;
  }

  // The id must be in the index.
  template <class IdOf>
  void remove(std::string_view id, const IdOf& id_of) {
    const std::uint32_t hash = hash_of(id);
    std::size_t hole = home(hash);
    while (entries_[hole].hash != hash || id_of(entries_[hole].number) != id) hole = next(hole);
    // Entries after the hole move back into it unless that would put them before their home,
    // so that no lookup meets an empty entry before the one it looks for.
    for (std::size_t i = next(hole); entries_[i].number != empty; i = next(i)) {
      const std::size_t from_home = (i - home(entries_[i].hash)) & mask();
      const std::size_t from_hole = (i - hole) & mask();
      if (from_home >= from_hole) {
        entries_[hole] = entries_[i];
        hole = i;
      }
    }
    entries_[hole] = {};
    --size_;
  }

 private:
  static constexpr std::uint32_t empty = UINT32_MAX;
  struct Entry {
    std::uint32_t number = empty;
    std::uint32_t hash = 0;
  };

  static std::uint32_t hash_of(std::string_view id) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(id));
  }
  // At most three quarters full: probes stay short, and the table small enough to stay cached.
  static std::size_t max_load(std::size_t capacity) { return capacity / 4 * 3; }
  static std::size_t capacity_for(std::size_t count) {
    std::size_t capacity = 16;
    while (max_load(capacity) < count) capacity *= 2;
    return capacity;
  }
  std::size_t mask() const { return entries_.size() - 1; }
  std::size_t home(std::uint32_t hash) const { return hash & mask(); }
  std::size_t next(std::size_t i) const { return (i + 1) & mask(); }

  std::size_t free_place(std::uint32_t hash) const {
    std::size_t i = home(hash);
    while (entries_[i].number != empty) i = next(i);
    return i;
  }

  void rehash(std::size_t capacity) {
    std::vector<Entry> old(capacity);
    old.swap(entries_);
    for (const Entry& e : old) {
      if (e.number != empty) entries_[free_place(e.hash)] = e;
    }
  }

  std::vector<Entry> entries_;
  std::size_t size_ = 0;
};

}  // namespace scene
