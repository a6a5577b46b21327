// The search index over a guide's pages: each page's title and texts cut into folded words, with
// where each word occurs. A query is read into concepts (a word, or a phrase of the synonym table,
// with the words that stand for it), each page is scored on the concepts it holds, and the best
// pages come back with a snippet around their best text.
//
// Ranking: more of the query's concepts before fewer; then more of them in the title; then more
// in the page's headings; then better matches, in the title first (the word itself, a synonym, a
// longer word that the last, unfinished word begins, a near spelling); then more occurrences; then
// the page that comes first in the guide.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "search/snippet.hpp"

namespace search {

struct PageText {
  // The node that shows the text.
  std::string node;
  std::string text;
  // A heading inside the page (a section's or a card's): a match there says more than one in
  // the body.
  bool heading = false;
};

struct Page {
  // The node the reader sees as the page.
  std::string id;
  std::string title;
  std::vector<PageText> texts;
};

struct Result {
  std::size_t page = 0;  // index into the pages the index was built from
  // The node of the text the snippet comes from (the title's, when only the title matched).
  std::string node;
  Snippet snippet;
};

class Index {
 public:
  Index() = default;
  explicit Index(std::vector<Page> pages);
  // The index keeps views into its own pages, which a copy would not carry along.
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;
  Index(Index&&) = default;
  Index& operator=(Index&&) = default;

  // The pages that hold any of the query's concepts, best first; at most `limit` (0: all). A query
  // that does not end in a space or punctuation mark takes its last word as unfinished, so that
  // each keystroke finds more. An empty query or one of no words finds nothing.
  std::vector<Result> find(std::string_view query, std::size_t limit = 0) const;
  // For a query that finds nothing: the guide's words closest to its words, nearest first.
  std::vector<std::string> closest_words(std::string_view query, std::size_t limit = 3) const;

  const std::vector<Page>& pages() const { return pages_; }
  // Bytes the index holds, its pages' texts included.
  std::size_t memory_bytes() const;

 private:
  struct Posting {
    std::uint32_t text;
    std::uint32_t position;
  };
  struct TextEntry {
    std::uint32_t page;
    bool title;
    bool heading;
    std::string_view node;
    std::string_view text;
  };
  struct Word {
    std::string word;
    std::string surface;
    // Into postings_.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  struct Concept;
  struct Term;
  class Query;

  std::vector<Concept> concepts(std::string_view query) const;
  const Word* word(std::string_view folded) const;
  Snippet snippet(std::uint32_t text, const std::vector<bool>& marked_words) const;

  std::vector<Page> pages_;
  // Each page's title, then its texts; one more entry for the end of the last page.
  std::vector<TextEntry> texts_;
  std::vector<std::uint32_t> page_first_text_;
  // Sorted by word, for prefixes.
  std::vector<Word> words_;
  std::unordered_map<std::string_view, std::uint32_t> word_ids_;
  std::vector<Posting> postings_;
};

}  // namespace search
