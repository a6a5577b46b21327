/*
 * Holds the synonym table as it is written by hand and hands it out in folded form.
 * synonym_groups() sends each member through fold_phrase(), which uses the same tokenizer as the
 * snippets, and keeps the result for the rest of the program. Groups and members keep the table's
 * order.
 */
#include "search/synonyms.hpp"

#include <string_view>

#include "search/fold.hpp"

namespace search {
namespace {

// A member of more than one word is a phrase: it stands for its group only where a query has its
// words in order.
const std::vector<std::vector<std::string_view>> table = {
    {"morning sickness", "nausea", "sickness", "sick", "vomiting", "vomit", "throwing up"},
    {"jab", "vaccine", "vaccination", "vaccinated", "immunisation", "immunization", "injection"},
    {"bump", "tummy", "belly", "abdomen", "stomach"},
    {"wee", "pee", "urine", "weeing", "peeing", "urinating"},
    {"waters", "waters breaking", "membranes", "amniotic fluid"},
    {"kick", "kicking", "movement", "moving"},
    {"scan", "ultrasound", "sonogram"},
    {"caesarean", "cesarean", "c section", "csection"},
    {"labour", "labor"},
    {"anaemia", "anemia"},
    {"haemorrhage", "hemorrhage"},
    {"diarrhoea", "diarrhea"},
    {"fetus", "foetus"},
    {"paediatric", "pediatric"},
    {"oestrogen", "estrogen"},
    {"nappy", "diaper"},
    {"dummy", "pacifier"},
    {"tired", "tiredness", "fatigue", "exhausted", "exhaustion"},
    {"heartburn", "indigestion", "reflux"},
    {"bleeding", "blood", "spotting"},
    {"contraception", "birth control", "contraceptive"},
    {"period", "menstrual", "menstruation"},
    {"breastfeeding", "breast feeding", "nursing"},
    {"low mood", "depression", "depressed", "baby blues"},
    {"cot death", "sids", "sudden infant death", "safe sleep", "cot"},
    {"gp", "doctor"},
    {"due date", "due"},
    {"exercise", "workout", "sport"},
    {"pregnant", "pregnancy", "expecting"},
    {"newborn", "new born", "new baby"},
    {"mum", "mom", "mother"},
    {"alcohol", "wine", "beer"},
    {"eat", "eating", "food", "diet"},
    {"itch", "itching", "itchy"},
    {"smoking", "cigarette", "vaping"},
};

// Joined tokens are skipped, as the words they are made of come as tokens too and would be
// repeated. "birth control" gives its two folded words with one space between, whatever the
// spacing in the table.
std::string fold_phrase(std::string_view phrase) {
  std::string out;
  for (const Token& t : tokenize(phrase)) {
    if (t.joined) continue;
    if (!out.empty()) out += ' ';
    out += t.word;
  }
  return out;
}

}  // namespace

const std::vector<SynonymGroup>& synonym_groups() {
  // Built on the first call and shared by later ones, so the reference stays valid. The table is
  // itself filled at program start, so this must not be called from another file's static
  // initialiser.
  static const std::vector<SynonymGroup> groups = [] {
    std::vector<SynonymGroup> out;
    for (const auto& row : table) {
      SynonymGroup g;
      // Members that fold to the same word are all kept, so a group may list one twice.
      for (std::string_view member : row) g.members.push_back(fold_phrase(member));
      out.push_back(std::move(g));
    }
    return out;
  }();
  return groups;
}

}  // namespace search
