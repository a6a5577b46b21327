// The search index over a guide's pages: each page's title and texts cut into folded words, with
// where each word occurs. A query is read into concepts (a word, or a phrase of the synonym table,
// with its other forms and the words that stand for it); a word that no page holds is corrected
// to the nearest one that a page does, and said to be; each page is scored on the concepts it
// holds, and every page that holds any comes back, best first, with a snippet of its best text.
//
// Ranking: the concepts a page holds, each weighed by how rare it is among the pages and by how
// well it is matched (the word typed or a form of it, then the longer words that an unfinished
// last word begins, then a stand-in), summed; then a page whose title holds all that it matched
// ("all of them" below);
// then a help line (a text of a help box) that holds all of them, as typed; then a heading that
// holds all of them; then the typed words next to one another, in order, in one text; then how
// often the page holds them, a title counting three times and a heading twice, less for a long
// page; then the page that comes first in the guide.
#pragma once

#include <cstdint>
#include <optional>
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
  // A help line: where to turn when something is wrong, which comes before any other match of
  // the same words.
  bool help = false;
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
  // The snippet is a help line.
  bool help = false;
};

// Whether a word that no page holds is corrected to the nearest that one does.
enum class Spelling { corrected, as_typed };

struct Found {
  // Every page that the query finds, best first.
  std::vector<Result> results;
  // The words searched for, when some were corrected: the query with each corrected word in
  // place of the one typed.
  std::optional<std::string> corrected;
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

  // The pages that hold any of the query's concepts. A query that does not end in a space or
  // punctuation mark takes its last word as unfinished, so that each keystroke finds more. An
  // empty query or one of no words finds nothing.
  Found find(std::string_view query, Spelling spelling = Spelling::corrected) const;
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
    bool help;
    std::string_view node;
    std::string_view text;
  };
  struct Word {
    std::string word;
    std::string surface;
    std::string sound;
    // Into postings_.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  // What a concept may match: a word or a phrase of words in order, and how well that stands for
  // what was typed.
  struct Term {
    std::vector<std::string> words;
    std::uint8_t quality = 0;
    // The typed, unfinished last word: also matches the longer words it begins.
    std::string prefix;
  };
  struct Concept {
    // Folded, as typed; what corrections and suggestions start from.
    std::string typed;
    // The bytes of the query it was read from.
    std::uint32_t begin = 0, end = 0;
    // A single word, not a phrase of the table: one that may be corrected.
    bool single = false;
    std::vector<Term> terms;

    // A term met twice (a word both a form and a stand-in) keeps its better quality.
    void add(std::vector<std::string> words, std::uint8_t quality);
  };
  class Query;
  struct Correction {
    std::string folded;
    std::string surface;
  };

  std::vector<Concept> concepts(std::string_view query) const;
  Concept concept_of_word(std::string word, std::string surface, bool unfinished) const;
  // The nearest word to `typed` that the guide holds, itself or through the synonym table.
  std::optional<Correction> correction(const std::string& typed) const;
  const Word* word(std::string_view folded) const;
  Snippet snippet(std::uint32_t text, const std::vector<bool>& marked_words) const;

  std::vector<Page> pages_;
  // Each page's title, then its texts; one more entry for the end of the last page.
  std::vector<TextEntry> texts_;
  std::vector<std::uint32_t> page_first_text_;
  // Each page's words, titles included, and their mean: a long page holds a word more often.
  std::vector<std::uint32_t> page_words_;
  double mean_page_words_ = 1;
  // Sorted by word, for prefixes.
  std::vector<Word> words_;
  std::unordered_map<std::string_view, std::uint32_t> word_ids_;
  std::vector<Posting> postings_;
};

}  // namespace search
