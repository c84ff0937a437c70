// The typed line read as UTF-8 text: CP437 keys and characters CP437 lacks,
// echo, and Backspace over wide characters and marks.
#include <gtest/gtest.h>

#include "common/unicode_line.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class UnicodeLineTest : public KestroTest {};

TEST_F(UnicodeLineTest, KeysMakeUtf8Text) {
  struct Case {
    std::vector<int> keys;  // Enter is added at the end
    std::string line;
    std::string shown;
  };
  const int kL = kKeyUnicodeFlag | 0x141;  // Ł
  const int kWang = kKeyUnicodeFlag | 0x738B;  // 王, two cells wide
  const int kAcute = kKeyUnicodeFlag | 0x301;  // a combining mark
  const Case cases[] = {
      {{'j', 132, 'g'}, "jäg", "jäg"},  // ä typed as its CP437 key
      {{kL, 'X', kKeyBackspace, 'U'}, "ŁU", "ŁU"},
      {{kL, kKeyBackspace, kKeyBackspace, 'z'}, "z", "z"},
      {{'a', kWang, 'b'}, "a王b", "a王b"},
      {{'a', kWang, kKeyBackspace, 'b'}, "ab", "ab"},
      {{'e', kAcute, 'x'}, "e\u0301x", "éx"},
      {{'e', kAcute, kKeyCursorLeft, 'x'}, "x", "x"},  // the letter goes with its mark
      {{kAcute, 'x'}, "\u0301x", " \u0301x"},  // a mark alone stands on a blank
      {{'a', kWang, kL, kKeyEscape, 'z'}, "z", "z"},
      {{'a', 0, kKeyCursorLeft + 1, 'b'}, "ab", "ab"},  // keys without a character
  };
  for (const Case& c : cases) {
    console.Clear();
    for (int key : c.keys) device.TypeKey(key);
    Type("\r");
    EXPECT_EQ(ReadTypedLineUtf8(program), c.line);
    EXPECT_EQ(Row(1), c.shown) << c.line;
    EXPECT_EQ(console.Row(), 2);
  }
}

TEST_F(UnicodeLineTest, KeepsAtMost255Characters) {
  for (int i = 0; i < 300; ++i) device.TypeKey(kKeyUnicodeFlag | 0x141);
  Type("\r");
  std::string expected;
  for (int i = 0; i < 255; ++i) expected += "Ł";
  EXPECT_EQ(ReadTypedLineUtf8(program), expected);
}

TEST_F(UnicodeLineTest, BackspaceTakesAWideCharacterBackOverTheRowItWrappedTo) {
  console.Write(std::string(79, '.'));
  device.TypeKey(kKeyUnicodeFlag | 0x738B);
  device.TypeKey(kKeyBackspace);
  Type("x\r");
  EXPECT_EQ(ReadTypedLineUtf8(program), "x");
  EXPECT_EQ(Row(1), std::string(79, '.') + "x");
  EXPECT_EQ(Row(2), "");
}

}  // namespace
}  // namespace kestro
