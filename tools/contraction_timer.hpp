// The contraction timer: one large button starts a contraction and stops it; the record shows
// each one's length and the time since the start of the one before, and the last hour at a
// glance. Beside it the advice on when to call (for a first baby or a later one, from the
// reader's details), and the signs to call about at once, with those that the record itself
// shows said first. The record is kept with the details at every start and stop, so that a
// closed window or a reloaded page goes on where it was, and is cleared only by the reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/clock.hpp"
#include "scene/controller.hpp"
#include "scene/details_store.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class ContractionTimer : public scene::Controller {
 public:
  // The most recent contractions listed, newest first.
  static constexpr std::size_t row_count = 8;
  // The most a record keeps: the oldest go first, long after the last hour's figures need them.
  static constexpr std::size_t kept_count = 300;

  scene::NodeRef TimerPage;
  scene::NodeRef StartStopButton;
  scene::NodeRef StateText;
  scene::NodeRef GlanceText;
  // A text each, newest first.
  std::array<scene::NodeRef, row_count> row;
  // What the record shows that asks for a call now, and why.
  scene::NodeRef CallNowCard;
  scene::NodeRef CallNowText;
  // The advice for a first baby and for a later one: the one that is hers, or both without
  // details.
  scene::NodeRef FirstBabyAdvice;
  scene::NodeRef LaterBabyAdvice;
  // The record's card, with its clear button, shown while there is anything to clear.
  scene::NodeRef RecordCard;
  scene::NodeRef ClearPrompt;
  scene::NodeRef SaveProblem;

  // Its words, from the scene.
  std::string StartLabel;
  std::string StopLabel;
  std::string Idle;
  std::string Running;
  std::string FirstRow;
  std::string Row;
  std::string GlanceNone;
  std::string GlanceOne;
  std::string GlanceMany;
  std::string MinutesSeconds;
  std::string WholeMinutes;
  std::string SecondsOnly;
  std::string OverTwoMinutes;
  std::string SixInTen;
  std::string Before37;
  std::string NotKept;

  // Says nothing of how it comes back, as a controller by default: a rehearsal runs an
  // understudy in its stead, and a route may end with the tap that opens the timer but never
  // goes through its button, which, played for real, would start or clear the reader's record.

  void Open() { TimerPage.show(); }
  void Close() { TimerPage.hide(); }
  // Starts a contraction, or stops the one under way and adds it to the record.
  void StartStop();
  void AskClear() { ClearPrompt.show(); }
  void KeepRecord() { ClearPrompt.hide(); }
  void Clear();

  void start() override;
  void frame() override;
  static void describe(scene::ClassTable<ContractionTimer>& t);

 private:
  void keep(const scene::ReaderTools& tools);
  void render();
  std::string length_words(std::chrono::seconds length) const;
  bool before_37_weeks() const;

  std::optional<std::uint64_t> revision_;
  scene::Seconds rendered_at_{};
};
