/*
 * Keeps the Screen model and the device in step: each output method changes the Screen, then
 * passes it to the device's Update. Text writes, waits and key reads first act on any pending
 * signal; waits and reads check again afterwards. Finish gives the device the final screen once.
 */
#include "platform/console.h"

#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {

int KeyOfCodePoint(char32_t codePoint) {
  const int byte = Cp437FromCodePoint(codePoint);
  // A byte of 0 or more is the key itself; for -1 the flag is ORed onto the code point.
  return byte >= 0 ? byte : kKeyUnicodeFlag | static_cast<int>(codePoint);
}

void Console::CheckSignal() const { ActOnSignal(); }

void Console::Clear() {
  ScreenClear(screen_);
  device_.Update(screen_);
}

void Console::Locate(int row, int column) {
  screen_.row = row;
  screen_.column = column;
}

void Console::StepBack() {
  int row = screen_.row;
  int column = screen_.column - 1;
  // Before column 1 the cursor wraps to the last column of the row above; at row 1, column 1 it
  // stays put.
  if (column < 1) {
    if (row == 1) return;
    --row;
    column = kScreenColumns;
  }
  Locate(row, column);
}

void Console::EraseBack() {
  StepBack();
  const int row = screen_.row;
  const int column = screen_.column;
  // Writing the blank advances the cursor, so the stepped-back position is restored afterwards.
  Write(" ");
  Locate(row, column);
}

void Console::Write(std::string_view cp437) {
  CheckSignal();
  ScreenWrite(screen_, cp437);
  device_.Update(screen_);
}

void Console::WriteUtf8(std::string_view utf8) {
  CheckSignal();
  ScreenWriteUtf8(screen_, utf8);
  device_.Update(screen_);
}

void Console::LineBreak() {
  ScreenLineBreak(screen_);
  device_.Update(screen_);
}

void Console::SetColours(std::optional<int> foreground, std::optional<int> background,
                         std::optional<int> border) {
  auto outside = [](const std::optional<int>& value, int highest) {
    return value && (*value < 0 || *value > highest);
  };
  // All given values are checked before any is set, so one bad value leaves every colour
  // unchanged.
  if (outside(foreground, 31) || outside(background, 15) || outside(border, 15)) {
    throw RunTimeError{kErrorIllegalArgument};
  }
  if (foreground) screen_.foreground = static_cast<std::uint8_t>(*foreground);
  if (background) screen_.background = static_cast<std::uint8_t>(*background);
  if (border) screen_.border = static_cast<std::uint8_t>(*border);
}

void Console::Beep() { device_.Beep(); }

void Console::Wait(int seconds) {
  CheckSignal();
  device_.Wait(screen_, seconds);
  CheckSignal();
}

int Console::ReadKey(bool startsWait) {
  CheckSignal();
  int key = device_.ReadKey(screen_, startsWait);
  CheckSignal();
  return key;
}

void Console::Finish() {
  if (finished_) return;
  finished_ = true;
  device_.Finish(screen_);
}

}  // namespace kestro
