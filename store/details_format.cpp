/*
 * Turns what the guide keeps into the lines of a text file and back again. parse_details goes
 * through the text line by line, collects the details in optionals and the tools in place, and
 * builds its result only once the checks across lines have passed; the first fault ends the
 * reading with a message and nothing read up to then is returned. Writer and reader change
 * together: a new key needs a line in format_details, an entry in known_in and a branch in
 * parse_details.
 */
#include "store/details_format.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "console/printable.hpp"
#include "dating/calendar.hpp"
#include "scene/phone_number.hpp"

namespace store {
namespace {

namespace chr = std::chrono;

// The longest contraction a file holds: a timer left running for a day is still read.
constexpr chr::seconds longest_contraction = chr::hours{24};
constexpr std::size_t max_tick_id_bytes = 128;

// Pads to the fixed width that parse_iso_time counts on: 7 gives "07", 15 stays "15".
std::string two(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "2027-08-01T10:15:30Z".
std::string iso_time(scene::Seconds time) {
  // Floor, not a cast, which rounds towards zero: one second before 1970 falls on 1969-12-31 with
  // a clock of 23:59:59, and the time of day is never negative.
  const chr::sys_days day = chr::floor<chr::days>(time);
  const chr::hh_mm_ss clock{time - day};
  return dating::iso(scene::Date{day}) + "T" + two(clock.hours().count()) + ":" +
         two(clock.minutes().count()) + ":" + two(clock.seconds().count()) + "Z";
}

std::optional<long> number(std::string_view text) {
  // from_chars would take a leading minus, so the first character must be a digit: "-5" is refused
  // here, "12x" below because its end is not reached, and a value too large for a long by the
  // error code.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  long value = 0;
  auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<scene::Seconds> parse_iso_time(std::string_view text) {
  // The length is tested first, so that the fixed positions exist: the date in 0 to 9, hours from
  // 11, minutes from 14, seconds from 17.
  if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z') {
    return std::nullopt;
  }
  const std::optional<scene::Date> day = dating::parse_iso(text.substr(0, 10));
  const std::optional<long> h = number(text.substr(11, 2));
  const std::optional<long> m = number(text.substr(14, 2));
  const std::optional<long> s = number(text.substr(17, 2));
  if (!day || !h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return chr::sys_days{*day} + chr::hours{*h} + chr::minutes{*m} + chr::seconds{*s};
}

bool tick_id(std::string_view id) {
  return !id.empty() && id.size() <= max_tick_id_bytes &&
         std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
         });
}

std::string at(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// The keys of version 1, and those that versions 2 and 3 added.
bool known_in(int version, std::string_view key) {
  if (key == "due_date" || key == "first_baby") return true;
  if (key == "pregnancy_ended") return version >= 3;
  if (version >= 3 && key == "birth_date") return true;
  return version >= 2 && (key == "unit_phone" || key == "midwife_phone" || key == "gp_phone" ||
                          key == "contraction" || key == "contraction_started" || key == "ticked");
}

}  // namespace

// A key named here escapes the once-only check in parse_details and is merged line by line in
// merged; any other is replaced whole.
bool list_key(std::string_view key) { return key == "contraction" || key == "ticked"; }

// What is absent gets no line, so an empty Kept gives only the remark and the version, which
// parse_details reads back as empty. The version must come before the other keys or the file is
// refused.
std::string format_details(const Kept& kept) {
  std::string text =
      "# Your details for the pregnancy and baby guide. They stay on this device.\n"
      "version: " +
      std::to_string(details_version) + "\n";
  if (kept.details) {
    text += "due_date: " + dating::iso(kept.details->due_date) +
            "\nfirst_baby: " + (kept.details->first_baby ? "true" : "false") + "\n";
    if (kept.details->ended) text += "pregnancy_ended: true\n";
    if (kept.details->birth_date)
      text += "birth_date: " + dating::iso(*kept.details->birth_date) + "\n";
  }
  const scene::ReaderTools& tools = kept.tools;
  auto phone = [&](const char* key, const std::string& number) {
    if (!number.empty()) text += std::string(key) + ": " + number + "\n";
  };
  phone("unit_phone", tools.numbers.unit);
  phone("midwife_phone", tools.numbers.midwife);
  phone("gp_phone", tools.numbers.gp);
  for (const scene::Contraction& c : tools.contractions) {
    text += "contraction: " + iso_time(c.start) + " " + std::to_string(c.length.count()) + "\n";
  }
  if (tools.contraction_started) {
    text += "contraction_started: " + iso_time(*tools.contraction_started) + "\n";
  }
  for (const std::string& id : tools.ticked) text += "ticked: " + id + "\n";
  return text;
}

std::variant<Kept, std::string> parse_details(std::string_view text) {
  if (text.size() > max_details_bytes) return std::string("the file is too large to be ours");
  if (text.empty()) return std::string("the file is empty");
  // This also means that the search for a line's end below finds one: find never gives npos, and
  // end + 1 is at most the text's size.
  if (text.back() != '\n') return std::string("the file ends in the middle of a line");
  std::optional<int> version;
  std::optional<scene::Date> due;
  std::optional<bool> first_baby;
  bool ended = false;
  std::optional<scene::Date> birth;
  Kept kept;
  scene::ReaderTools& tools = kept.tools;
  std::vector<std::string_view> seen;
  int number_of_line = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const int n = ++number_of_line;
    if (line.empty() || line.front() == '#') continue;
    // The cast keeps the bytes of UTF-8 text, negative where char is signed, from counting as
    // control characters. Tabs and the carriage return of Windows line ends are refused.
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return at(n, "a control character");
    }
    // Only the first colon followed by a space splits the line, so the colons inside a time stay
    // in the value; "due_date:2027-08-01" has none and is refused.
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return at(n, "not a `key: value` line");
    const std::string_view key = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 2);
    // Past this check version is set for every other key, which lets known_in take *version
    // untested.
    if (!version && key != "version") return at(n, "the version must come first");
    if (key == "version") {
      if (version) return at(n, "a second version");
      const std::optional<long> v = number(value);
      if (!v || *v < 1) return at(n, "the version is not a number");
      // Tested before the narrowing to int, so that a huge number is reported as newer and never
      // cut down to a version that looks known.
      if (*v > details_version) {
        return at(
            n, "written by a newer version of the guide (file version " + std::string(value) + ")");
      }
      version = static_cast<int>(*v);
      continue;
    }
    if (!known_in(*version, key)) return at(n, "an unknown key '" + console::excerpt(key) + "'");
    // Each key once, but for the lists.
    if (!list_key(key)) {
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
        return at(n, "a second " + std::string(key));
      }
      seen.push_back(key);
    }
    if (key == "due_date") {
      due = dating::parse_iso(value);
      if (!due) return at(n, "the due date is not a date written YYYY-MM-DD");
    } else if (key == "birth_date") {
      birth = dating::parse_iso(value);
      if (!birth) return at(n, "the birth date is not a date written YYYY-MM-DD");
    } else if (key == "first_baby") {
      if (value != "true" && value != "false") return at(n, "first_baby is not true or false");
      first_baby = value == "true";
    } else if (key == "pregnancy_ended") {
      // Only ever written as true: a pregnancy that goes on has no such line.
      if (value != "true") return at(n, "pregnancy_ended is not true");
      ended = true;
    } else if (key.ends_with("_phone")) {
      if (scene::phone_fault(value) != scene::PhoneFault::none) {
        return at(n, std::string(key) + " is not a phone number");
      }
      // known_in has let through just three keys with this ending, so what is neither of the first
      // two is gp_phone.
      std::string& slot = key == "unit_phone"      ? tools.numbers.unit
                          : key == "midwife_phone" ? tools.numbers.midwife
                                                   : tools.numbers.gp;
      slot = value;
    } else if (key == "contraction") {
      const std::size_t space = value.find(' ');
      // Without a space, substr(0, npos) takes the whole value and the length stays empty, so the
      // line is refused. A length of 0 or 86400 seconds is read, 86401 is not.
      const std::optional<scene::Seconds> began = parse_iso_time(value.substr(0, space));
      const std::optional<long> length =
          space == std::string_view::npos ? std::nullopt : number(value.substr(space + 1));
      if (!began || !length || chr::seconds{*length} > longest_contraction) {
        return at(n, "a contraction is not a start written YYYY-MM-DDTHH:MM:SSZ and seconds");
      }
      if (tools.contractions.size() == max_contractions) return at(n, "too many contractions");
      tools.contractions.push_back({*began, chr::seconds{*length}});
    } else if (key == "contraction_started") {
      tools.contraction_started = parse_iso_time(value);
      if (!tools.contraction_started) {
        return at(n, "contraction_started is not a time written YYYY-MM-DDTHH:MM:SSZ");
      }
    } else {
      // Only ticked is left here, as known_in has turned unknown keys away. A new key without a
      // branch of its own above would be read as a tick.
      if (!tick_id(value)) return at(n, "a ticked item is not an id");
      if (std::find(tools.ticked.begin(), tools.ticked.end(), value) != tools.ticked.end()) {
        return at(n, "an item ticked twice");
      }
      if (tools.ticked.size() == max_ticked) return at(n, "too many ticked items");
      tools.ticked.emplace_back(value);
    }
  }
  if (!version) return std::string("the version is missing");
  // Version 1 always held both; from version 2 a reader may keep her numbers without a due date.
  if (due && !first_baby) return std::string("first_baby is missing");
  if (first_baby && !due) return std::string("the due date is missing");
  if (*version == 1 && !due) return std::string("the due date is missing");
  if (ended && !due) return std::string("the due date is missing");
  // A birth date belongs to the pregnancy whose due date it follows.
  if (birth && !due) return std::string("a birth date without a due date");
  // A due date without first_baby was refused above, so first_baby holds a value here.
  if (due) kept.details = scene::Details{*due, *first_baby, birth, ended};
  // Ticks come out in the same order however their lines were arranged, so that comparing two Kept
  // values does not see a mere reordering.
  std::sort(tools.ticked.begin(), tools.ticked.end());
  return kept;
}

}  // namespace store
