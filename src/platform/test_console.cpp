#include "platform/test_console.h"

#include "platform/run_time_error.h"

namespace kestro {

void TestConsoleDevice::Type(std::string_view keys) {
  for (char key : keys) keys_.push_back(static_cast<unsigned char>(key));
}

void TestConsoleDevice::TypeKey(int key) { keys_.push_back(key); }

int TestConsoleDevice::ReadKey(const Screen& screen, bool startsWait) {
  if (startsWait) {
    frames.push_back(ScreenText(screen));
    frameScreens.push_back(screen);
  }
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
