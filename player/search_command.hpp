// `guide search SCENE WORDS...`: the scene's pages that the words find, best first, one a line:
// the page's node id, a tab, its title, a tab, a snippet with the matched words in brackets.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace player {

int search(const std::string& scene_path, const std::vector<std::string>& words, std::ostream& out,
           std::ostream& err);

}  // namespace player
