// `guide search SCENE WORDS... [--limit N]`: the scene's pages that the words find, best first,
// one a line: the page's node id, a tab, its title, a tab, a snippet with the matched words in
// brackets; the first `limit` of them when there is one. A first line `corrected: WORDS` says
// what was searched for when a word was corrected.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace player {

int search(const std::string& scene_path, const std::vector<std::string>& words,
           std::optional<std::size_t> limit, std::ostream& out, std::ostream& err);

// The words of `guide search`'s command line after the scene, less a `--limit N` (or
// `--limit=N`), which it sets; throws OptionError for a limit that is not a whole number from 1.
std::vector<std::string> search_words(const std::vector<std::string>& args,
                                      std::optional<std::size_t>& limit);

}  // namespace player
