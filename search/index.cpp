/*
 * Turns the pages into sorted posting lists once, then answers queries by reading them. The
 * constructor numbers texts and words; concepts() turns a query into concepts, each a set of
 * alternative terms; find() records their matches in a Query, ranks the pages and lets snippet()
 * mark the matched words. A word's index in words_ ties these together: word_ids_ yields it and
 * the marks are kept by it. texts_ and word_ids_ hold views into pages_ and words_, so neither may
 * change after construction.
 */
#include "search/index.hpp"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "search/distance.hpp"
#include "search/fold.hpp"
#include "search/snippet.hpp"
#include "search/synonyms.hpp"

namespace search {
namespace {

// How well a word of a page stands for a concept of the query.
enum Quality : std::uint8_t { near_spelling = 1, longer_word = 2, synonym = 3, itself = 4 };

// Words that say little about what is sought; dropped unless a query has nothing else.
bool is_stop_word(std::string_view w) {
  // Compared with words already made singular, so entries are spelled as singular() leaves them:
  // "does" arrives as "doe", while "this" keeps its s because it ends in "is".
  static const std::vector<std::string_view> words = {
      "a",   "am",   "an",   "and",  "are",   "at",     "be",    "can", "do",   "doe",
      "for", "how",  "i",    "if",   "in",    "is",     "it",    "me",  "my",   "of",
      "on",  "or",   "the",  "to",   "what",  "when",   "where", "why", "will", "with",
      "you", "your", "this", "that", "there", "should", "much",  "many"};
  return std::find(words.begin(), words.end(), w) != words.end();
}

// Each concept takes one bit of the 32-bit masks in Query, so this can't go above 32. Query words
// left over once it is reached are ignored.
constexpr std::size_t max_concepts = 16;

bool begins_with(std::string_view word, std::string_view prefix) {
  return word.size() >= prefix.size() && word.compare(0, prefix.size(), prefix) == 0;
}

// The most edits for a typed word to still match a word of the guide.
std::size_t edits_allowed(std::size_t length) { return length < 4 ? 0 : length < 7 ? 1 : 2; }

}  // namespace

// What a concept may match: a word or a phrase of words in order.
struct Index::Term {
  // Never empty: find() takes the front word of a single-word term and sends longer ones to
  // phrase().
  std::vector<std::string> words;
  Quality quality = itself;
  // The typed, unfinished last word: also matches the longer words it begins.
  std::string prefix;
};

// One thing the query asks for. Its terms are alternatives: a page holds the concept as soon as
// one of them occurs there.
struct Index::Concept {
  // Folded, as typed; what near spellings and suggestions start from.
  std::string typed;
  std::vector<Term> terms;
};

Index::Index(std::vector<Page> pages) : pages_(std::move(pages)) {
  // Words by first sight, and each occurrence by word; sorted into place after.
  std::unordered_map<std::string, std::uint32_t> first_seen;
  std::vector<Word> seen_words;
  std::vector<std::pair<std::uint32_t, Posting>> occurrences;
  // The node and text are kept as views, so they must be strings owned by pages_, not temporaries.
  auto add_text = [&](std::size_t page, bool title, bool heading, std::string_view node,
                      std::string_view text) {
    auto text_index = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back({static_cast<std::uint32_t>(page), title, heading, node, text});
    for (Token& t : tokenize(text)) {
      auto [it, added] =
          first_seen.try_emplace(t.word, static_cast<std::uint32_t>(seen_words.size()));
      // try_emplace copied the key, so the token's own strings can be moved from here. The surface
      // kept is the one seen first.
      if (added) seen_words.push_back({std::move(t.word), std::move(t.surface), 0, 0});
      ++seen_words[it->second].count;
      occurrences.push_back({it->second, {text_index, t.position}});
    }
  };
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    page_first_text_.push_back(static_cast<std::uint32_t>(texts_.size()));
    // The title goes in even when empty, so a page's first text is always its title and find() can
    // step over it to the body.
    add_text(p, true, false, pages_[p].id, pages_[p].title);
    for (const PageText& t : pages_[p].texts) add_text(p, false, t.heading, t.node, t.text);
  }
  page_first_text_.push_back(static_cast<std::uint32_t>(texts_.size()));

