// The run-time error handling: the error screen, a second failure, a
// failure out of force, and the ends by input and by signal.
#include <gtest/gtest.h>

#include <csignal>

#include "common/fields.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"
#include "shell/error_handler.h"
#include "support/shell_fixture.h"
#include "tafel/tiny_tafel_run.h"

namespace kestro {
namespace {

class ErrorHandlerTest : public ShellTest {};

TEST_F(ErrorHandlerTest, ErrorScreenThenShutdown) {
  console.Write("working");
  Type("k");
  EXPECT_EQ(RunHandled([] { throw RunTimeError{kErrorFileNotFound}; }), 1);
  EXPECT_EQ(Row(1), "RUN-TIME ERROR");
  EXPECT_EQ(Row(2), "Error code is  53");
  EXPECT_FALSE(Row(3).empty());
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "Press any key to continue...");
  EXPECT_EQ(Row(6), std::string(14, ' ') + "Thank you for using KESTRO");
  // The number's trailing blank is on the screen too.
  EXPECT_EQ(CellAt(2, 18).glyph, U' ');
  EXPECT_EQ(device.frames.size(), 1u);
  EXPECT_EQ(device.frames[0].substr(0, 14), "RUN-TIME ERROR");
}

TEST_F(ErrorHandlerTest, FailuresOfThePromptsReachTheHandler) {
  struct Case {
    std::function<void(Program&)> work;
    const char* codeRow;
  };
  const Case cases[] = {
      {[](Program& p) { p.console.SetColours(40); }, "Error code is  5"},
      {[](Program& p) { FieldToInteger(SplitFields("40000", {FieldKind::kNumber})[0].number); (void)p; },
       "Error code is  6"},
  };
  for (const Case& c : cases) {
    Type(" ");
    EXPECT_EQ(RunHandled([&] { c.work(program); }), 1);
    EXPECT_EQ(Row(2), c.codeRow);
  }
}

TEST_F(ErrorHandlerTest, SecondFailureEndsWithThePlatformReport) {
  // The final exit cannot set a screen foreground of 40: a second failure.
  program.foreground = 40;
  Type(" ");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunHandled([] { throw RunTimeError{kErrorFileNotFound}; }), 2);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("run-time error 5"), std::string::npos) << report;
  EXPECT_EQ(Row(1), "RUN-TIME ERROR");  // the first failure was shown
  EXPECT_EQ(device.finishes, 1);       // the terminal was given back
}

TEST_F(ErrorHandlerTest, FailureOutOfForceSkipsTheErrorScreen) {
  console.Write("starting VANTERO.EXE");
  testing::internal::CaptureStderr();
  int status = RunHandled([&] {
    program.errorHandling = ErrorHandling::kOutOfForce;
    throw RunTimeError{kErrorFileNotFound};
  });
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(report.find("run-time error 53"), std::string::npos) << report;
  EXPECT_EQ(Row(1), "starting VANTERO.EXE");
  EXPECT_TRUE(device.frames.empty());
}

TEST_F(ErrorHandlerTest, InputEndingDuringTheErrorScreenEndsWithThree) {
  EXPECT_EQ(RunHandled([] { throw RunTimeError{kErrorInputPastEnd}; }), 3);
  EXPECT_EQ(Row(5), "Press any key to continue...");
  EXPECT_EQ(Row(6), std::string(14, ' ') + "Thank you for using KESTRO");
}

TEST_F(ErrorHandlerTest, SignalEndsThroughTheShutdownSequence) {
  InstallSignalHandlers();
  program.outputDirectory = "C:";
  program.mainMenuChoice = 4;
  WriteFile("TEMP.DBI", "i");
  WriteFile("TEMP.DBD", "d");
  int status = RunHandled([&] {
    // The signal leaves option 4's run; the shutdown still reaches its store.
    TinyTafelRun run(program);
    run.state().SubmitterMention = true;
    console.Write("scanning");
    std::raise(SIGTERM);
    for (int i = 0; i < 10; ++i) console.Write(".");
  });
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  EXPECT_EQ(status, 128 + SIGTERM);
  // The dots after the signal were never written.
  EXPECT_EQ(Row(1), "scanning      Thank you for using KESTRO");
  EXPECT_FALSE(FileExists("TEMP.DBI"));
  EXPECT_FALSE(FileExists("TEMP.DBD"));
}

}  // namespace
}  // namespace kestro
