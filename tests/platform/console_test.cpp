// The console over its screen model: colours in range, and clearing.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "platform/test_console.h"

namespace kestro {
namespace {

// SetColours takes a foreground from 0 to 31 and a background and border from 0 to 15; anything
// outside throws RunTimeError with kErrorIllegalArgument.
TEST(Console, ColourRanges) {
  TestConsoleDevice device;
  Console console(device);
  struct Case {
    int foreground, background, border;
    bool accepted;
  };
  const Case cases[] = {
      {0, 0, 0, true},   {31, 15, 15, true}, {32, 0, 0, false}, {-1, 0, 0, false},
      {7, 16, 0, false}, {7, -1, 0, false},  {7, 0, 16, false}, {7, 0, -1, false},
  };
  for (const Case& c : cases) {
    // Resetting to 7,0,0 before each case lets the catch block check that a refused call left the
    // colours untouched.
    console.SetColours(7, 0, 0);
    try {
      console.SetColours(c.foreground, c.background, c.border);
      EXPECT_TRUE(c.accepted) << c.foreground << "," << c.background << "," << c.border;
    } catch (const RunTimeError& error) {
      EXPECT_FALSE(c.accepted) << c.foreground << "," << c.background << "," << c.border;
      EXPECT_EQ(error.code, kErrorIllegalArgument);
      // Nothing changed.
      EXPECT_EQ(console.screen().foreground, 7);
      EXPECT_EQ(console.screen().border, 0);
    }
  }
  // Passing std::nullopt keeps the foreground in force, so only the background becomes 4.
  console.SetColours(std::nullopt, 4);
  EXPECT_EQ(console.screen().foreground, 7);
  EXPECT_EQ(console.screen().background, 4);
}

TEST(Console, ClearFillsWithTheBackgroundInForce) {
  TestConsoleDevice device;
  Console console(device);
  console.Write("text");
  console.SetColours(14, 1);
  console.Clear();
  // The cleared screen's middle cell takes background 1 set after the text was written, and the
  // cursor returns to row 1, column 1; the text is 24 empty rows.
  EXPECT_EQ(console.screen().Row(12)[40].background, 1);
  EXPECT_EQ(console.Row(), 1);
  EXPECT_EQ(console.Column(), 1);
  EXPECT_EQ(ScreenText(console.screen()), std::string(24, '\n'));
}

}  // namespace
}  // namespace kestro
