#include "search/index.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "search/distance.hpp"
#include "search/fold.hpp"
#include "search/query_words.hpp"
#include "search/snippet.hpp"
#include "search/synonyms.hpp"

namespace search {
namespace {

// How well a word of a page stands for a concept of the query, and what that match weighs.
enum Quality : std::uint8_t { unmatched = 0, synonym = 1, longer_word = 2, itself = 3 };
constexpr double quality_weight[] = {0, 0.6, 0.75, 1};
// The word typed, a form of it, or a longer word that the unfinished one begins.
bool typed_itself(std::uint8_t quality) { return quality >= longer_word; }

// Each concept takes one bit of the 32-bit masks in Query, so this can't go above 32. Query words
// left over once it is reached are ignored.
constexpr std::size_t max_concepts = 16;

// A match in a title says most of what a page is about, one in a heading more than the body.
constexpr double title_weight = 3, heading_weight = 2;
// How soon more matches stop adding (BM25's k1), and how much a page's length tells against
// them (its b): a little, as a topic's page is long because it covers its topic.
constexpr double saturation = 1.2, length_bias = 0.25;

// A help line's snippet keeps where it sends the reader: help lines are short, so the whole line.
constexpr std::size_t help_snippet_bytes = 2 * snippet_bytes;

bool begins_with(std::string_view word, std::string_view prefix) {
  return word.size() >= prefix.size() && word.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> split_words(const std::string& member) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at <= member.size();) {
    std::size_t space = std::min(member.find(' ', at), member.size());
    words.push_back(member.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

bool has(const SynonymGroup& g, const std::string& member) {
  return std::find(g.members.begin(), g.members.end(), member) != g.members.end();
}

}  // namespace

void Index::Concept::add(std::vector<std::string> words, std::uint8_t quality) {
  for (Term& t : terms) {
    if (t.words != words) continue;
    t.quality = std::max(t.quality, quality);
    return;
  }
  terms.push_back({std::move(words), quality, {}});
}

Index::Index(std::vector<Page> pages) : pages_(std::move(pages)) {
  // Words by first sight, and each occurrence by word; sorted into place after.
  std::unordered_map<std::string, std::uint32_t> first_seen;
  std::vector<Word> seen_words;
  std::vector<std::pair<std::uint32_t, Posting>> occurrences;
  auto add_text = [&](std::size_t page, bool title, const PageText& from) {
    auto text_index = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(
        {static_cast<std::uint32_t>(page), title, from.heading, from.help, from.node, from.text});
    for (Token& t : tokenize(from.text)) {
      auto [it, added] =
          first_seen.try_emplace(t.word, static_cast<std::uint32_t>(seen_words.size()));
      if (added) seen_words.push_back({std::move(t.word), std::move(t.surface), {}, 0, 0});
      ++seen_words[it->second].count;
      occurrences.push_back({it->second, {text_index, t.position}});
      if (!t.joined) ++page_words_.back();
    }
  };
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    page_first_text_.push_back(static_cast<std::uint32_t>(texts_.size()));
    page_words_.push_back(0);
    add_text(p, true, {pages_[p].id, pages_[p].title, false, false});
    for (const PageText& t : pages_[p].texts) add_text(p, false, t);
  }
  page_first_text_.push_back(static_cast<std::uint32_t>(texts_.size()));
  double all_words = 0;
  for (std::uint32_t n : page_words_) all_words += n;
  if (!page_words_.empty()) mean_page_words_ = std::max(1.0, all_words / page_words_.size());

  std::vector<std::uint32_t> order(seen_words.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return seen_words[a].word < seen_words[b].word;
  });
  // Each word's postings in sorted word order; within a word, in text and position order.
  std::vector<std::uint32_t> start(seen_words.size());
  std::uint32_t next = 0;
  words_.reserve(order.size());
  for (std::uint32_t id : order) {
    Word& w = seen_words[id];
    w.first = next;
    w.sound = sound_key(w.word);
    start[id] = next;
    next += w.count;
    words_.push_back(std::move(w));
  }
  postings_.resize(occurrences.size());
  for (const auto& [id, posting] : occurrences) postings_[start[id]++] = posting;
  word_ids_.reserve(words_.size());
  for (std::uint32_t i = 0; i < words_.size(); ++i) word_ids_.emplace(words_[i].word, i);
}

// Expects a word already folded and singular, and gives null for an unknown one. Callers subtract
// words_.data() from the result to get the word's index.
const Index::Word* Index::word(std::string_view folded) const {
  auto it = word_ids_.find(folded);
  return it == word_ids_.end() ? nullptr : &words_[it->second];
}

// The word itself and its forms count as typed; the stand-ins of any of them, and their forms,
// count less.
Index::Concept Index::concept_of_word(std::string word, std::string surface,
                                      bool unfinished) const {
  const std::vector<SynonymGroup>& groups = synonym_groups();
  auto forms_of = [&](const std::string& member) {
    std::vector<std::string> forms = {member};
    for (const SynonymGroup& g : groups) {
      if (!g.same_word || !has(g, member)) continue;
      for (const std::string& form : g.members) {
        if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
      }
    }
    return forms;
  };
  Concept c;
  c.single = true;
  c.add({word}, itself);
  if (unfinished) c.terms.front().prefix = std::move(surface);
  const std::vector<std::string> forms = forms_of(word);
  for (const std::string& form : forms) c.add(split_words(form), itself);
  for (const SynonymGroup& g : groups) {
    if (g.same_word || std::none_of(forms.begin(), forms.end(),
                                    [&](const std::string& form) { return has(g, form); })) {
      continue;
    }
    for (const std::string& member : g.members) {
      for (const std::string& form : forms_of(member)) c.add(split_words(form), synonym);
    }
  }
  c.typed = std::move(word);
  return c;
}

std::vector<Index::Concept> Index::concepts(std::string_view query) const {
  std::vector<Token> all = tokenize(query);
  std::vector<Token> tokens;
  for (Token& t : all) {
    if (!t.joined) tokens.push_back(std::move(t));
  }
  bool unfinished = !query.empty() && !tokens.empty() && tokens.back().end == query.size();
  bool only_stop_words = std::all_of(tokens.begin(), tokens.end(),
                                     [](const Token& t) { return is_stop_word(t.surface); });
  const std::vector<SynonymGroup>& groups = synonym_groups();

  std::vector<Concept> out;
  for (std::size_t i = 0; i < tokens.size() && out.size() < max_concepts;) {
    // The longest phrase of the synonym table that starts here.
    std::string phrase;
    std::size_t phrase_words = 1;
    for (const SynonymGroup& g : groups) {
      for (const std::string& member : g.members) {
        std::size_t n = static_cast<std::size_t>(std::count(member.begin(), member.end(), ' ')) + 1;
        if (n <= phrase_words || i + n > tokens.size()) continue;
        std::string joined = tokens[i].word;
        for (std::size_t k = 1; k < n; ++k) joined += " " + tokens[i + k].word;
        if (joined == member) {
          phrase = member;
          phrase_words = n;
        }
      }
    }
    if (!phrase.empty()) {
      Concept c;
      c.typed = phrase;
      c.begin = tokens[i].begin;
      c.end = tokens[i + phrase_words - 1].end;
      c.add(split_words(phrase), itself);
      for (const SynonymGroup& g : groups) {
        if (!has(g, phrase)) continue;
        for (const std::string& member : g.members) {
          c.add(split_words(member), g.same_word ? itself : synonym);
        }
      }
      out.push_back(std::move(c));
      i += phrase_words;
      continue;
    }
    Token& t = tokens[i++];
    if (is_stop_word(t.surface) && !only_stop_words) continue;
    Concept c =
        concept_of_word(std::move(t.word), std::move(t.surface), unfinished && i == tokens.size());
    c.begin = t.begin;
    c.end = t.end;
    out.push_back(std::move(c));
  }
  return out;
}

// The matches of one query: each occurrence of a concept, and what it comes to page by page.
class Index::Query {
 public:
  Query(const Index& index, std::size_t concepts)
      : index_(index), concepts_(concepts), marked_(index.words_.size(), false) {}

