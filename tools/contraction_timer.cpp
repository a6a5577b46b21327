/*
 * Times contractions with one start and stop button and shows the record, its last hour and any
 * reason to call the unit. The store holds the start of a contraction under way and the finished
 * ones. StartStop() and Clear() change a copy and pass it to keep(), which saves it and calls
 * render(); render() builds the whole page from the store and the clock. Frames repeat this as
 * time passes, because the running length and the last hour change without any new entry.
 */
#include "tools/contraction_timer.hpp"

#include "dating/pregnancy.hpp"
#include "scene/engine.hpp"
#include "scene/wording.hpp"
#include "tools/contraction_figures.hpp"

namespace {

// Constructed during static initialisation, which ties the class to the name that a scene gives
// it.
const scene::Registration<ContractionTimer> registration{"ContractionTimer"};

namespace chr = std::chrono;

// The longest a contraction is recorded as: one left running for longer is still far past the
// 2 minutes that ask for a call.
constexpr chr::seconds longest_recorded = chr::hours{24};

std::string numbered(const char* name, std::size_t k) { return name + std::to_string(k); }

}  // namespace

void ContractionTimer::start() {
  ClearPrompt.hide();
  SaveProblem.hide();
  render();
}

void ContractionTimer::frame() {
  const scene::Seconds now = engine().clock().now();
  // Either change makes the page stale: the store's revision for new data, the clock for the same
  // data seen later. This happens on a hidden page too; the return below only stops it from asking
  // for more frames.
  if (revision_ != engine().store().revision() || now != rendered_at_) render();
  // A contraction under way counts up by the second, and the last hour moves on by the minute,
  // on the page while it shows; a page opened again catches up in its first frame.
  if (!engine().scene().shown_in_hierarchy(TimerPage.require())) return;
  // With nothing running and an empty record, nothing on the page depends on the time, so no frame
  // is asked for.
  if (engine().store().tools().contraction_started) {
    engine().frame_again_within(chr::seconds{1});
  } else if (!engine().store().tools().contractions.empty()) {
    engine().frame_again_within(chr::minutes{1});
  }
}

// The stored start decides which half of the tap this is. It is saved at once, so the count rests
// on the stored time and not on a counter kept here.
void ContractionTimer::StartStop() {
  scene::ReaderTools tools = engine().store().tools();
  const scene::Seconds now = engine().clock().now();
  if (!tools.contraction_started) {
    tools.contraction_started = now;
  } else {
    // A clock set back in the meantime would give a negative length, which becomes 0; one left
    // running for 30 hours is recorded as 24.
    const chr::seconds length =
        std::clamp(now - *tools.contraction_started, chr::seconds{0}, longest_recorded);
    tools.contractions.push_back({*tools.contraction_started, length});
    tools.contraction_started.reset();
    // The oldest go from the front. The size check also keeps end() - kept_count inside the
    // vector.
    if (tools.contractions.size() > kept_count) {
      tools.contractions.erase(tools.contractions.begin(), tools.contractions.end() - kept_count);
    }
  }
  keep(tools);
}

// Drops a contraction under way as well as the finished ones, so the button goes back to its start
// label.
void ContractionTimer::Clear() {
  scene::ReaderTools tools = engine().store().tools();
  tools.contractions.clear();
  tools.contraction_started.reset();
  ClearPrompt.hide();
  keep(tools);
}

// The one way by which this class changes the store. The message follows the result of the latest
// save, and the page is rendered whether or not it succeeded.
void ContractionTimer::keep(const scene::ReaderTools& tools) {
  const bool saved = engine().store().save_tools(tools);
  engine().set_text(SaveProblem, NotKept);
  SaveProblem.set_shown(!saved);
  render();
}

// 45 s uses the seconds wording, 120 s the whole minutes and 135 s both, as 2 and 15. Zero minutes
// is tested first, so a length of 0 reads as 0 seconds. Hours are not split off: 3700 s is 61
// minutes and 40 seconds.
std::string ContractionTimer::length_words(chr::seconds length) const {
  const auto minutes = chr::floor<chr::minutes>(length);
  const std::string min = std::to_string(minutes.count());
  const std::string s = std::to_string((length - minutes).count());
  if (minutes.count() == 0) return scene::filled(SecondsOnly, {{"s", s}});
  if (length == minutes) return scene::filled(WholeMinutes, {{"min", min}});
  return scene::filled(MinutesSeconds, {{"min", min}, {"s", s}});
}

// False when no details are kept, or when the due date puts today before the pregnancy's first
// day. Week 36 still counts as before and week 37 does not.
bool ContractionTimer::before_37_weeks() const {
  const std::optional<scene::Details>& details = engine().store().details();
  if (!details) return false;
  const dating::Progress progress = dating::progress(details->due_date, engine().clock().today());
  return progress.days_pregnant >= 0 && progress.weeks < 37;
}