  // Ids are sorted rather than the words themselves, because occurrences still name words by their
  // first-seen id.
  std::vector<std::uint32_t> order(seen_words.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return seen_words[a].word < seen_words[b].word;
  });
  // Each word's postings in sorted word order; within a word, in text and position order.
  std::vector<std::uint32_t> start(seen_words.size());
  std::uint32_t next = 0;
  words_.reserve(order.size());
  // If "water" was seen first, twice, and "birth" once, "birth" sorts first and gets slot 0,
  // "water" slots 1 and 2; start, by seen id, is then {1, 0}.
  for (std::uint32_t id : order) {
    Word& w = seen_words[id];
    w.first = next;
    start[id] = next;
    next += w.count;
    words_.push_back(std::move(w));
  }
  postings_.resize(occurrences.size());
  // start[id] is the write cursor of the word's slice. Taking occurrences in reading order keeps
  // each slice sorted, which the binary search in phrase() depends on.
  for (const auto& [id, posting] : occurrences) postings_[start[id]++] = posting;
  word_ids_.reserve(words_.size());
  // The keys are views of strings in words_, so this waits until that vector is complete; moving a
  // string can move short text stored inside it.
  for (std::uint32_t i = 0; i < words_.size(); ++i) word_ids_.emplace(words_[i].word, i);
}

// Expects a word already folded and singular, and gives null for an unknown one. Callers subtract
// words_.data() from the result to get the word's index.
const Index::Word* Index::word(std::string_view folded) const {
  auto it = word_ids_.find(folded);
  return it == word_ids_.end() ? nullptr : &words_[it->second];
}

// Walks the query from left to right. Phrases of the synonym table are tried before stop words are
// dropped, so a phrase may contain them; a word outside a phrase becomes its own concept.
std::vector<Index::Concept> Index::concepts(std::string_view query) const {
  std::vector<Token> all = tokenize(query);
  std::vector<Token> tokens;
  for (Token& t : all) {
    if (!t.joined) tokens.push_back(std::move(t));
  }
  // "lab" ends at byte 3 of 3 and is unfinished; in "lab " it ends at byte 3 of 4 and is complete.
  bool unfinished = !query.empty() && !tokens.empty() && tokens.back().end == query.size();
  bool only_stop_words = std::all_of(tokens.begin(), tokens.end(),
                                     [](const Token& t) { return is_stop_word(t.word); });
  const std::vector<SynonymGroup>& groups = synonym_groups();

  std::vector<Concept> out;
  for (std::size_t i = 0; i < tokens.size() && out.size() < max_concepts;) {
    // The longest phrase of the synonym table that starts here.
    const SynonymGroup* phrase_group = nullptr;
    std::size_t phrase_words = 1;
    for (const SynonymGroup& g : groups) {
      for (const std::string& member : g.members) {
        std::size_t n = static_cast<std::size_t>(std::count(member.begin(), member.end(), ' ')) + 1;
        // Starting from one word leaves single words to the synonym lookup below. Of two equally
        // long phrases the first in the table wins, and a phrase may not run past the query's end.
        if (n <= phrase_words || i + n > tokens.size()) continue;
        std::string joined = tokens[i].word;
        for (std::size_t k = 1; k < n; ++k) joined += " " + tokens[i + k].word;
        if (joined == member) {
          phrase_group = &g;
          phrase_words = n;
        }
      }
    }
    Concept c;
    auto add_group = [&c](const SynonymGroup& g, Quality q) {
      for (const std::string& member : g.members) {
        Term t;
        t.quality = q;
        // In "birth plan" the first part is bytes 0 to 5 and the next starts at 6; no space
        // follows, so the part ends at 10, and 11 stops the loop.
        for (std::size_t at = 0; at <= member.size();) {
          std::size_t space = std::min(member.find(' ', at), member.size());
          t.words.push_back(member.substr(at, space - at));
          at = space + 1;
        }
        c.terms.push_back(std::move(t));
      }
    };
    if (phrase_group) {
      for (std::size_t k = 0; k < phrase_words; ++k) {
        // The space in a phrase's typed text is what later keeps it out of the spelling
        // comparisons.
        c.typed += (k ? " " : "") + tokens[i + k].word;
      }
      // All members count as the phrase itself, and none gets a prefix, so an unfinished last word
      // is not extended here.
      add_group(*phrase_group, itself);
      out.push_back(std::move(c));
      i += phrase_words;
      continue;
    }
    const Token& t = tokens[i++];
    if (is_stop_word(t.word) && !only_stop_words) continue;
    c.typed = t.word;
    Term own;
    own.words = {t.word};
    // i is already past this word. The prefix is the surface because the singular may be cut too
    // short: "glas" becomes "gla", which would also begin "glance", while "glas" still begins
    // "glass".
    if (unfinished && i == tokens.size()) own.prefix = t.surface;
    c.terms.push_back(std::move(own));
    bool grouped = false;
    for (const SynonymGroup& g : groups) {
      if (std::find(g.members.begin(), g.members.end(), t.word) != g.members.end()) {
        // A word in several groups takes the terms of all of them. The group lists the typed word
        // too, but hit() keeps the higher quality, so it still ranks as itself.
        add_group(g, synonym);
        grouped = true;
      }
    }
    // A slip in typing a word of the table ("nausia") still finds what the word stands for, even
    // where the guide never uses that word itself.
    std::size_t edits = edits_allowed(t.word.size());
    for (const SynonymGroup& g : groups) {
      // Spelling is doubted only for a word that is in neither the table nor the guide and is long
      // enough to allow an edit.
      if (grouped || word(t.word) || edits == 0) break;
      for (const std::string& member : g.members) {
        if (member.find(' ') == std::string::npos && within_edits(t.word, member, edits)) {
          add_group(g, near_spelling);
          break;
        }
      }
    }
    out.push_back(std::move(c));
  }
  return out;
}