  // Records where `term` occurs for concept `c`; whether it does anywhere.
  bool match(std::size_t c, const Term& term) {
    if (term.words.size() > 1) return phrase(c, term);
    bool any = false;
    if (auto exact = index_.word_ids_.find(term.words.front()); exact != index_.word_ids_.end()) {
      any = word(c, exact->second, term.quality);
    }
    if (term.prefix.empty()) return any;
    const auto& words = index_.words_;
    auto from = std::lower_bound(words.begin(), words.end(), term.prefix,
                                 [](const Word& w, const std::string& p) { return w.word < p; });
    for (auto it = from; it != words.end() && begins_with(it->word, term.prefix); ++it) {
      if (it->word == term.words.front()) continue;
      any = word(c, static_cast<std::uint32_t>(it - words.begin()), longer_word) || any;
    }
    return any;
  }

  struct Scored {
    std::size_t page = 0;
    // The concepts held, by rarity; the same weighed by how well each matched; for a page whose
    // title holds them all, how well the title's matched.
    double held = 0, matched = 0, named = 0;
    bool help = false, headed = false;
    int near = 0;
    double often = 0;
    // The text the snippet comes from, and whether it is a help line.
    std::uint32_t text = 0;
    bool help_text = false;
  };
  // Every page that holds a concept, scored.
  std::vector<Scored> score() {
    const std::size_t pages = index_.pages_.size();
    std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
      return a.text != b.text ? a.text < b.text : a.first < b.first;
    });
    std::vector<std::uint8_t> best(pages * concepts_, unmatched), in_title(best);
    std::vector<double> often(pages * concepts_, 0);
    // Each text that holds a concept: its best quality of each, and how close they stand.
    struct TextMatch {
      std::uint32_t text;
      std::size_t qualities;  // into text_qualities
      int near;
      // Where its first match is: a text that starts with what was sought is about it.
      std::uint32_t first;
    };
    std::vector<TextMatch> matched;
    std::vector<std::uint8_t> text_qualities;
    for (std::size_t h = 0; h < hits_.size();) {
      const std::uint32_t t = hits_[h].text;
      const TextEntry& text = index_.texts_[t];
      std::size_t end = h;
      while (end < hits_.size() && hits_[end].text == t) ++end;
      matched.push_back({t, text_qualities.size(), closeness(h, end), hits_[h].first});
      text_qualities.resize(text_qualities.size() + concepts_, unmatched);
      std::uint8_t* q = &text_qualities[matched.back().qualities];
      const double field = text.title ? title_weight : text.heading ? heading_weight : 1;
      for (; h < end; ++h) {
        const Hit& hit = hits_[h];
        const std::size_t at = text.page * concepts_ + hit.concept_index;
        q[hit.concept_index] = std::max(q[hit.concept_index], hit.quality);
        best[at] = std::max(best[at], hit.quality);
        if (text.title) in_title[at] = std::max(in_title[at], hit.quality);
        often[at] += field * quality_weight[hit.quality];
      }
    }

