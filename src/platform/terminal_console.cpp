// The terminal console on ncursesw. The program writes into the screen model;
// this device copies the cells that changed to the terminal only when the
// program waits for a key, waits on the timer, or has written for ~30 ms, so
// a pass that writes tens of thousands of dots costs a few screen updates.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <string>

#include "platform/console_devices.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kFlushInterval = std::chrono::milliseconds(30);
// How long one poll for a key lasts, so a signal ends a wait promptly.
constexpr int kPollMilliseconds = 50;
constexpr int kEscapeDelayMilliseconds = 25;
constexpr int kLostReadLimit = 100;

// DOS colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown,
// grey) as curses colours.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What one poll of the keyboard gave.
enum class Poll { kKey, kNothing, kResize };

class TerminalConsole;
TerminalConsole* activeTerminal = nullptr;

class TerminalConsole : public ConsoleDevice {
 public:
  TerminalConsole() = default;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;
  ~TerminalConsole() override { Restore(); }

  // Takes the terminal; false when it cannot be driven (unknown TERM).
  bool Start() {
    utf8_ = EnsureUtf8Locale();
    terminal_ = newterm(nullptr, stdout, stdin);
    if (terminal_ == nullptr) return false;
    set_term(terminal_);
    active_ = true;
    activeTerminal = this;
    previousTerminate_ = std::set_terminate(RestoreAndAbort);
    if (has_colors()) {
      start_color();
      colours_ = COLORS >= 16 ? 16 : 8;
    }
    cbreak();  // Ctrl-C stays an interrupt, which ends through the shutdown
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelayMilliseconds);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    curs_set(1);
    needsRedraw_ = true;
    return true;
  }

  int ReadKey(const Screen& screen, bool) override {
    Flush(screen);
    for (;;) {
      if (!pending_.empty() && !TooSmall()) {
        int key = pending_.front();
        pending_.pop_front();
        return key;
      }
      int key = 0;
      Poll poll = PollKey(kPollMilliseconds, key);
      if (poll == Poll::kResize) {
        Resized(screen);
      } else if (poll == Poll::kKey && !TooSmall()) {
        // Keys typed while only the size notice shows answer nothing.
        return key;
      }
    }
  }

  void Update(const Screen& screen) override {
    if (SteadyClock::now() - lastFlush_ >= kFlushInterval) Flush(screen);
  }

  void Beep() override { beep(); }

  // Sleeps in short polls; keys typed meanwhile wait for the next read, and a
  // signal or a resize is seen at once.
  void Wait(const Screen& screen, int seconds) override {
    Flush(screen);
    auto end = SteadyClock::now() + std::chrono::seconds(seconds);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now());
      if (left.count() <= 0) return;
      int key = 0;
      Poll poll = PollKey(static_cast<int>(std::min<long long>(left.count(), kPollMilliseconds)), key);
      if (poll == Poll::kResize) Resized(screen);
      if (poll == Poll::kKey) pending_.push_back(key);
    }
  }

  // Shows the final screen, gives the terminal back, and leaves the screen's
  // rows in the terminal's own text so the farewell stays in view.
  void Finish(const Screen& screen) override {
    if (!active_) return;
    Flush(screen);
    Restore();
    int last = screen.column > 1 ? screen.row : screen.row - 1;
    for (int row = kScreenRows; row > last; --row) {
      if (!ScreenRowText(screen, row).empty()) {
        last = row;
        break;
      }
    }
    std::string text;
    for (int row = 1; row <= last; ++row) {
      if (utf8_) {
        text += ScreenRowText(screen, row);
      } else {
        for (char c : ScreenRowText(screen, row)) text += (c & 0x80) ? '?' : c;
      }
      text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

 private:
  static void RestoreAndAbort() {
    if (activeTerminal != nullptr) activeTerminal->Restore();
    std::abort();
  }

  // Gives the terminal back as it was; safe to call more than once.
  void Restore() {
    if (!active_) return;
    active_ = false;
    endwin();
    delscreen(terminal_);
    terminal_ = nullptr;
    if (activeTerminal == this) activeTerminal = nullptr;
    std::set_terminate(previousTerminate_);
  }

  // The program's glyphs need a UTF-8 locale; C.UTF-8 stands in for a
  // locale without one. False when none can be had (glyphs beyond ASCII
  // then show as "?").
  static bool EnsureUtf8Locale() {
    auto isUtf8 = [] {
      const char* codeset = nl_langinfo(CODESET);
      return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    };
    if (isUtf8()) return true;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && isUtf8()) return true;
    return false;
  }

  bool TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

  // Reads one key within `milliseconds`. A signal that arrived ends the read
  // with SignalReceived.
  Poll PollKey(int milliseconds, int& key) {
    timeout(milliseconds);
    wint_t ch = 0;
    auto start = SteadyClock::now();
    int kind = get_wch(&ch);
    if (SignalArrived()) throw SignalReceived{PendingSignal()};
    if (kind == ERR) {
      // A terminal that is gone fails every read at once; one that is there
      // lets the time run out. Many instant failures in a row are a hang-up.
      bool instant = SteadyClock::now() - start < std::chrono::milliseconds(milliseconds / 2);
      lostReads_ = instant && milliseconds > 1 ? lostReads_ + 1 : 0;
      if (lostReads_ > kLostReadLimit) throw SignalReceived{SIGHUP};
      return Poll::kNothing;
    }
    lostReads_ = 0;
    if (kind == KEY_CODE_YES) {
      switch (ch) {
        case KEY_RESIZE: return Poll::kResize;
        case KEY_BACKSPACE: key = kKeyBackspace; break;
        case KEY_LEFT: key = kKeyCursorLeft; break;
        case KEY_ENTER: key = kKeyEnter; break;
        default: key = kKeyNone; break;  // function and cursor keys have no character
      }
      return Poll::kKey;
    }
    key = KeyOfCharacter(ch);
    return key < 0 ? Poll::kNothing : Poll::kKey;
  }

  // A typed character as a key: Enter, Backspace and the control codes as
  // they are, everything else as its CP437 byte or, when CP437 lacks it, as
  // a Unicode key; -1 for what is no character.
  static int KeyOfCharacter(wint_t ch) {
    if (ch == '\r' || ch == '\n') return kKeyEnter;
    if (ch == 127 || ch == 8) return kKeyBackspace;
    if (ch < 32) return static_cast<int>(ch);
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return -1;
    return KeyOfCodePoint(static_cast<char32_t>(ch));
  }

  void Resized(const Screen& screen) {
    needsRedraw_ = true;
    Flush(screen);
  }

  // The curses colour of a DOS colour 0-15, and whether it needs bold
  // (a bright colour on a terminal with only eight).
  short Colour(int dos, bool& bold) const {
    short colour = kCursesColour[dos & 7];
    bold = false;
    if (dos & 8) {
      if (colours_ >= 16) {
        colour = static_cast<short>(colour + 8);
      } else {
        bold = true;
      }
    }
    return colour;
  }

  // The colour pair of a curses foreground and background, made on first
  // use; pair 0 (the terminal's default) when the terminal has no more.
  short Pair(short foreground, short background) {
    if (colours_ == 0) return 0;
    short& pair = pairs_[foreground][background];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && nextPair_ < 0x7FFF) {
      pair = static_cast<short>(nextPair_++);
      init_pair(pair, foreground, background);
    }
    return pair;
  }

  // A cell's glyph as drawn, and the columns the terminal gives it. Where
  // the terminal's own tables disagree with the screen's (a code point newer
  // than they are), U+FFFD stands in for a narrow glyph.
  wchar_t DrawnGlyph(const Cell& cell, bool wide, int& columns) const {
    columns = 1;
    if (cell.glyph == kWideRightHalf) return L' ';
    if (!utf8_ && cell.glyph >= 0x80) return cell.glyph == U'\u25AC' ? L'_' : L'?';
    const auto glyph = static_cast<wchar_t>(cell.glyph);
    if (cell.glyph < 0x80) return glyph;
    const int width = wcwidth(glyph);
    if (width == 1 || (width == 2 && wide)) {
      columns = width;
      return glyph;
    }
    return L'\uFFFD';
  }

  // Draws a cell; the right half of a wide character drawn two columns wide
  // needs nothing, and one the terminal draws narrow gets a blank.
  void DrawCell(const Screen& screen, int row, int column) {
    const Cell& cell = screen.Row(row)[column];
    int columns = 1;
    if (cell.glyph == kWideRightHalf && column > 0) {
      DrawnGlyph(screen.Row(row)[column - 1], true, columns);
      if (columns == 2) return;
    }
    const bool wide =
        column + 1 < kScreenColumns && screen.Row(row)[column + 1].glyph == kWideRightHalf;
    bool bold = false;
    short foreground = Colour(cell.foreground & 15, bold);
    bool ignored = false;
    // Backgrounds 8-15 show as 0-7.
    short background = Colour(cell.background & 7, ignored);
    attr_t attributes = A_NORMAL;
    if (bold) attributes |= A_BOLD;
    if (cell.foreground >= 16) attributes |= A_BLINK;
    if (colours_ == 0 && (cell.background & 7) != 0) attributes |= A_REVERSE;
    wchar_t text[kMarksPerCell + 2] = {DrawnGlyph(cell, wide, columns), L'\0'};
    int length = 1;
    for (char32_t mark : cell.marks) {
      if (mark != 0 && utf8_ && wcwidth(static_cast<wchar_t>(mark)) == 0) {
        text[length++] = static_cast<wchar_t>(mark);
      }
    }
    text[length] = L'\0';
    cchar_t shown;
    setcchar(&shown, text, attributes, Pair(foreground, background), nullptr);
    mvadd_wch(row, column, &shown);
  }

  // The border colour painted around the 80x25 screen on a larger terminal.
  void DrawFrame(int border) {
    bool ignored = false;
    short colour = Colour(border & 15, ignored);
    cchar_t blank;
    wchar_t text[2] = {L' ', L'\0'};
    setcchar(&blank, text, A_NORMAL, Pair(colour, colour), nullptr);
    for (int row = 0; row < LINES; ++row) {
      for (int column = row < kScreenRows ? kScreenColumns : 0; column < COLS; ++column) {
        mvadd_wch(row, column, &blank);
      }
    }
  }

  void DrawNotice() {
    erase();
    const char* lines[] = {"KESTRO needs a terminal of 80 columns", "and 25 rows: please enlarge it."};
    for (int row = 0; row < 2 && row < LINES; ++row) mvaddnstr(row, 0, lines[row], COLS);
  }

  // Copies the changed cells (all after a resize) and the cursor to the
  // terminal.
  void Flush(const Screen& screen) {
    lastFlush_ = SteadyClock::now();
    if (TooSmall()) {
      if (!showingNotice_ || needsRedraw_) {
        DrawNotice();
        refresh();
      }
      showingNotice_ = true;
      needsRedraw_ = false;
      return;
    }
    if (showingNotice_) needsRedraw_ = true;
    showingNotice_ = false;
    if (needsRedraw_) clear();
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const Cell& cell = screen.Row(row)[column];
        const Cell& before = shown_.Row(row)[column];
        if (needsRedraw_ || cell != before) {
          DrawCell(screen, row, column);
          shown_.Row(row)[column] = cell;
        }
      }
    }
    if (needsRedraw_ || screen.border != shown_.border) DrawFrame(screen.border);
    shown_.border = screen.border;
    needsRedraw_ = false;
    // After the 80th column the cursor waits at the row's end.
    move(screen.row - 1, std::min(screen.column, kScreenColumns) - 1);
    refresh();
  }

  SCREEN* terminal_ = nullptr;
  bool active_ = false;
  bool utf8_ = true;
  int colours_ = 0;
  int nextPair_ = 1;
  std::array<std::array<short, 16>, 16> pairs_{};
  Screen shown_;
  bool needsRedraw_ = true;
  bool showingNotice_ = false;
  SteadyClock::time_point lastFlush_{};
  std::deque<int> pending_;
  int lostReads_ = 0;
  std::terminate_handler previousTerminate_ = nullptr;
};

}  // namespace

std::unique_ptr<ConsoleDevice> MakeTerminalConsole() {
  auto console = std::make_unique<TerminalConsole>();
  if (!console->Start()) return nullptr;
  return console;
}

}  // namespace kestro
