/*
 * Feeds queued keys to the program and records the screen at each wait for input. The Type methods
 * fill one queue that ReadKey drains in order, throwing InputEnded once it is empty.
 */
#include "platform/test_console.h"

#include "platform/run_time_error.h"
#include "platform/utf8.h"

namespace kestro {

void TestConsoleDevice::Type(std::string_view keys) {
  for (char key : keys) keys_.push_back(static_cast<unsigned char>(key));
}

void TestConsoleDevice::TypeUtf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Char c = Utf8Next(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    // An ASCII byte is queued as itself; anything else, including the U+FFFD of an invalid
    // sequence, goes through KeyOfCodePoint.
    keys_.push_back(lead < 0x80 ? lead : KeyOfCodePoint(c.codePoint));
    text.remove_prefix(c.size);
  }
}

void TestConsoleDevice::TypeKey(int key) { keys_.push_back(key); }

int TestConsoleDevice::ReadKey(const Screen& screen, bool startsWait) {
  if (startsWait) {
    frames.push_back(ScreenText(screen));
    frameScreens.push_back(screen);
  }
  // Running out of keys ends the run, after the frame is recorded.
  if (keys_.empty()) throw InputEnded{};
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string ScreenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    text += ScreenRowText(screen, row);
    if (row < kScreenRows) text += '\n';
  }
  return text;
}

}  // namespace kestro