// The scores of one query, page by page and text by text.
class Index::Query {
 public:
  Query(const Index& index, std::size_t concepts)
      : index_(index),
        concepts_(concepts),
        best_(index.pages_.size() * concepts, 0),
        best_in_title_(index.pages_.size() * concepts, 0),
        title_mask_(index.pages_.size(), 0),
        heading_mask_(index.pages_.size(), 0),
        hits_(index.pages_.size(), 0),
        text_mask_(index.texts_.size(), 0),
        marked_(index.words_.size(), false) {}

  // Records the occurrences of word `w` for concept `c`, and whether there were any.
  bool word(std::size_t c, std::uint32_t w, Quality q) {
    const Word& entry = index_.words_[w];
    for (std::uint32_t k = 0; k < entry.count; ++k) hit(c, index_.postings_[entry.first + k], q);
    marked_[w] = marked_[w] || entry.count > 0;
    return entry.count > 0;
  }
  // Records the places where the words of `term` follow one another in a text.
  bool phrase(std::size_t c, const Term& term) {
    std::vector<const Word*> words;
    for (const std::string& w : term.words) {
      const Word* entry = index_.word(w);
      // One unknown word rules out the whole phrase, before anything is recorded.
      if (!entry) return false;
      words.push_back(entry);
    }
    bool any = false;
    const Word& first = *words.front();
    for (std::uint32_t k = 0; k < first.count; ++k) {
      Posting start = index_.postings_[first.first + k];
      bool follows = true;
      for (std::size_t n = 1; n < words.size() && follows; ++n) {
        // Word n must stand n places after the first, in the same text: from text 4, position 7, a
        // three-word phrase needs (4, 8) and (4, 9).
        Posting want{start.text, static_cast<std::uint32_t>(start.position + n)};
        const Posting* begin = index_.postings_.data() + words[n]->first;
        const Posting* end = begin + words[n]->count;
        follows = std::binary_search(begin, end, want, before);
      }
      if (!follows) continue;
      any = true;
      hit(c, start, term.quality);
    }
    // Marks are per word, not per place, so snippet() accepts these words outside the phrase as
    // well.
    if (any) {
      for (const Word* w : words)
        marked_[static_cast<std::size_t>(w - index_.words_.data())] = true;
    }
    return any;
  }

  std::uint8_t best(std::size_t page, std::size_t c) const { return best_[page * concepts_ + c]; }
  std::uint8_t best_in_title(std::size_t page, std::size_t c) const {
    return best_in_title_[page * concepts_ + c];
  }
  std::uint32_t title_mask(std::size_t page) const { return title_mask_[page]; }
  std::uint32_t heading_mask(std::size_t page) const { return heading_mask_[page]; }
  std::uint32_t hits(std::size_t page) const { return hits_[page]; }
  std::uint32_t text_mask(std::size_t text) const { return text_mask_[text]; }
  const std::vector<bool>& marked() const { return marked_; }

