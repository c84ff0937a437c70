// The console prompts on the test console: the single-key input with its
// marker, the pause prompt, beep-and-wait, the line editor, the field and
// line prompts, the progress ruler and text at a column.
#include <gtest/gtest.h>

#include "common/number_forms.h"
#include "common/prompts.h"
#include "platform/run_time_error.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class PromptsTest : public KestroTest {};

TEST_F(PromptsTest, SingleKeyMarkerBlinksAtTheAnswerAndStays) {
  program.foreground = 14;
  console.SetColours(14, 1);
  console.Write("Continue (Y or n)");
  Type("y");
  EXPECT_EQ(SingleKeyInput(program), 'Y');
  const Cell& marker = CellAt(1, 18);
  EXPECT_EQ(marker.glyph, U'\u25AC');  // CP437 22
  EXPECT_EQ(marker.foreground, 14 + 16);
  EXPECT_EQ(marker.background, 1);
  EXPECT_EQ(console.Column(), 18);  // the cursor stands on the marker
  EXPECT_EQ(console.screen().foreground, 14);
  EXPECT_EQ(device.frames.size(), 1u);
}

TEST_F(PromptsTest, SingleKeyAnswers) {
  struct Case {
    int key;
    char answer;
  };
  const Case cases[] = {{'y', 'Y'}, {'Y', 'Y'}, {13, 13}, {27, 27}, {0, 0},
                        {kKeyCursorLeft, 0}, {132, static_cast<char>(142)},
                        {kKeyUnicodeFlag | 0x141, 0}};  // Ł: CP437 lacks it
  for (const Case& c : cases) {
    device.TypeKey(c.key);
    EXPECT_EQ(SingleKeyInput(program), c.answer) << "key " << c.key;
  }
}

TEST_F(PromptsTest, SingleKeyAfterAFullLastRowScrollsOnce) {
  console.Locate(25, 1);
  console.Write(std::string(80, '.'));
  Type("a");
  SingleKeyInput(program);
  EXPECT_EQ(Row(24), std::string(80, '.'));
  EXPECT_EQ(CellAt(25, 1).glyph, U'\u25AC');
  EXPECT_EQ(console.Row(), 25);
  EXPECT_EQ(console.Column(), 1);
}

TEST_F(PromptsTest, SingleKeyWithBlinkingScreenForegroundFailsWithFive) {
  program.foreground = 20;
  Type("a");
  try {
    SingleKeyInput(program);
    FAIL() << "no failure";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, kErrorIllegalArgument);
  }
}

TEST_F(PromptsTest, PausePromptAndBeepAndWait) {
  console.Write("Done");
  Type("q");
  PausePrompt(program);
  EXPECT_EQ(Row(2), "Press any key to continue...");
  EXPECT_EQ(console.Column(), 29);
  EXPECT_EQ(CellAt(2, 29).glyph, U' ');  // no marker

  BeepAndWait(program);
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.waits, std::vector<int>{5});
}

TEST_F(PromptsTest, LineEditorKeys) {
  struct Case {
    std::vector<int> keys;  // Enter is added at the end
    std::string line;
  };
  const Case cases[] = {
      {{'a', 'b', 'c'}, "abc"},
      {{'a', 'b', kKeyBackspace, 'c'}, "ac"},
      {{'a', 'b', kKeyCursorLeft}, "a"},
      {{kKeyBackspace, 'x'}, "x"},
      {{'a', 'b', 'c', kKeyEscape}, ""},
      {{'a', kKeyEscape, 'z'}, "z"},
      {{'a', 0, 'b'}, "ab"},  // a key without a character adds nothing
      {{'a', kKeyUnicodeFlag | 0x141, 'b'}, "ab"},  // nor does one CP437 lacks
      {{' ', ',', ' '}, " , "},
  };
  for (const Case& c : cases) {
    console.Clear();
    for (int key : c.keys) device.TypeKey(key);
    Type("\r");
    EXPECT_EQ(ReadTypedLine(program), c.line);
    std::string shown = c.line;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(Row(1), shown);  // the screen shows what the line holds
    EXPECT_EQ(console.Row(), 2);
    EXPECT_EQ(console.Column(), 1);
  }
}

TEST_F(PromptsTest, LineEditorKeepsAtMost255Characters) {
  Type(std::string(300, 'k') + "\r");
  EXPECT_EQ(ReadTypedLine(program), std::string(255, 'k'));
  // One frame, at the start of the line, not one per key.
  EXPECT_EQ(device.frames.size(), 1u);
}

TEST_F(PromptsTest, LineEditorBackspaceCrossesARowStart) {
  Type(std::string(81, 'w'));
  device.TypeKey(kKeyBackspace);
  device.TypeKey(kKeyBackspace);
  Type("\r");
  EXPECT_EQ(ReadTypedLine(program), std::string(79, 'w'));
  EXPECT_EQ(Row(1), std::string(79, 'w'));
  EXPECT_EQ(Row(2), "");
}

TEST_F(PromptsTest, FieldPromptFollowsTheQuestion) {
  console.Write("GEDCOM directory");
  Type("  C:\\GED\\,X\r");
  EXPECT_EQ(FieldPromptText(program), "C:\\GED\\");
  EXPECT_EQ(Row(1), "GEDCOM directory?   C:\\GED\\,X");
}

TEST_F(PromptsTest, LinePromptDeliversTheWholeLine) {
  Type(" Smith, John \r");
  EXPECT_EQ(LinePrompt(program, "Name: "), " Smith, John ");
  EXPECT_EQ(Row(1), "Name:  Smith, John");
}

TEST_F(PromptsTest, ProgressRulerAndEightyDotsARow) {
  ProgressRuler(program);
  EXPECT_EQ(Row(1), "        10        20        30        40        50        60        70");
  EXPECT_EQ(Row(2), "         |         |         |         |         |         |         |");
  for (int i = 0; i < 170; ++i) console.Write(".");
  EXPECT_EQ(Row(3), std::string(80, '.'));
  EXPECT_EQ(Row(4), std::string(80, '.'));
  EXPECT_EQ(Row(5), std::string(10, '.'));
  // A full row followed by a line break leaves no empty row.
  console.Clear();
  console.Write(std::string(80, '.'));
  console.LineBreak();
  console.Write("x");
  EXPECT_EQ(Row(2), "x");
}

TEST_F(PromptsTest, ProgressRulerStartsAFreshRow) {
  console.Write("PLEASE WAIT");
  ProgressRuler(program);
  EXPECT_EQ(Row(2).substr(8, 2), "10");
  EXPECT_EQ(Row(3).substr(9, 1), "|");
}

TEST_F(PromptsTest, TextAtColumn) {
  console.Write("abc");
  TextAtColumn(program, 10);
  EXPECT_EQ(console.Row(), 1);
  EXPECT_EQ(console.Column(), 10);
  TextAtColumn(program, 10);  // already there: nothing written
  EXPECT_EQ(console.Column(), 10);
  TextAtColumn(program, 5);  // beyond it: a line break first
  EXPECT_EQ(console.Row(), 2);
  EXPECT_EQ(console.Column(), 5);
  WriteNumber(program, 5);
  EXPECT_EQ(console.Column(), 8);
}

}  // namespace
}  // namespace kestro
