// The guide's danger signs and safety rules, one row each: the page that must give it, the words
// that must be there and the number to call, all in one text, so that a sign never loses its
// number and a later edit cannot silently drop one. Run against the bundled guide's scene.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/guide_texts.hpp"

namespace {

using guide_texts::Text;

// A row is met only by one single text of its page that holds all of `words` and `call`. The order
// in which they stand in the text does not matter, but two texts that share them out between them
// do not count.
struct SafetyFact {
  // The id of a node in the scene, handed to `guide_texts::texts_in`. An id that yields no texts
  // fails the row instead of passing it unseen.
  std::string page;
  // Exact, case-sensitive pieces of the text. Write them with plain spaces: the page's text has
  // its no-break spaces replaced before the search, but these strings do not.
  std::vector<std::string> words;
  std::string call;  // empty: a rule with no number to call
};

// These four are searched for in the guide's text, so each must be spelled as the guide prints it.
// A row may also give its own string, as the button battery row does with "A&E".
const char* const ambulance = "999";
// The whole name is needed: a line that only says "call 111" does not meet a row that asks for
// this.
const char* const nhs_111 = "NHS 111";
// In lower case, as it stands inside a sentence, so "call your maternity unit" and "call the
// maternity unit" both hold it.
const char* const maternity_unit = "maternity unit";
const char* const midwife = "midwife";

// Each row is looked up by itself, so several rows of a page may be met by the same text or by
// different ones. A sign that must stand on two pages needs a row for each: "Green vomit" is
// listed for both `newborn_panel` and `child_health_panel`, and losing it from one fails even
// while the other keeps it.
const std::vector<SafetyFact> topic_facts = {
    {"newborn_panel", {"Under 3 months", "38 °C or more"}, ambulance},
    {"newborn_panel", {"Under 3 months", "under 36 °C"}, ambulance},
    {"newborn_panel", {"Green vomit"}, ambulance},
    {"newborn_panel", {"does not fade", "glass"}, ambulance},
    {"newborn_panel", {"Jaundice in the first 24 hours"}, midwife},
    {"newborn_panel", {"same room", "at least the first 6 months"}, ""},
    {"newborn_panel", {"Never sleep with your baby on a sofa"}, ""},
    {"newborn_panel",
     {"Never share a bed", "smokes", "alcohol", "drowsy", "premature", "small"},
     ""},
    {"newborn_panel", {"Never shake a baby"}, ""},
    {"newborn_panel", {"at least 70 °C"}, ""},
    {"newborn_panel", {"10 conditions"}, ""},
    {"newborn_panel", {"Sudden heavy bleeding"}, ambulance},
    {"newborn_panel", {"Thoughts of harming yourself or your baby"}, ambulance},
    {"newborn_panel", {"one leg"}, nhs_111},
    {"newborn_panel", {"38 °C or more", "feeling very unwell"}, nhs_111},
    {"newborn_panel", {"weak, high-pitched or non-stop cry"}, ambulance},
    {"newborn_panel", {"mottled", "unusually cold"}, ambulance},
    {"newborn_panel", {"Breathing fast", "grunting", "pauses"}, ambulance},
    {"newborn_panel", {"speech is slurred", "blotchy", "12 to 18 hours", "sepsis"}, ambulance},
    {"newborn_panel",
     {"psychosis", "same day", "urgent GP", "A&E", "NHS 111", "anyone may be harmed"},
     ambulance},
    {"newborn_panel", {"pre-eclampsia", "vomiting", "6 weeks after the birth"}, nhs_111},
    {"newborn_panel", {"end of a feed", "within 2 hours"}, ""},
    {"newborn_panel", {"American Academy of Pediatrics", "advises against", "separate"}, ""},
    {"newborn_panel", {"Colic", "weak, high-pitched"}, ambulance},

    {"child_health_panel", {"Under 3 months", "38 °C or more", "under 36 °C"}, ambulance},
    {"child_health_panel", {"Paracetamol", "from 2 months", "after 37 weeks", "over 4 kg"}, ""},
    {"child_health_panel", {"Ibuprofen", "from 3 months", "over 5 kg"}, ""},
    {"child_health_panel", {"dose on the pack"}, ""},
    {"child_health_panel", {"American Academy of Pediatrics", "CDC", "child's own doctor"}, ""},
    {"child_health_panel", {"does not fade", "glass"}, ambulance},
    {"child_health_panel", {"first fit", "more than 5 minutes"}, ambulance},
    {"child_health_panel", {"cannot cough, cry or breathe"}, ambulance},
    {"child_health_panel", {"Green vomit"}, ambulance},
    {"child_health_panel", {"button battery"}, "A&E"},
    {"child_health_panel", {"Swallowed medicine"}, nhs_111},
    {"child_health_panel", {"No wet nappy for 8 hours"}, nhs_111},
    {"child_health_panel", {"stops responding", "firm, flat surface", "CPR"}, ambulance},
    {"child_health_panel",
     {"MenB", "3 doses", "2.5 ml", "even for a baby under the usual age and weight"},
     ""},
    {"child_health_panel", {"brown or black skin", "palms", "soles", "eyelids"}, ""},
    {"child_health_panel", {"Vomiting", "confused", "A fit"}, ""},
    {"child_health_panel", {"Blood in the vomit or poo", "swollen tummy", "dehydration"}, nhs_111},
    {"child_health_panel", {"Green vomit", "floppy or hard to wake"}, ambulance},
    {"child_health_panel", {"Diarrhoea", "more than 7 days"}, nhs_111},
    {"child_health_panel", {"RSV antibody", "Under 8 months", "RSV vaccine in pregnancy"}, ""},
    {"cpr_page", {"firm, flat surface", "on speaker"}, ambulance},
    {"cpr_page", {"unconscious", "not breathing normally"}, ""},
    {"cpr_page", {"2 fingers", "about 4 cm", "15 presses, 2 breaths"}, ""},
    {"cpr_page", {"heel of one hand", "about 5 cm", "15 presses, 2 breaths"}, ""},
    {"baby_development_panel", {"around 6 months"}, ""},
    {"baby_development_panel", {"honey", "12 months"}, ""},
    {"baby_development_panel", {"tongue or throat", "breathing"}, ambulance},

    {"signs_symptoms_panel", {"Sudden, severe tummy pain"}, ambulance},
    {"signs_symptoms_panel", {"one side of your tummy"}, nhs_111},
    {"signs_symptoms_panel", {"tip of your shoulder"}, nhs_111},
    {"signs_symptoms_panel", {"Chest pain", "sudden breathlessness"}, ambulance},
    {"signs_symptoms_panel", {"one leg"}, maternity_unit},
    {"signs_symptoms_panel", {"moving less"}, maternity_unit},
    {"signs_symptoms_panel", {"pre-eclampsia", "severe headache", "now"}, maternity_unit},
    {"signs_symptoms_panel", {"Itching", "palms and soles", "within 24 hours"}, maternity_unit},
    {"signs_symptoms_panel", {"No movements felt by 24 weeks"}, midwife},
    {"signs_symptoms_panel", {"38 °C or more"}, maternity_unit},
    {"signs_symptoms_panel", {"waters breaking before 37 weeks"}, maternity_unit},
    {"signs_symptoms_panel", {"no wee for 8 hours"}, nhs_111},
    {"signs_symptoms_panel", {"pre-eclampsia", "vomiting", "now"}, maternity_unit},

    {"antenatal_care_panel",
     {"Whooping cough", "from 16 weeks", "ideally by 32 weeks", "later"},
     ""},
    {"antenatal_care_panel", {"COVID-19", "if you are eligible"}, ""},
    {"antenatal_care_panel", {"Rhesus negative means", "Anti-D", "72 hours"}, maternity_unit},
    {"antenatal_care_panel", {"moving less"}, maternity_unit},
    {"antenatal_care_panel", {"pre-eclampsia", "now"}, maternity_unit},
    {"antenatal_care_panel", {"pre-eclampsia", "vomiting", "now"}, maternity_unit},
    {"antenatal_care_panel", {"CVS", "placenta", "amniocentesis", "fluid around the baby"}, ""},
    {"antenatal_care_panel", {"twins who share a placenta", "every 2 weeks from 16 weeks"}, ""},
    {"antenatal_care_panel", {"Contractions or tightenings before 37 weeks"}, maternity_unit},
    {"diet_third_trimester_panel", {"pre-eclampsia", "vomiting", "now"}, maternity_unit},

    {"baby_checks_page", {"Under 3 months", "38 °C or more", "under 36 °C"}, ambulance},
    {"baby_checks_page", {"38 °C or more", "shivering", "feeling very unwell"}, nhs_111},
    {"baby_checks_page", {"slurred", "blotchy", "12 to 18 hours", "sepsis"}, ambulance},
    {"baby_checks_page", {"Floppy", "hard to wake", "fit"}, ambulance},
    {"pregnancy_loss_page", {"Heavy bleeding"}, ambulance},
    {"pregnancy_loss_page", {"Sudden, severe tummy pain"}, ambulance},
    {"pregnancy_loss_page", {"Before 13 weeks", "bleeding"}, nhs_111},
    {"pregnancy_loss_page", {"From 13 weeks", "bleeding"}, maternity_unit},
    {"pregnancy_loss_page", {"38 °C or more", "smells"}, nhs_111},
    {"pregnancy_loss_page", {"not caused by anything you did"}, ""},
    {"pregnancy_loss_page", {"Miscarriage Association", "Sands"}, ""},
    {"medicines_page", {"Paracetamol", "first choice"}, ""},
    {"medicines_page", {"Ibuprofen", "20 weeks", "unless a doctor"}, ""},
    {"medicines_page", {"Do not stop", "without advice"}, ""},
    {"medicines_page", {"valproate", "keep taking it", "urgently"}, ""},
    {"medicines_page", {"ask a pharmacist"}, ""},
    {"medicines_page", {"pre-eclampsia", "vomiting", "now"}, maternity_unit},
    {"medicines_page", {"tongue or throat"}, ambulance},
    {"travel_page", {"28 weeks", "letter", "37 weeks", "32 weeks"}, ""},
    {"travel_page", {"insurance", "pregnancy", "baby"}, ""},
    {"travel_page", {"more than 4 hours", "compression stockings"}, ""},
    {"travel_page", {"Chest pain", "sudden breathlessness"}, ambulance},
    {"travel_page", {"one calf or thigh"}, maternity_unit},
    {"travel_page", {"Zika"}, ""},
    {"childbirth_panel", {"bag packed", "before your due date"}, ""},
    {"childbirth_panel", {"rear-facing baby car seat"}, ""},

    {"childbirth_panel", {"Heavy bleeding"}, ambulance},
    {"childbirth_panel", {"cord in your vagina"}, ambulance},
    {"childbirth_panel", {"cannot get to your unit"}, ambulance},
    {"childbirth_panel", {"waters breaking"}, maternity_unit},
    {"childbirth_panel", {"green, brown"}, maternity_unit},
    {"childbirth_panel", {"Contractions before 37 weeks"}, maternity_unit},

    {"pregnancy_diet_panel", {"smoked salmon", "sushi", "steaming hot"}, ""},
    {"pregnancy_diet_panel", {"Hard cheeses", "even if made from unpasteurised milk"}, ""},
    {"pregnancy_diet_panel", {"lead shot"}, ""},
    {"diet_foods_to_avoid_panel", {"smoked salmon", "gravlax", "sushi", "steaming hot"}, ""},
    {"diet_foods_to_avoid_panel", {"Hard cheeses", "even if", "unpasteurised milk"}, ""},
    {"diet_foods_to_avoid_panel", {"lead pellets"}, ""},
    {"diet_foods_to_avoid_panel", {"Toxoplasmosis", "cat poo"}, ""},
    {"diet_foods_to_avoid_panel", {"cat litter"}, ""},
    {"diet_foods_to_avoid_panel", {"Wash fruit, vegetables and salad"}, ""},
    {"diet_vitamins_panel", {"Folic acid tablet", "400 micrograms"}, ""},
    {"diet_vitamins_panel", {"Folate: 600 micrograms", "from food and supplements"}, ""},
    {"diet_vitamins_panel", {"Vitamin B12"}, ""},
    {"diet_vitamins_panel", {"Iodine"}, ""},
    {"diet_vitamins_panel", {"Healthy Start"}, ""},
    {"diet_vitamins_panel", {"iron tablets"}, "A&E"},

    {"pregnancy_planning_panel", {"MMR", "avoid getting pregnant for 1 month"}, ""},
    {"ten_tips_panel", {"Whooping cough from 16 weeks", "ideally by 32 weeks"}, ""},
    {"ten_tips_panel", {"Thoughts of harming yourself or your baby"}, ambulance},
    {"ten_tips_panel", {"psychosis", "same day", "A&E"}, ambulance},

    // The words of the reader's own pregnancy, which its controller writes.
    {"appointments_page",
     {"Many babies come after it", "moves less than usual", "at once"},
     maternity_unit},
    {"appointments_page", {"today", "agreed a plan", "induction", "twice a week"}, maternity_unit},
    {"appointments_page", {"still pregnant", "today"}, maternity_unit},
    {"appointments_page", {"Not booked yet", "now"}, midwife},
    {"appointments_page", {"Not had it yet", "now"}, midwife},
    {"appointments_page", {"Blood tests", "anti-D", "rhesus negative"}, ""},
};

// Signs every week page in a range must give.
struct WeekFact {
  // Weeks of pregnancy, not page numbers, and both ends are included. A row with `from_week` above
  // `to_week` would be checked on no page at all.
  int from_week, to_week;
  // Matched as in `SafetyFact`, case included: the row here asks for "contractions before 37
  // weeks", while the one for `childbirth_panel` asks for "Contractions before 37 weeks", and one
  // spelling does not meet the other.
  std::vector<std::string> words;
  // Each row below names one; an empty string would drop the number from the check.
  std::string call;
};

// Where the place to turn to changes with the stage, a sign has two rows whose ranges meet without
// a gap: "one leg" goes to NHS 111 in weeks 4 to 12 and to the maternity unit in weeks 13 to 40.
// Move both ends together, or some weeks go unchecked or must give both numbers. The row on
// contractions before 37 weeks stops at week 36 for the same reason as its words.
const std::vector<WeekFact> week_facts = {
    {4, 12, {"Sudden, severe tummy pain"}, ambulance},
    {4, 12, {"one side"}, nhs_111},
    {4, 12, {"tip of your shoulder"}, nhs_111},
    {4, 12, {"Bleeding from your vagina"}, nhs_111},
    {4, 12, {"one leg"}, nhs_111},
    {4, 12, {"38 °C or more"}, nhs_111},
    {4, 40, {"Chest pain", "sudden breathlessness"}, ambulance},
    {13, 40, {"Heavy bleeding"}, ambulance},
    {13, 40, {"Any other bleeding"}, maternity_unit},
    {13, 40, {"one leg"}, maternity_unit},
    {13, 40, {"38 °C or more"}, maternity_unit},
    {20, 40, {"pre-eclampsia", "severe headache", "just below your ribs", "now"}, maternity_unit},
    {20, 40, {"pre-eclampsia", "vomiting", "now"}, maternity_unit},
    {20, 36, {"contractions before 37 weeks"}, maternity_unit},
    {18, 24, {"No movements felt at all by 24 weeks"}, midwife},
    {24, 40, {"moving less", "day or night"}, maternity_unit},
    {24, 40, {"Itching", "palms and soles", "within 24 hours"}, maternity_unit},
    {37, 40, {"waters breaking"}, maternity_unit},
};

// What an earlier edition said that sent a reader to the wrong place or too late.
const std::vector<std::string> retracted = {
    "GP or NHS 111 the same day",
    "advice the same day",
    "best between 20 and 32",
    "works best between 20 and 32",
    "ideally the first year",
    "9 rare",
    "when you are offered it",
    "unpasteurised milk and food made from it",
    // A feed half drunk does not keep for 2 hours; a pre-eclampsia list without vomiting; a
    // mother who cannot see her own psychosis sent to call for herself; a chart's step read as
    // growth; a chart named as a standard that nobody can check.
    "left after 2 hours",
    "just below your ribs, sudden swelling",
    "strange thoughts or behaviour: call",
    "about 2 cm a week",
    "widely used average",
};

// Where a reader is sent: a help line without one of these is no help.
const std::regex word("\\S+");
// Counts runs of characters without a space, so the leading bullet is one of the 40 and leaves 39
// for the sentence. A line of exactly 40 passes. "38 °C" counts as two, since the count is made
// after `plain`.
constexpr int help_line_word_limit = 40;

// `text` with its no-break spaces as plain spaces, as a reader sees it.
std::string plain(std::string text) {
  // A string and not a char, because the character takes two bytes in UTF-8.
  static const std::string no_break_space = "\u00a0";
  // The search goes on from the space just written, which cannot match again, so the loop ends; a
  // second no-break space right behind the first is still found.
  for (auto at = text.find(no_break_space); at != std::string::npos;
       at = text.find(no_break_space, at)) {
    // Takes out the whole sequence. Replacing a single byte would leave half a character behind
    // and spoil the text.
    text.replace(at, no_break_space.size(), " ");
  }
  return text;
}

// Whether one text of `page` holds every word of `fact` and its number.
std::string missing(const std::string& page, const std::vector<std::string>& words,
                    const std::string& call) {
  // The answer is a message, empty when the fact is there. The tests compare it with "", so a
  // failure prints what was sought.
  const std::vector<Text> texts = guide_texts::texts_in(page);
  // A wrong page id would otherwise end in the "no text with" message below and look like a lost
  // sign.
  if (texts.empty()) return page + " has no texts";
  for (const Text& t : texts) {
    const std::string text = plain(t.text);
    // Starts as true for a rule with no number, so that only its words decide.
    bool all = call.empty() || text.find(call) != std::string::npos;
    // One word not found makes `all` false for the rest of this text.
    for (const auto& w : words) all = all && text.find(w) != std::string::npos;
    // The first text that holds everything settles it. `all` starts afresh for each text, so
    // "Green vomit" in one and "999" in another is no match.
    if (all) return "";
  }
  // Names the whole row, since each text may lack a different part of it. For example:
  // newborn_panel: no text with "Green vomit" and the number "999".
  std::string what = page + ": no text with";
  for (const auto& w : words) what += " \"" + w + "\"";
  if (!call.empty()) what += " and the number \"" + call + "\"";
  return what;
}

// An expectation that fails does not stop the loop, so one run lists every lost sign.
TEST(SafetyFacts, EveryTopicGivesItsSignsWithTheNumberToCall) {
  for (const SafetyFact& fact : topic_facts) {
    EXPECT_EQ(missing(fact.page, fact.words, fact.call), "");
  }
}

TEST(SafetyFacts, EveryWeekPageGivesTheSignsOfItsStage) {
  for (const WeekFact& fact : week_facts) {
    for (int week = fact.from_week; week <= fact.to_week; ++week) {
      // Page 1 covers weeks 1 and 2 together, so a week's number is not its page's number and has
      // to be converted first.
      const std::string page = guide_texts::week_page_id(guide_texts::page_of_week(week));
      // The week is added because one row can run over as many as 37 weeks, from 4 to 40.
      EXPECT_EQ(missing(page, fact.words, fact.call), "") << "week " << week;
    }
  }
}

// Goes through all the guide's texts, not just the pages named in the tables, so a retracted
// phrase cannot come back on another page.
TEST(SafetyFacts, NoRetractedAdviceIsLeft) {
  for (const Text& t : guide_texts::all_texts()) {
    for (const auto& phrase : retracted) {
      // Matched as a substring after `plain`, so a no-break space cannot hide a phrase. A new
      // entry must be long enough not to occur inside wording that is right: "9 rare" would also
      // be found in "19 rare".
      EXPECT_EQ(plain(t.text).find(phrase), std::string::npos)
          << t.id << " says \"" << phrase << "\": " << t.text;
    }
  }
}

// Help boxes are lists: one sign a line, short, each with where to turn, and every box ends with
// the emergency numbers. (The main menu's and the about page's boxes are the numbers alone.)
TEST(SafetyFacts, HelpLinesAreShortAndEachSaysWhomToCall) {
  // `regex_match` needs the whole id to fit: "x_help_3" is a line, while "x_help" and
  // "x_help_numbers" are not.
  const std::regex help_line(".*_help_[0-9]+");
  const std::regex help_box(".*_help");
  // Counted so that the test cannot pass by finding nothing to check.
  int lines = 0, boxes = 0;
  for (const auto& n : guide_texts::scene().nodes) {
    // A node counts as a list box only if its first line, `_1`, exists. This passes over the boxes
    // that hold the numbers alone.
    if (std::regex_match(n.id, help_box) && guide_texts::node(n.id + "_1")) {
      ++boxes;
      // Looked up by id, so the numbers line must keep its box's id followed by `_numbers`.
      EXPECT_NE(guide_texts::node(n.id + "_numbers"), nullptr) << n.id << " has no numbers line";
    }
    // `look` and its text are tested before anything reads them, as a node may have neither. A
    // box's own node also leaves here, because its id has no line number.
    if (!n.look || !n.look->text || !std::regex_match(n.id, help_line)) continue;
    ++lines;
    // Without this, a no-break space after the bullet would fail the check of the line's start,
    // and those between words would join them and lower the count.
    const std::string text = plain(*n.look->text);
    EXPECT_TRUE(std::regex_search(text, guide_texts::destination())) << n.id << ": " << text;
    // The bullet is part of the text itself, so each line has to carry its own.
    EXPECT_TRUE(text.starts_with("• ")) << n.id << ": " << text;
    // The number of matches is the distance from the first one to a default-built iterator, which
    // marks the end. The iterators refer to `text` and `word`, so both must be named objects that
    // outlive them.
    const auto words =
        std::distance(std::sregex_iterator(text.begin(), text.end(), word), std::sregex_iterator());
    EXPECT_LE(words, help_line_word_limit) << n.id << ": " << text;
  }
  // If the ids were renamed, the patterns would match nothing and the checks above would never
  // run; these floors, at least 51 boxes and 301 lines, turn that into a failure. Lower them only
  // when boxes are taken out on purpose.
  EXPECT_GT(boxes, 50);
  EXPECT_GT(lines, 300);
}

}  // namespace
