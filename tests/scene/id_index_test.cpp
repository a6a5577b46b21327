#include "scene/id_index.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Ids added and removed in a random order, in a table that regrows and whose entries wrap
// around its end, must stay findable exactly while they are in it: removing one moves the
// entries after it, and a wrong move would hide an entry from its lookup.
TEST(IdIndex, FindsExactlyTheIdsItHoldsThroughAddsAndRemoves) {
  std::vector<std::string> ids;
  for (int i = 0; i < 600; ++i) ids.push_back("node" + std::to_string(i));
  auto id_of = [&](std::uint32_t n) -> std::string_view { return ids[n]; };

  scene::IdIndex index;
  std::unordered_map<std::uint32_t, bool> held;
  std::mt19937 random(7);
  for (int step = 0; step < 20'000; ++step) {
    const auto n = static_cast<std::uint32_t>(random() % ids.size());
    if (held[n]) {
      index.remove(ids[n], id_of);
    } else {
      index.add(ids[n], n);
    }
    held[n] = !held[n];
    if (step % 997 != 0) continue;
    std::size_t count = 0;
    for (std::uint32_t k = 0; k < ids.size(); ++k) {
      const auto found = index.find(ids[k], id_of);
      ASSERT_EQ(found.has_value(), held[k]) << ids[k] << " at step " << step;
      if (found) {
        EXPECT_EQ(*found, k);
      }
      count += held[k];
    }
    EXPECT_EQ(index.size(), count);
  }
  EXPECT_FALSE(index.find("not-an-id", id_of));
}

TEST(IdIndex, AnEmptyIndexFindsNothing) {
  scene::IdIndex index;
  auto id_of = [](std::uint32_t) -> std::string_view { return "a"; };
  EXPECT_FALSE(index.find("a", id_of));
  index.reserve(100);
  EXPECT_FALSE(index.find("a", id_of));
  EXPECT_EQ(index.size(), 0u);
}

}  // namespace
