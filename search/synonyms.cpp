/*
 * Turns the table of raw word groups into the folded groups that queries use. On the first call
 * synonym_groups walks the table row by row, passes each member through fold_phrase, and keeps the
 * result in a function-local static that later calls return by reference. Groups and members keep
 * the table's order and nothing is merged, so a word in two rows stays in two groups.
 */
#include "search/synonyms.hpp"

#include <string_view>

#include "search/fold.hpp"

namespace search {
namespace {

// Rows are brace lists filled in field order, flag first. The members are views of string
// literals, which last as long as the program; a view of a temporary string would dangle once the
// table was built.
struct Row {
  bool same_word;
  std::vector<std::string_view> members;
};

// Names for the two values of same_word: {stand_ins, {"jab", "vaccine"}} becomes a group with
// same_word false.
constexpr bool forms = true, stand_ins = false;

// A member of more than one word is a phrase: it stands for its group only where a query has its
// words in order. A word may be in a group of its forms and in one of its stand-ins.
const std::vector<Row> table = {
    // Spellings, UK and US words, and forms of one word.
    {forms, {"labour", "labor"}},
    {forms, {"anaemia", "anemia"}},
    {forms, {"haemorrhage", "hemorrhage"}},
    {forms, {"diarrhoea", "diarrhea"}},
    {forms, {"fetus", "foetus"}},
    {forms, {"paediatric", "pediatric"}},
    {forms, {"oestrogen", "estrogen"}},
    {forms, {"caesarean", "cesarean", "c section", "csection"}},
    {forms, {"nappy", "diaper"}},
    {forms, {"dummy", "pacifier"}},
    {forms, {"mum", "mom"}},
    {forms, {"itch", "itching", "itchy", "itchiness"}},
    {forms, {"bleed", "bleeding"}},
    {forms, {"breathe", "breathing", "breath"}},
    {forms, {"break", "broke", "broken", "breaking"}},
    {forms, {"cant", "cannot", "can not"}},
    {forms, {"kick", "kicking"}},
    {forms, {"move", "moving", "movement"}},
    {forms, {"vaccine", "vaccination", "vaccinated", "immunisation", "immunization"}},
    {forms, {"eat", "eating", "ate"}},
    {forms, {"sick", "sickness"}},
    {forms, {"vomit", "vomiting"}},
    {forms, {"wee", "weeing"}},
    {forms, {"pee", "peeing"}},
    {forms, {"urine", "urinating"}},
    {forms, {"tired", "tiredness"}},
    {forms, {"exhausted", "exhaustion"}},
    {forms, {"breastfeeding", "breast feeding", "breastfeed", "breastfed"}},
    {forms, {"contraception", "contraceptive"}},
    {forms, {"menstrual", "menstruation"}},
    {forms, {"depression", "depressed"}},
    {forms, {"smoking", "smoke", "smoker"}},
    {forms, {"exercise", "exercising"}},
    {forms, {"pregnant", "pregnancy"}},
    {forms, {"newborn", "new born"}},
    // Everyday words for the guide's.
    {stand_ins, {"morning sickness", "nausea", "sickness", "sick"}},
    {stand_ins, {"sick", "vomiting", "throwing up"}},
    {stand_ins, {"jab", "vaccine"}},
    {stand_ins, {"bump", "tummy", "belly", "abdomen", "stomach"}},
    {stand_ins, {"wee", "pee", "urine"}},
    {stand_ins, {"waters", "waters breaking", "membranes", "amniotic fluid"}},
    {stand_ins, {"kick", "movement"}},
    {stand_ins, {"scan", "ultrasound", "sonogram"}},
    {stand_ins, {"tired", "fatigue", "exhausted"}},
    {stand_ins, {"heartburn", "indigestion", "reflux"}},
    {stand_ins, {"bleeding", "blood", "spotting"}},
    {stand_ins, {"breathe", "breathless", "breathlessness"}},
    {stand_ins, {"fever", "temperature", "high temperature"}},
    {stand_ins, {"paracetamol", "calpol"}},
    {stand_ins, {"ibuprofen", "nurofen"}},
    {stand_ins, {"contraception", "birth control"}},
    {stand_ins, {"period", "menstrual"}},
    {stand_ins, {"breastfeeding", "nursing"}},
    {stand_ins, {"low mood", "depression", "baby blues"}},
    {stand_ins, {"cot death", "sids", "sudden infant death", "safe sleep", "cot"}},
    {stand_ins, {"gp", "doctor"}},
    {stand_ins, {"appointment", "calendar"}},
    {stand_ins, {"number", "phone number", "keypad"}},
    {stand_ins, {"due date", "due"}},
    {stand_ins, {"exercise", "workout", "sport"}},
    {stand_ins, {"pregnant", "expecting"}},
    {stand_ins, {"newborn", "new baby"}},
    {stand_ins, {"mum", "mother"}},
    {stand_ins, {"alcohol", "wine", "beer"}},
    {stand_ins, {"eat", "food", "diet"}},
    {stand_ins, {"smoking", "cigarette", "vaping"}},
};

// Builds the form that SynonymGroup promises: two kept tokens get one space between them, a single
// one gets none, and a phrase with no kept token gives an empty string.
std::string fold_phrase(std::string_view phrase) {
  std::string out;
  for (const Token& t : tokenize(phrase)) {
    // Skipped before the separator is added, so that a token left out never leaves a double or
    // trailing space.
    if (t.joined) continue;
    if (!out.empty()) out += ' ';
    out += t.word;
  }
  return out;
}

}  // namespace

const std::vector<SynonymGroup>& synonym_groups() {
  // Built once, even when threads make the first call together. It reads `table`, which is itself
  // filled at start-up, so a static initialiser in another source file must not call this
  // function.
  static const std::vector<SynonymGroup> groups = [] {
    std::vector<SynonymGroup> out;
    for (const Row& row : table) {
      SynonymGroup g;
      g.same_word = row.same_word;
      for (std::string_view member : row.members) g.members.push_back(fold_phrase(member));
      out.push_back(std::move(g));
    }
    return out;
  }();
  return groups;
}

}  // namespace search
