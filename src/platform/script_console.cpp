#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/console_devices.h"
#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {
namespace {

class ScriptConsole : public ConsoleDevice {
 public:
  int ReadKey(const Screen& screen, bool startsWait) override {
    if (startsWait) WriteFrame(screen);
    for (;;) {
      int byte = NextByte();
      if (byte < 0) {
        std::fputs("kestro: input ended while a key was awaited\n", stderr);
        throw InputEnded{};
      }
      bool afterCr = lastWasCr_;
      lastWasCr_ = byte == '\r';
      if (byte == '\n') {
        if (afterCr) continue;
        return kKeyEnter;
      }
      if (byte == 0x7F) return kKeyBackspace;
      if (byte < 0x80) return byte;
      return DecodeUtf8(byte);
    }
  }

  void Update(const Screen&) override {}
  void Beep() override {}
  void Wait(const Screen&, int) override {}
  void Finish(const Screen& screen) override { WriteFrame(screen); }

 private:
  // Reads stdin with read(2) so no byte is held back in a stdio buffer.
  int NextByte() {
    if (pos_ == end_) {
      ssize_t got;
      do {
        got = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
        if (got < 0 && errno == EINTR && SignalArrived()) throw SignalReceived{PendingSignal()};
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return -1;
      pos_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
  }

  int PeekByte() {
    if (pos_ == end_) {
      ssize_t got = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
      if (got <= 0) return -1;
      pos_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return static_cast<unsigned char>(buffer_[pos_]);
  }

  // A UTF-8 sequence becomes the CP437 byte of its character (0 when CP437
  // lacks it); a byte that starts no valid sequence is taken as CP437 itself.
  int DecodeUtf8(int lead) {
    int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0) return lead;
    char32_t code = static_cast<char32_t>(lead & (0x3F >> extra));
    for (int i = 0; i < extra; ++i) {
      int next = PeekByte();
      if (next < 0 || (next & 0xC0) != 0x80) return lead;
      ++pos_;
      code = (code << 6) | static_cast<char32_t>(next & 0x3F);
    }
    int byte = Cp437FromCodePoint(code);
    return byte < 0 ? kKeyNone : byte;
  }

  void WriteFrame(const Screen& screen) {
    std::string frame;
    for (int row = 1; row <= kScreenRows; ++row) {
      frame += ScreenRowText(screen, row);
      frame += '\n';
    }
    frame += "\f\n";
    std::fwrite(frame.data(), 1, frame.size(), stdout);
    std::fflush(stdout);
  }

  char buffer_[4096];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool lastWasCr_ = false;
};

}  // namespace

bool StdioIsTerminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

std::unique_ptr<ConsoleDevice> MakeScriptConsole() { return std::make_unique<ScriptConsole>(); }

}  // namespace kestro
