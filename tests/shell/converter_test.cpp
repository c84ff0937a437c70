// Options 1 and 2: the converter notice, the keys that return to the menu,
// and a converter that cannot be started (the hand-off itself replaces the
// process, so it is tested end to end in tests/e2e/converter_test.sh).
#include <gtest/gtest.h>

#include "shell/converter.h"
#include "shell/main_menu.h"
#include "support/shell_fixture.h"

namespace kestro {
namespace {

class ConverterTest : public ShellTest {};

TEST_F(ConverterTest, NoticeThenOtherKeysReturnWithoutBeep) {
  for (const char* key : {"N", "\r", "\x1b", "x"}) {
    device.frames.clear();
    Type(key);
    EXPECT_EQ(RunHandled([&] { ConverterNotice(program); }), -1) << int(key[0]);
    EXPECT_EQ(device.beeps, 0);
  }
  EXPECT_EQ(Row(1), "BRIO to GEDCOM  and/or  GEDCOM to BRIO conversions can be made");
  EXPECT_FALSE(Row(2).empty());
  EXPECT_FALSE(Row(3).empty());
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "If you have VANTERO.EXE loaded in your default directory");
  EXPECT_EQ(Row(6), "you may access it  by entering <G> at this prompt. \u25AC");
  EXPECT_EQ(device.finishes, 0);
}

TEST_F(ConverterTest, OptionsOneAndTwoShowOneNoticeAndKeepTheChoice) {
  Type(" 1n2n");
  EXPECT_EQ(RunWholeProgram(), 3);
  // Frames: banner, menu, notice, menu, notice, menu.
  ASSERT_EQ(device.frames.size(), 6u);
  EXPECT_EQ(device.frames[2], device.frames[4]);
  EXPECT_EQ(device.frames[2].substr(0, 14), "BRIO to GEDCOM");
  EXPECT_EQ(device.frames[5].substr(0, 26), std::string(14, ' ') + "KESTRO  MENU");
  EXPECT_EQ(device.beeps, 0);
}

TEST_F(ConverterTest, MissingConverterIsThePlatformReport) {
  // G in either case; the error screen is not shown, the terminal is given
  // back and 53 goes to stderr with exit status 2.
  for (const char* key : {"G", "g"}) {
    program.output = std::make_unique<OutputFile>(disk, "OPEN.TXT", OutputFile::Mode::kReplace);
    program.output->Write("kept");
    console.Clear();
    Type(key);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHandled([&] { ConverterNotice(program); }), 2);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("53"), std::string::npos) << report;
    EXPECT_EQ(device.finishes, 1);  // once: the console gives the terminal back once
    EXPECT_EQ(program.errorHandling, ErrorHandling::kOutOfForce);
    EXPECT_FALSE(program.output);  // every file closed first
    EXPECT_FALSE(FileExists("OPEN.TXT"));  // unfinished: taken back
    EXPECT_EQ(Row(1), "BRIO to GEDCOM  and/or  GEDCOM to BRIO conversions can be made");
  }
}

}  // namespace
}  // namespace kestro
