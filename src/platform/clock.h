#pragma once
// Today's date, as KESTRO reads it: the text MM-DD-YYYY. The program takes
// its clock from Program::clock; tests hand in a fixed one.
#include <string>
#include <utility>

namespace kestro {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date as "MM-DD-YYYY" from the local clock.
  virtual std::string DateText() const;
};

// A clock that always tells the same date (for tests and reproducible runs).
class FixedClock : public Clock {
 public:
  explicit FixedClock(std::string dateText) : dateText_(std::move(dateText)) {}
  std::string DateText() const override { return dateText_; }

 private:
  std::string dateText_;
};

// The local clock, for a Program that was given none.
const Clock& SystemClock();

}  // namespace kestro