 private:
  // Must match the order in which the constructor lays out postings, or the binary search would
  // miss entries.
  static bool before(const Posting& a, const Posting& b) {
    return a.text != b.text ? a.text < b.text : a.position < b.position;
  }
  // Taking the maximum makes the order of terms irrelevant: a later synonym can't lower a word
  // already found as itself.
  void hit(std::size_t c, Posting p, Quality q) {
    const TextEntry& text = index_.texts_[p.text];
    std::uint8_t& best = best_[text.page * concepts_ + c];
    best = std::max<std::uint8_t>(best, q);
    if (text.title) {
      title_mask_[text.page] |= 1u << c;
      std::uint8_t& in_title = best_in_title_[text.page * concepts_ + c];
      in_title = std::max<std::uint8_t>(in_title, q);
    }
    if (text.heading) heading_mask_[text.page] |= 1u << c;
    ++hits_[text.page];
    text_mask_[p.text] |= 1u << c;
  }

  const Index& index_;
  std::size_t concepts_;
  // One row of concepts_ entries per page; 0, below the lowest Quality, means the concept was not
  // found there.
  std::vector<std::uint8_t> best_;
  std::vector<std::uint8_t> best_in_title_;
  std::vector<std::uint32_t> title_mask_;
  std::vector<std::uint32_t> heading_mask_;
  std::vector<std::uint32_t> hits_;
  // Kept per text rather than per page, so that find() can choose the text for the snippet.
  std::vector<std::uint32_t> text_mask_;
  std::vector<bool> marked_;
};

// Works in stages: match the terms, fall back to near spellings, score and sort the pages, cut to
// the limit, then make snippets for those that remain.
std::vector<Result> Index::find(std::string_view query, std::size_t limit) const {
  std::vector<Concept> cs = concepts(query);
  if (cs.empty() || pages_.empty()) return {};
  Query q(*this, cs.size());
  for (std::size_t c = 0; c < cs.size(); ++c) {
    bool any = false;
    for (const Term& t : cs[c].terms) {
      if (t.words.size() > 1) {
        // The call stands before the || so that it runs even after an earlier match; the other way
        // round, later terms would go unrecorded.
        any = q.phrase(c, t) || any;
        continue;
      }
      auto exact = word_ids_.find(t.words.front());
      if (exact != word_ids_.end()) any = q.word(c, exact->second, t.quality) || any;
      if (t.prefix.empty()) continue;
      // Since words_ is sorted, the words that begin with the prefix form one unbroken run from
      // this point.
      auto from = std::lower_bound(words_.begin(), words_.end(), t.prefix,
                                   [](const Word& w, const std::string& p) { return w.word < p; });
      for (auto it = from; it != words_.end() && begins_with(it->word, t.prefix); ++it) {
        // Already recorded above with its own quality; recording it again would add to its hits.
        if (it->word == t.words.front()) continue;
        any = q.word(c, static_cast<std::uint32_t>(it - words_.begin()), longer_word) || any;
      }
    }
    std::size_t edits = edits_allowed(cs[c].typed.size());
    // Comparing with every word of the guide is the last resort: skipped when a term matched, when
    // the word has under four letters, or for a phrase.
    if (any || edits == 0 || cs[c].typed.find(' ') != std::string::npos) continue;
    for (std::uint32_t w = 0; w < words_.size(); ++w) {
      if (within_edits(cs[c].typed, words_[w].word, edits)) q.word(c, w, near_spelling);
    }
  }

  struct Scored {
    std::size_t page;
    int concepts, titles, headings, title_quality, quality;
    std::uint32_t hits;
  };
  std::vector<Scored> scored;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    // The bit counts are of distinct concepts, not occurrences: a title mask of 5 has bits 0 and 2
    // set and gives 2, however often the words recur.
    Scored s{p, 0,        std::popcount(q.title_mask(p)), std::popcount(q.heading_mask(p)), 0,
             0, q.hits(p)};
    for (std::size_t c = 0; c < cs.size(); ++c) {
      s.concepts += q.best(p, c) > 0;
      // Sums over the concepts: one word found as itself and one near spelling give 4 + 1 = 5,
      // less than two synonyms at 3 + 3 = 6.
      s.title_quality += q.best_in_title(p, c);
      s.quality += q.best(p, c);
    }
    if (s.concepts > 0) scored.push_back(s);
  }
  // Pages enter in guide order, and a stable sort keeps that order among full ties.
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    if (a.concepts != b.concepts) return a.concepts > b.concepts;
    if (a.titles != b.titles) return a.titles > b.titles;
    if (a.headings != b.headings) return a.headings > b.headings;
    if (a.title_quality != b.title_quality) return a.title_quality > b.title_quality;
    if (a.quality != b.quality) return a.quality > b.quality;
    return a.hits > b.hits;
  });
  // Cutting first saves making snippets for pages that are not returned.
  if (limit > 0 && scored.size() > limit) scored.resize(limit);

  std::vector<Result> out;
  for (const Scored& s : scored) {
    // The body text that holds the most concepts; the first body text when only the title
    // matched, since the title shows beside the snippet anyway.
    std::uint32_t chosen = page_first_text_[s.page];
    // A page with nothing but a title keeps the title as its chosen text.
    if (chosen + 1 < page_first_text_[s.page + 1]) ++chosen;
    int most = 0;
    for (std::uint32_t t = chosen; t < page_first_text_[s.page + 1]; ++t) {
      int held = std::popcount(q.text_mask(t));
      // The strict comparison keeps the earlier text on a tie: texts holding 1, 2 and 2 concepts
      // give the second.
      if (held > most) {
        most = held;
        chosen = t;
      }
    }
    out.push_back({s.page, std::string(texts_[chosen].node), snippet(chosen, q.marked())});
  }
  return out;
}