    // Rare concepts weigh more: BM25's inverse document frequency over the pages.
    std::vector<double> rarity(concepts_, 0);
    for (std::size_t c = 0; c < concepts_; ++c) {
      double holding = 0;
      for (std::size_t p = 0; p < pages; ++p) holding += best[p * concepts_ + c] != unmatched;
      rarity[c] = std::log(1 + (pages - holding + 0.5) / (holding + 0.5));
    }
    // What each concept met in `q` weighs: by its rarity alone, or also by how well it matched.
    auto weigh = [&](const std::uint8_t* q, bool by_quality) {
      double sum = 0;
      for (std::size_t c = 0; c < concepts_; ++c) {
        if (q[c] != unmatched) sum += rarity[c] * (by_quality ? quality_weight[q[c]] : 1);
      }
      return sum;
    };
    // Whether `q` holds every concept that the page holds, each to `enough`.
    auto holds_all = [&](const std::uint8_t* page, auto&& enough) {
      for (std::size_t c = 0; c < concepts_; ++c) {
        if (page[c] != unmatched && !enough(c)) return false;
      }
      return true;
    };

    std::vector<Scored> out;
    std::size_t m = 0;
    for (std::size_t p = 0; p < pages; ++p) {
      const std::uint8_t* page = &best[p * concepts_];
      const std::uint8_t* title = &in_title[p * concepts_];
      Scored s;
      s.page = p;
      s.held = weigh(page, false);
      s.matched = weigh(page, true);
      s.text = index_.page_first_text_[p];
      // The body's first text stands for a page that only its title matched.
      if (s.text + 1 < index_.page_first_text_[p + 1]) ++s.text;
      double best_text = 0;
      bool best_help = false;
      int best_near = -1;
      std::int64_t best_start = 0;
      for (; m < matched.size() && index_.texts_[matched[m].text].page == p; ++m) {
        const TextEntry& text = index_.texts_[matched[m].text];
        const std::uint8_t* q = &text_qualities[matched[m].qualities];
        const bool help_line =
            text.help && holds_all(page, [&](std::size_t c) { return typed_itself(q[c]); });
        s.help = s.help || help_line;
        // A section about what was sought: its heading, with the page's title, holds all.
        s.headed = s.headed || (text.heading && holds_all(page, [&](std::size_t c) {
                                  return q[c] != unmatched || title[c] != unmatched;
                                }));
        s.near = std::max(s.near, matched[m].near);
        if (text.title) continue;
        const double text_weight = weigh(q, true);
        const std::int64_t start = -std::int64_t{matched[m].first};
        if (std::tie(text_weight, help_line, matched[m].near, start) >
            std::tie(best_text, best_help, best_near, best_start)) {
          best_text = text_weight;
          best_help = help_line;
          best_near = matched[m].near;
          best_start = start;
          s.text = matched[m].text;
          s.help_text = help_line;
        }
      }
      if (s.held == 0) continue;
      if (holds_all(page, [&](std::size_t c) { return title[c] != unmatched; })) {
        s.named = weigh(title, true);
      }
      const double length = index_.page_words_[p] / index_.mean_page_words_;
      for (std::size_t c = 0; c < concepts_; ++c) {
        const double f = often[p * concepts_ + c];
        s.often += rarity[c] * f * (saturation + 1) /
                   (f + saturation * (1 - length_bias + length_bias * length));
      }
      out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(), [](const Scored& a, const Scored& b) {
      return std::tie(a.held, a.named, a.help, a.headed, a.matched, a.near, a.often) >
             std::tie(b.held, b.named, b.help, b.headed, b.matched, b.near, b.often);
    });
    return out;
  }

  const std::vector<bool>& marked() const { return marked_; }

 private:
  struct Hit {
    std::uint32_t text;
    // The positions of the first and last word matched.
    std::uint32_t first, last;
    std::uint8_t concept_index;
    std::uint8_t quality;
  };

  bool word(std::size_t c, std::uint32_t w, std::uint8_t quality) {
    const Word& entry = index_.words_[w];
    for (std::uint32_t k = 0; k < entry.count; ++k) {
      const Posting& p = index_.postings_[entry.first + k];
      hits_.push_back({p.text, p.position, p.position, static_cast<std::uint8_t>(c), quality});
    }
    marked_[w] = marked_[w] || entry.count > 0;
    return entry.count > 0;
  }
  // The places where the words of `term` follow one another in a text.
  bool phrase(std::size_t c, const Term& term) {
    std::vector<const Word*> words;
    for (const std::string& w : term.words) {
      const Word* entry = index_.word(w);
      if (!entry) return false;
      words.push_back(entry);
    }
    bool any = false;
    const Word& first = *words.front();
    const auto last = static_cast<std::uint32_t>(words.size() - 1);
    for (std::uint32_t k = 0; k < first.count; ++k) {
      Posting start = index_.postings_[first.first + k];
      bool follows = true;
      for (std::size_t n = 1; n < words.size() && follows; ++n) {
        Posting want{start.text, static_cast<std::uint32_t>(start.position + n)};
        const Posting* begin = index_.postings_.data() + words[n]->first;
        const Posting* end = begin + words[n]->count;
        follows = std::binary_search(begin, end, want, before);
      }
      if (!follows) continue;
      any = true;
      hits_.push_back({start.text, start.position, start.position + last,
                       static_cast<std::uint8_t>(c), term.quality});
    }
    if (any) {
      for (const Word* w : words) {
        marked_[static_cast<std::size_t>(w - index_.words_.data())] = true;
      }
    }
    return any;
  }
  static bool before(const Posting& a, const Posting& b) {
    return a.text != b.text ? a.text < b.text : a.position < b.position;
  }

  // How close the query's concepts stand in one text, the hits [from, to) in position order: for
  // each concept and the next one typed, 2 where they follow each other in that order, 1 where
  // a few words apart.
  int closeness(std::size_t from, std::size_t to) const {
    constexpr std::int64_t few_words = 4;
    auto gap = [](const Hit& before, const Hit& after) {
      return std::int64_t{after.first} - std::int64_t{before.last};
    };
    int sum = 0;
    for (std::size_t c = 0; c + 1 < concepts_; ++c) {
      int pair = 0;
      std::optional<Hit> last_first, last_second;
      for (std::size_t h = from; h < to && pair < 2; ++h) {
        const Hit& hit = hits_[h];
        if (hit.concept_index == c) {
          if (last_second && gap(*last_second, hit) <= few_words) pair = std::max(pair, 1);
          last_first = hit;
        } else if (hit.concept_index == c + 1 && last_first) {
          if (gap(*last_first, hit) == 1) pair = 2;
          if (gap(*last_first, hit) <= few_words) pair = std::max(pair, 1);
        }
        if (hit.concept_index == c + 1) last_second = hit;
      }
      sum += pair;
    }
    return sum;
  }

  const Index& index_;
  std::size_t concepts_;
  std::vector<Hit> hits_;
  std::vector<bool> marked_;
};

