// The script console's key rules, with stdin and stdout of this process
// turned to pipes for the length of a case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console_devices.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// Feeds `input` to a fresh script console as stdin and reads keys until the
// input ends; gives the keys and what was written to stdout.
struct ScriptRun {
  std::vector<int> keys;
  std::string output;
};

ScriptRun RunScript(const std::string& input, bool framePerKey = false) {
  int in[2], out[2];
  EXPECT_EQ(::pipe(in), 0);
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(in[1]);
  std::fflush(stdout);
  int savedIn = ::dup(STDIN_FILENO), savedOut = ::dup(STDOUT_FILENO);
  ::dup2(in[0], STDIN_FILENO);
  ::dup2(out[1], STDOUT_FILENO);

  ScriptRun run;
  {
    std::unique_ptr<ConsoleDevice> device = MakeScriptConsole();
    Screen screen;
    ScreenWrite(screen, "line one");
    testing::internal::CaptureStderr();
    try {
      for (;;) run.keys.push_back(device->ReadKey(screen, framePerKey));
    } catch (const InputEnded&) {
    }
    testing::internal::GetCapturedStderr();
    device->Finish(screen);
  }
  std::fflush(stdout);
  ::dup2(savedIn, STDIN_FILENO);
  ::dup2(savedOut, STDOUT_FILENO);
  ::close(savedIn);
  ::close(savedOut);
  ::close(in[0]);
  ::close(out[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, got);
  ::close(out[0]);
  return run;
}

TEST(ScriptConsole, KeyRules) {
  struct Case {
    std::string input;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"ab", {'a', 'b'}},
      {"\r", {kKeyEnter}},
      {"\n", {kKeyEnter}},
      {"\r\n", {kKeyEnter}},
      {"\r\n\n", {kKeyEnter, kKeyEnter}},
      {"\n\r", {kKeyEnter, kKeyEnter}},
      {"\x1b", {kKeyEscape}},
      {"\b\x7f", {kKeyBackspace, kKeyBackspace}},
      {std::string(1, '\0'), {kKeyNone}},
      {"\xc3\xa4\xc3\x84", {132, 142}},     // ä Ä as UTF-8
      {"\xe2\x96\xac", {22}},              // the bar glyph
      {"\xe2\x82\xacz", {kKeyUnicodeFlag | 0x20AC, 'z'}},  // the euro sign: CP437 lacks it
      {"\x84z", {0x84, 'z'}},              // not UTF-8: the CP437 byte itself
      {"\xe2\x96z", {0xe2, 0x96, 'z'}},    // a broken sequence loses no byte
      {"\xc3", {0xc3}},                    // cut short by the end of input
      {"\xc1\x81", {0xc1, 0x81}},          // an overlong A is two CP437 bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunScript(c.input).keys, c.keys) << "input of " << c.input.size() << " bytes: " << c.input;
  }
}

TEST(ScriptConsole, FramesAtEachWaitAndAtTheEnd) {
  ScriptRun run = RunScript("xy", true);
  std::string frame = "line one\n" + std::string(24, '\n') + "\f\n";
  // One frame for each of the two waits, one at the end of input, one at Finish.
  EXPECT_EQ(run.output, frame + frame + frame + frame);
}

}  // namespace
}  // namespace kestro