Snippet Index::snippet(std::uint32_t text_index, const std::vector<bool>& marked_words) const {
  return make_snippet(texts_[text_index].text, [&](const Token& t) {
    // Folded the same way as the indexed words, so every spelling that folds to a marked word is
    // accepted.
    const Word* w = word(t.word);
    return w && marked_words[static_cast<std::size_t>(w - words_.data())];
  });
}

std::vector<std::string> Index::closest_words(std::string_view query, std::size_t limit) const {
  struct Near {
    std::size_t edits;
    std::uint32_t count;
    const std::string* surface;
  };
  std::vector<Near> near;
  for (const Concept& c : concepts(query)) {
    // Phrases and words the guide already has need no suggestion.
    if (c.typed.find(' ') != std::string::npos || word(c.typed)) continue;
    // A third of the length, rounded up, within 1 to 3: up to three letters allow 1 edit, four to
    // six allow 2, longer words 3. This is looser than edits_allowed(), which find() uses.
    std::size_t most = std::clamp<std::size_t>((c.typed.size() + 2) / 3, 1, 3);
    for (const Word& w : words_) {
      std::size_t d = edit_distance(c.typed, w.word, most);
      if (d <= most) near.push_back({d, w.count, &w.surface});
    }
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    return a.edits != b.edits ? a.edits < b.edits : a.count > b.count;
  });
  std::vector<std::string> out;
  for (const Near& n : near) {
    // A limit of 0 gives no words here, unlike in find().
    if (out.size() == limit) break;
    // Two words of the query can lie near the same guide word, which is offered once and counts
    // once towards the limit.
    if (std::find(out.begin(), out.end(), *n.surface) == out.end()) out.push_back(*n.surface);
  }
  return out;
}

// An estimate, made from capacities because spare room is held too. The views in texts_ add no
// characters of their own, as those are counted with pages_.
std::size_t Index::memory_bytes() const {
  std::size_t bytes = sizeof(*this) + texts_.capacity() * sizeof(TextEntry) +
                      page_first_text_.capacity() * sizeof(std::uint32_t) +
                      postings_.capacity() * sizeof(Posting) + words_.capacity() * sizeof(Word);
  for (const Word& w : words_) bytes += w.word.capacity() + w.surface.capacity();
  // The word table's nodes and buckets.
  bytes +=
      word_ids_.size() * (sizeof(std::pair<std::string_view, std::uint32_t>) + 2 * sizeof(void*)) +
      word_ids_.bucket_count() * sizeof(void*);
  for (const Page& p : pages_) {
    bytes +=
        sizeof(Page) + p.id.capacity() + p.title.capacity() + p.texts.capacity() * sizeof(PageText);
    for (const PageText& t : p.texts) bytes += t.node.capacity() + t.text.capacity();
  }
  return bytes;
}

}  // namespace search