Found Index::find(std::string_view query, Spelling spelling) const {
  std::vector<Concept> cs = concepts(query);
  if (cs.empty() || pages_.empty()) return {};
  Query q(*this, cs.size());
  struct Replaced {
    std::uint32_t begin, end;
    std::string surface;
  };
  std::vector<Replaced> replaced;
  for (std::size_t c = 0; c < cs.size(); ++c) {
    bool any = false;
    for (const Term& t : cs[c].terms) any = q.match(c, t) || any;
    if (any || spelling == Spelling::as_typed || !cs[c].single) continue;
    std::optional<Correction> fixed = correction(cs[c].typed);
    if (!fixed) continue;
    Concept corrected = concept_of_word(fixed->folded, fixed->surface, false);
    for (const Term& t : corrected.terms) any = q.match(c, t) || any;
    if (any) replaced.push_back({cs[c].begin, cs[c].end, fixed->surface});
  }

  Found found;
  for (const Query::Scored& s : q.score()) {
    const bool help = s.help_text;
    found.results.push_back(
        {s.page, std::string(texts_[s.text].node), snippet(s.text, q.marked()), help});
  }
  if (!replaced.empty()) {
    std::string words;
    std::size_t at = 0;
    for (const Replaced& r : replaced) {
      words.append(query.substr(at, r.begin - at));
      words += r.surface;
      at = r.end;
    }
    words.append(query.substr(at));
    found.corrected = single_spaced(words);
  }
  return found;
}

Snippet Index::snippet(std::uint32_t text_index, const std::vector<bool>& marked_words) const {
  const TextEntry& text = texts_[text_index];
  return make_snippet(
      text.text,
      [&](const Token& t) {
        const Word* w = word(t.word);
        return w && marked_words[static_cast<std::size_t>(w - words_.data())];
      },
      text.help ? help_snippet_bytes : snippet_bytes);
}

std::size_t Index::memory_bytes() const {
  std::size_t bytes = sizeof(*this) + texts_.capacity() * sizeof(TextEntry) +
                      page_first_text_.capacity() * sizeof(std::uint32_t) +
                      page_words_.capacity() * sizeof(std::uint32_t) +
                      postings_.capacity() * sizeof(Posting) + words_.capacity() * sizeof(Word);
  for (const Word& w : words_)
    bytes += w.word.capacity() + w.surface.capacity() + w.sound.capacity();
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
