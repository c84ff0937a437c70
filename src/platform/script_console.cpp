#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console_devices.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

// Keys from stdin, screens to stdout: the console of automation and of the
// end-to-end tests. Waits return at once and beeps write nothing.
class ScriptConsole : public ConsoleDevice {
 public:
  int ReadKey(const Screen& screen, bool startsWait) override {
    if (startsWait) WriteFrame(screen);
    for (;;) {
      if (!Available(1)) {
        std::fputs("kestro: input ended while a key was awaited\n", stderr);
        throw InputEnded{};
      }
      int byte = static_cast<unsigned char>(buffer_[pos_]);
      bool afterCr = lastWasCr_;
      lastWasCr_ = byte == '\r';
      if (byte < 0x80) {
        ++pos_;
        if (byte == '\n') {
          if (afterCr) continue;
          return kKeyEnter;
        }
        if (byte == 0x7F) return kKeyBackspace;
        return byte;  // CR is Enter, ESC Esc, BS Backspace, NUL a key without a character
      }
      return DecodeUtf8Key();
    }
  }

  void Update(const Screen&) override {}
  void Beep() override {}
  void Wait(const Screen&, int) override {}
  void Finish(const Screen& screen) override { WriteFrame(screen); }

 private:
  // Makes at least `count` unread bytes available if stdin still holds them.
  // Uses read(2) so no byte is held back in a stdio buffer.
  bool Available(std::size_t count) {
    while (buffer_.size() - pos_ < count) {
      if (eof_) return false;
      if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
      }
      WaitForInput();
      char chunk[4096];
      ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) {
        if (SignalArrived()) throw SignalReceived{PendingSignal()};
        continue;
      }
      if (got <= 0) {
        eof_ = true;
        return false;
      }
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
  }

  // Waits until stdin can be read (or has ended). A signal noted before the
  // wait or arriving during it ends it with SignalReceived: the signals stay
  // blocked from the check until ppoll unblocks them, so one that arrives
  // right after a frame was written is not slept through.
  static void WaitForInput() {
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int signal : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&blocked, signal);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    for (;;) {
      if (SignalArrived()) {
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        throw SignalReceived{PendingSignal()};
      }
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (::ppoll(&input, 1, nullptr, &previous) >= 0 || errno != EINTR) break;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }

  // Decodes the UTF-8 sequence at the read position into the key of its
  // character (its CP437 byte, or a Unicode key when CP437 lacks it). A byte
  // that starts no valid sequence is taken as the CP437 byte of the same
  // value; only that byte is consumed then.
  int DecodeUtf8Key() {
    const auto lead = static_cast<unsigned char>(buffer_[pos_]);
    const std::size_t length = Utf8SequenceLength(lead);
    if (length > 1 && Available(length)) {
      const Utf8Char c = Utf8Next(std::string_view(buffer_).substr(pos_, length));
      if (c.valid) {
        pos_ += c.size;
        return KeyOfCodePoint(c.codePoint);
      }
    }
    ++pos_;
    return lead;
  }

  // The whole screen, one line a row without trailing blanks, then a line
  // holding a form feed; written out at once.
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

  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  bool lastWasCr_ = false;
};

}  // namespace

bool StdioIsTerminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

std::unique_ptr<ConsoleDevice> MakeScriptConsole() { return std::make_unique<ScriptConsole>(); }

}  // namespace kestro
