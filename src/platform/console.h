#pragma once
// The text console: the screen model plus the device that shows it and reads
// keys. The device is the seam: a terminal (ncursesw), a script (stdin and
// stdout as text, for automation), or the in-process test console.
#include <optional>
#include <string_view>

#include "platform/screen.h"

namespace kestro {

// Key codes delivered by ReadKey besides the CP437 character codes 1-255.
inline constexpr int kKeyNone = 0;  // a key without a character (F1, arrows)
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyCursorLeft = 0x100;  // known to the line editor only
// A typed character that CP437 lacks: this flag plus its code point. Only the
// Unicode line editor reads it; to every other prompt it is a key without a
// character.
inline constexpr int kKeyUnicodeFlag = 0x1000000;

constexpr bool IsUnicodeKey(int key) { return (key & kKeyUnicodeFlag) != 0; }
constexpr char32_t UnicodeKeyCodePoint(int key) {
  return static_cast<char32_t>(key & ~kKeyUnicodeFlag);
}

// The key of a typed character (not a control code): its CP437 byte, or a
// Unicode key when CP437 lacks it.
int KeyOfCodePoint(char32_t codePoint);

// What a console device must do. Implementations live in platform/.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Reads one key; `startsWait` is true when the program begins waiting for
  // input (a script device writes a frame then). Throws InputEnded.
  virtual int ReadKey(const Screen& screen, bool startsWait) = 0;
  // Called after output; a device may show the screen now or later.
  virtual void Update(const Screen& screen) = 0;
  virtual void Beep() = 0;
  // Waits `seconds`, showing the screen first.
  virtual void Wait(const Screen& screen, int seconds) = 0;
  // The program ends: show the final screen and give the terminal back.
  virtual void Finish(const Screen& screen) = 0;
};

class Console {
 public:
  explicit Console(ConsoleDevice& device) : device_(device) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  const Screen& screen() const { return screen_; }

  void Clear();
  int Row() const { return screen_.row; }
  int Column() const { return screen_.column; }
  // REQUIRES: 1 <= row <= 25, 1 <= column <= 80.
  void Locate(int row, int column);
  // The line editors' cursor moves: one cell back, over a row's start if
  // need be (never above row 1); and that, with the cell left blank.
  void StepBack();
  void EraseBack();
  // Writes CP437 bytes at the cursor.
  void Write(std::string_view cp437);
  // Writes UTF-8 text at the cursor (text kept from files in other sets):
  // wide characters take two cells, marks join their letter, an invalid
  // sequence shows as U+FFFD.
  void WriteUtf8(std::string_view utf8);
  void LineBreak();
  // Writes CP437 bytes, then a line break.
  void WriteLine(std::string_view cp437) {
    Write(cp437);
    LineBreak();
  }
  void WriteLineUtf8(std::string_view utf8) {
    WriteUtf8(utf8);
    LineBreak();
  }
  // Sets any of the colours. Fails with error 5 when a value is outside
  // foreground 0-31, background 0-15, border 0-15; nothing changes then.
  void SetColours(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                  std::optional<int> border = std::nullopt);
  void Beep();
  void Wait(int seconds);
  // Reads one key (see the kKey codes). Throws InputEnded, SignalReceived.
  int ReadKey(bool startsWait = true);
  // Shows the final screen and restores the terminal; safe to call twice.
  void Finish();

 private:
  void CheckSignal() const;

  ConsoleDevice& device_;
  Screen screen_;
  bool finished_ = false;
};

}  // namespace kestro
