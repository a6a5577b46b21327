// Where the reader's own details (the due date, whether this is a first baby, the birth date
// once the baby is here) and what her tools keep (her phone numbers, the contractions timed, the
// ticks of her lists) are kept. Front ends supply a store that keeps them on the device; tests
// supply one in memory. A store never throws: a save or a removal that could not be done says so
// in its result.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/clock.hpp"

namespace scene {

struct Details {
  Date due_date;
  bool first_baby = true;
  // Set once the reader says that her baby is here.
  std::optional<Date> birth_date = std::nullopt;
  // The reader has told the guide that this pregnancy has ended: nothing is counted from the due
  // date any more, and a new due date starts afresh.
  bool ended = false;
  friend bool operator==(const Details&, const Details&) = default;
};

// What a store's notice tells of, for a screen that says it in words of its own.
struct StoreTrouble {
  // Details were saved but could not be read: the guide started without them.
  bool unreadable = false;
  // Details given now will be forgotten when the guide closes.
  bool not_kept = false;
  // The facts of the account behind the notice, for a screen to say in its own words: what was
  // wrong with the file that could not be read, and where it is kept now (empty when it could
  // not be moved aside); the folder that cannot be written (empty when none was found) and the
  // system's reason.
  std::string fault = {};
  std::string kept_as = {};
  std::string folder = {};
  std::string reason = {};
  friend bool operator==(const StoreTrouble&, const StoreTrouble&) = default;
};

// The numbers she calls, as scene/phone_number.hpp keeps them; empty when not given.
struct PhoneNumbers {
  std::string unit;
  std::string midwife;
  std::string gp;
  friend bool operator==(const PhoneNumbers&, const PhoneNumbers&) = default;
};

struct Contraction {
  Seconds start;
  std::chrono::seconds length{0};
  friend bool operator==(const Contraction&, const Contraction&) = default;
};

struct ReaderTools {
  PhoneNumbers numbers;
  // The contractions timed, oldest first, and the start of one under way.
  std::vector<Contraction> contractions;
  std::optional<Seconds> contraction_started;
  // The items she has ticked on the hospital bag list and the birth preferences, by id, sorted.
  std::vector<std::string> ticked;
  friend bool operator==(const ReaderTools&, const ReaderTools&) = default;
};

class DetailsStore {
 public:
  virtual ~DetailsStore() = default;
  // The details now held, if any.
  virtual const std::optional<Details>& details() const = 0;
  // Keeps `details` in place of what was held. False when they could not be written: they are
  // still held for this run.
  virtual bool save(const Details& details) = 0;
  // Lets go of the details alone, keeping what the tools keep (an undone first save).
  virtual bool drop_details() = 0;
  // What the tools keep, and the same in place of what they kept.
  virtual const ReaderTools& tools() const = 0;
  virtual bool save_tools(const ReaderTools& tools) = 0;
  // Removes the details and everything the tools keep. False when a kept copy could not be
  // removed.
  virtual bool forget() = 0;
  // What the reader should be told once about the store, in plain words: a file that could not
  // be read and was set aside, or details that will not be kept. Empty when all is well.
  virtual const std::string& notice() const = 0;
  // What the notice is about; nothing is set when it is empty.
  virtual StoreTrouble trouble() const = 0;
  // Grows by one at every change of what is held.
  virtual std::uint64_t revision() const = 0;
};

// Holds the details for the run only: the store of an engine that was given none, and of tests.
class MemoryStore : public DetailsStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::optional<Details> details, std::string notice = {},
                       StoreTrouble trouble = {}, ReaderTools tools = {})
      : details_(details),
        tools_(std::move(tools)),
        notice_(std::move(notice)),
        trouble_(trouble) {}

  const std::optional<Details>& details() const override { return details_; }
  bool save(const Details& details) override {
    details_ = details;
    ++revision_;
    return accepts_saves;
  }
  const ReaderTools& tools() const override { return tools_; }
  bool drop_details() override {
    details_.reset();
    ++revision_;
    return accepts_saves;
  }
  bool save_tools(const ReaderTools& tools) override {
    tools_ = tools;
    ++revision_;
    return accepts_saves;
  }
  bool forget() override {
    details_.reset();
    tools_ = {};
    ++revision_;
    return true;
  }
  const std::string& notice() const override { return notice_; }
  StoreTrouble trouble() const override { return trouble_; }
  std::uint64_t revision() const override { return revision_; }

  // A test's way to make saves report failure.
  bool accepts_saves = true;

 private:
  std::optional<Details> details_;
  ReaderTools tools_;
  std::string notice_;
  StoreTrouble trouble_;
  std::uint64_t revision_ = 0;
};

}  // namespace scene
