#pragma once
// The in-process console for tests: keys come from a queue, beeps are counted,
// waits are recorded instead of slept, and the screen can be read back.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace kestro {

class TestConsoleDevice : public ConsoleDevice {
 public:
  // Queues each byte of `keys` as a key (CP437 codes; "\r" is Enter).
  void Type(std::string_view keys);
  // Queues the characters of UTF-8 text as the script console reads them:
  // CP437 codes, a Unicode key for a character CP437 lacks.
  void TypeUtf8(std::string_view text);
  void TypeKey(int key);

  int ReadKey(const Screen& screen, bool startsWait) override;
  void Update(const Screen&) override {}
  void Beep() override { ++beeps; }
  void Wait(const Screen&, int seconds) override { waits.push_back(seconds); }
  void Finish(const Screen&) override { ++finishes; }

  int beeps = 0;
  int finishes = 0;
  std::vector<int> waits;
  // The screen as it stood at each wait for input, rows joined by "\n".
  std::vector<std::string> frames;
  // The same screens whole (cells with colours, cursor, border).
  std::vector<Screen> frameScreens;

 private:
  std::deque<int> keys_;
};

// The screen's rows as text (trailing blanks removed), joined by "\n".
std::string ScreenText(const Screen& screen);

}  // namespace kestro