void ContractionTimer::render() {
  revision_ = engine().store().revision();
  // Read once, so that all the figures on the page are for the same moment, the one frame()
  // compares with the clock.
  const scene::Seconds now = engine().clock().now();
  rendered_at_ = now;
  const scene::ReaderTools& tools = engine().store().tools();
  const std::vector<scene::Contraction>& record = tools.contractions;

  engine().set_text(StartStopButton, tools.contraction_started ? StopLabel : StartLabel);
  engine().set_text(
      StateText,
      tools.contraction_started
          ? scene::filled(Running,
                          {{"length", length_words(std::max(now - *tools.contraction_started,
                                                            chr::seconds{0}))}})
          : Idle);

  // The glance covers only the last hour, so it can say there are none while the rows below still
  // list older contractions. From two on, last_hour() sets mean_interval, which is why the last
  // branch may read it unchecked.
  const tools::Glance glance = tools::last_hour(record, now);
  if (glance.count == 0) {
    engine().set_text(GlanceText, GlanceNone);
  } else if (glance.count == 1) {
    engine().set_text(GlanceText,
                      scene::filled(GlanceOne, {{"length", length_words(glance.mean_length)}}));
  } else {
    engine().set_text(
        GlanceText, scene::filled(GlanceMany, {{"count", std::to_string(glance.count)},
                                               {"length", length_words(glance.mean_length)},
                                               {"interval", length_words(*glance.mean_interval)}}));
  }

  for (std::size_t r = 0; r < row_count; ++r) {
    if (r >= record.size()) {
      row[r].hide();
      continue;
    }
    // The newest comes first: with 10 in the record, row 0 shows index 9 as number 10. The numbers
    // are places in the kept record, so they shift once the oldest are dropped.
    const std::size_t k = record.size() - 1 - r;
    const std::string number = std::to_string(k + 1);
    const std::string length = length_words(record[k].length);
    // Empty only for the oldest kept contraction, which has none before it and takes the wording
    // without an interval.
    const std::optional<chr::seconds> since = tools::since_previous(record, k);
    engine().set_text(
        row[r],
        since
            ? scene::filled(
                  Row, {{"number", number}, {"length", length}, {"interval", length_words(*since)}})
            : scene::filled(FirstRow, {{"number", number}, {"length", length}}));
    row[r].show();
  }

  // The one under way is passed too, so a sign can appear while it is still being timed.
  const tools::CallSigns signs = tools::call_signs(record, tools.contraction_started, now);
  // True for a record of any age, so the words for before 37 weeks stay up after the last hour has
  // emptied, until the record is cleared.
  const bool timing = tools.contraction_started || !record.empty();
  std::string call_now;
  // Puts a blank line between reasons, and none before the first.
  auto add = [&](const std::string& words) {
    if (!call_now.empty()) call_now += "\n\n";
    call_now += words;
  };
  if (timing && before_37_weeks()) add(Before37);
  if (signs.over_two_minutes) add(OverTwoMinutes);
  if (signs.six_in_ten_minutes) add(SixInTen);
  // With no reason the old text stays in the node, but the card around it is hidden.
  if (!call_now.empty()) engine().set_text(CallNowText, call_now);
  CallNowCard.set_shown(!call_now.empty());

  const std::optional<scene::Details>& details = engine().store().details();
  // Without details it is not known whether this is a first baby, so both pieces of advice show;
  // with them, exactly one does.
  FirstBabyAdvice.set_shown(!details || details->first_baby);
  LaterBabyAdvice.set_shown(!details || !details->first_baby);
  RecordCard.set_shown(timing);
}

void ContractionTimer::describe(scene::ClassTable<ContractionTimer>& t) {
  t.field("TimerPage", &ContractionTimer::TimerPage);
  t.field("StartStopButton", &ContractionTimer::StartStopButton);
  t.field("StateText", &ContractionTimer::StateText);
  t.field("GlanceText", &ContractionTimer::GlanceText);
  // The rows are bound without Binding::optional, and render() uses each of them with no live()
  // check.
  for (std::size_t k = 0; k < row_count; ++k) {
    t.field(numbered("row", k + 1),
            [k](ContractionTimer& c) -> scene::NodeRef& { return c.row[k]; });
  }
  t.field("CallNowCard", &ContractionTimer::CallNowCard);
  t.field("CallNowText", &ContractionTimer::CallNowText);
  t.field("FirstBabyAdvice", &ContractionTimer::FirstBabyAdvice);
  t.field("LaterBabyAdvice", &ContractionTimer::LaterBabyAdvice);
  t.field("RecordCard", &ContractionTimer::RecordCard);
  t.field("ClearPrompt", &ContractionTimer::ClearPrompt);
  t.field("SaveProblem", &ContractionTimer::SaveProblem);
  t.wording("StartLabel", &ContractionTimer::StartLabel);
  t.wording("StopLabel", &ContractionTimer::StopLabel);
  t.wording("Idle", &ContractionTimer::Idle);
  // The names in braces are the placeholders that the wording may use. They must match the keys
  // that render() and length_words() pass to filled().
  t.wording("Running", &ContractionTimer::Running, {"length"});
  t.wording("FirstRow", &ContractionTimer::FirstRow, {"number", "length"});
  t.wording("Row", &ContractionTimer::Row, {"number", "length", "interval"});
  t.wording("GlanceNone", &ContractionTimer::GlanceNone);
  t.wording("GlanceOne", &ContractionTimer::GlanceOne, {"length"});
  t.wording("GlanceMany", &ContractionTimer::GlanceMany, {"count", "length", "interval"});
  t.wording("MinutesSeconds", &ContractionTimer::MinutesSeconds, {"min", "s"});
  t.wording("WholeMinutes", &ContractionTimer::WholeMinutes, {"min"});
  t.wording("SecondsOnly", &ContractionTimer::SecondsOnly, {"s"});
  t.wording("OverTwoMinutes", &ContractionTimer::OverTwoMinutes);
  t.wording("SixInTen", &ContractionTimer::SixInTen);
  t.wording("Before37", &ContractionTimer::Before37);
  t.wording("NotKept", &ContractionTimer::NotKept);
  t.handler("Open", &ContractionTimer::Open);
  t.handler("Close", &ContractionTimer::Close);
  t.handler("StartStop", &ContractionTimer::StartStop);
  t.handler("AskClear", &ContractionTimer::AskClear);
  t.handler("KeepRecord", &ContractionTimer::KeepRecord);
  t.handler("Clear", &ContractionTimer::Clear);
}
