// Option 5: the colour screen, the values refused, record 3 of KESTRO.CFN
// and the values the console refuses, which leave the file as it was.
#include <gtest/gtest.h>

#include "shell/colour_setting.h"
#include "support/shell_fixture.h"

namespace kestro {
namespace {

std::string Record(const std::string& text) {
  std::string record = text;
  record.resize(72, ' ');
  return record;
}

class ColourSettingTest : public ShellTest {
 protected:
  int SetColours(std::string_view keys) {
    Type(keys);
    return RunHandled([&] { ColourSetting(program); });
  }
};

TEST_F(ColourSettingTest, ScreenShowsTheColoursInForce) {
  EXPECT_EQ(SetColours("14,1,1\r"), -1);
  const std::vector<std::string> expected = {
      "  If you have a color monitor you may change colors.",
      "",
      " *** <foreground colors> ***",
      " 0  black        1  blue        2  green       3  cyan       4  red",
      " 5  magenta      6  brown       7  white",
      " 8  gray                  9  high-intensity blue      10 high-intensity green",
      " 11 high-intensity cyan  12 high-intensity red        13 high-intensity magenta",
      " 14 yellow               15 high intensity white",
      "",
      " *** <background colors> ***  0 through 7 above",
      "",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string row = ScreenRowText(device.frameScreens[0], static_cast<int>(i) + 1);
    EXPECT_EQ(row, expected[i]) << "row " << i + 1;
  }
  EXPECT_FALSE(ScreenRowText(device.frameScreens[0], 12).empty());  // the instruction
  EXPECT_EQ(ScreenRowText(device.frameScreens[0], 13), "");
  EXPECT_EQ(ScreenRowText(device.frameScreens[0], 14), " e.g.  14 , 0 , 1   ?");
}

TEST_F(ColourSettingTest, AcceptedValuesTakeEffectAndAreStored) {
  struct Case {
    const char* typed;
    int foreground, background, border;
    const char* record;
  } cases[] = {
      {"14,1,1", 14, 1, 1, " 14, 1, 1"},
      {"1,9,0", 1, 9, 0, " 1, 9, 0"},  // background 9 shows as 1: blue on blue
      {"15,0,12", 15, 0, 12, " 15, 0, 12"},
      {"2.6, 0, 3", 3, 0, 3, " 3, 0, 3"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(driveC / "KESTRO.CFN");
    EXPECT_EQ(SetColours(std::string(c.typed) + "\r"), -1) << c.typed;
    EXPECT_EQ(program.foreground, c.foreground) << c.typed;
    EXPECT_EQ(program.background, c.background) << c.typed;
    EXPECT_EQ(program.border, c.border) << c.typed;
    EXPECT_EQ(console.screen().foreground, c.foreground) << c.typed;
    EXPECT_EQ(console.screen().background, c.background) << c.typed;
    EXPECT_EQ(console.screen().border, c.border) << c.typed;
    // A first run: record 3 alone, the 144 bytes before it of code 0.
    EXPECT_EQ(ReadFile("KESTRO.CFN"), std::string(144, '\0') + Record(c.record)) << c.typed;
  }
  EXPECT_EQ(device.beeps, 0);
}

TEST_F(ColourSettingTest, OnlyRecordThreeIsRewritten) {
  WriteFile("KESTRO.CFN", Record("C:\\GED\\") + Record("C:") + Record(" 14, 0, 1"));
  EXPECT_EQ(SetColours("14,1,1\r"), -1);
  EXPECT_EQ(ReadFile("KESTRO.CFN"), Record("C:\\GED\\") + Record("C:") + Record(" 14, 1, 1"));
}

TEST_F(ColourSettingTest, EqualOrBlinkingForegroundBeepsAndAsksAgain) {
  // Equal colours (an empty line among them) and, our choice, a blinking
  // foreground that would fail every later question.
  EXPECT_EQ(SetColours("7,7,0\r\r20,0,1\r31,0,1\r14,0,1\r"), -1);
  EXPECT_EQ(device.beeps, 4);
  EXPECT_EQ(device.frames.size(), 5u);
  EXPECT_EQ(program.foreground, 14);
  EXPECT_EQ(ReadFile("KESTRO.CFN").substr(144, 9), " 14, 0, 1");
}

TEST_F(ColourSettingTest, ValueTheConsoleRefusesIsASlipAskedAgain) {
  // Each: a beep, the line above the example, the screen again; the file
  // and the colours in force as they were (input ends at the question).
  const std::string stored = Record("C:") + Record("C:") + Record(" 14, 0, 1");
  const std::string ranges = " is no colour: foreground 0-31, background 0-15, border 0-15";
  struct Case {
    const char* typed;
    std::string line;
  } cases[] = {
      {"99,0,1", "99" + ranges},
      {"14,16,1", "16" + ranges},
      {"14,0,-1", "-1" + ranges},
      {"40000,0,1", "40000" + ranges},  // beyond 16 bits too: no error 6
      {"20,0,1", "20 blinks, and KESTRO's questions cannot: foreground 0-15"},
  };
  for (const Case& c : cases) {
    WriteFile("KESTRO.CFN", stored);
    device.beeps = 0;
    device.frames.clear();
    EXPECT_EQ(SetColours(std::string(c.typed) + "\r"), 3) << c.typed;
    EXPECT_EQ(device.beeps, 1) << c.typed;
    ASSERT_EQ(device.frames.size(), 2u) << c.typed;
    EXPECT_EQ(ScreenRowText(device.frameScreens.back(), 14), c.line) << c.typed;
    EXPECT_EQ(ScreenRowText(device.frameScreens.back(), 15), " e.g.  14 , 0 , 1   ?") << c.typed;
    EXPECT_EQ(ReadFile("KESTRO.CFN"), stored) << c.typed;
    EXPECT_EQ(program.foreground, 14) << c.typed;
    EXPECT_EQ(console.screen().background, 0) << c.typed;
  }
  // The line goes with the screen it was shown on: equal colours after it
  // are a beep without a line.
  device.frames.clear();
  device.frameScreens.clear();
  EXPECT_EQ(SetColours("99,0,1\r7,7,0\r14,1,1\r"), -1);
  ASSERT_EQ(device.frameScreens.size(), 3u);
  EXPECT_EQ(ScreenRowText(device.frameScreens[2], 14), " e.g.  14 , 0 , 1   ?");
  EXPECT_EQ(program.background, 1);
}

TEST_F(ColourSettingTest, MenuIsDrawnInTheNewColours) {
  Type(" 514,1,1\r");
  EXPECT_EQ(RunWholeProgram(), 3);
  const Screen& menu = device.frameScreens.back();
  EXPECT_EQ(ScreenRowText(menu, 1), std::string(14, ' ') + "KESTRO  MENU");
  EXPECT_EQ(menu.Row(0)[14].foreground, 14);
  EXPECT_EQ(menu.Row(0)[14].background, 1);
  EXPECT_EQ(menu.border, 1);
}

}  // namespace
}  // namespace kestro
