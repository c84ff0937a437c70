// Strict UTF-8, the one reader of it (script keys, host names, the screen,
// the character sets): what is a character, what is not, and where a text
// may be cut.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kestro {
namespace {

TEST(Utf8Test, ReadsWellFormedCharactersAndRefusesTheRest) {
  struct Case {
    const char* bytes;
    char32_t codePoint;
    std::size_t size;
    bool valid;
  };
  const Case cases[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA4x", U'ä', 2, true},
      {"\xE2\x82\xAC", U'€', 3, true},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\x80x", U'\uFFFD', 1, false},              // lone continuation byte
      {"\xC0\x80", U'\uFFFD', 1, false},           // overlong NUL
      {"\xC1\x81", U'\uFFFD', 1, false},           // overlong A
      {"\xE0\x80\x80", U'\uFFFD', 1, false},       // overlong three-byte form
      {"\xED\xA0\x80", U'\uFFFD', 1, false},       // surrogate
      {"\xF4\x90\x80\x80", U'\uFFFD', 1, false},   // above U+10FFFF
      {"\xE2\x82x", U'\uFFFD', 2, false},          // cut by an ASCII byte
      {"\xE2\x82", U'\uFFFD', 2, false},           // cut by the end of the text
      {"\xFF", U'\uFFFD', 1, false},
  };
  for (const Case& c : cases) {
    const Utf8Char got = Utf8Next(c.bytes);
    EXPECT_EQ(got.codePoint, c.codePoint) << c.bytes;
    EXPECT_EQ(got.size, c.size) << c.bytes;
    EXPECT_EQ(got.valid, c.valid) << c.bytes;
  }
}

TEST(Utf8Test, WritesEachCodePointAsTheReaderReadsIt) {
  // The edges of each sequence length, written and read back.
  for (const char32_t codePoint : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFD',
                                   U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
    std::string bytes;
    AppendUtf8(bytes, codePoint);
    const Utf8Char got = Utf8Next(bytes);
    EXPECT_EQ(got.codePoint, codePoint) << std::hex << static_cast<std::uint32_t>(codePoint);
    EXPECT_EQ(got.size, bytes.size()) << std::hex << static_cast<std::uint32_t>(codePoint);
    EXPECT_TRUE(got.valid) << std::hex << static_cast<std::uint32_t>(codePoint);
  }
}

TEST(Utf8Test, ValidityAllowsACutOnlyAtTheEndOfAHead) {
  EXPECT_TRUE(Utf8IsValid("plain"));
  EXPECT_TRUE(Utf8IsValid("J\xC3\xA4ger"));
  EXPECT_FALSE(Utf8IsValid("J\x84ger"));  // CP437 ä
  EXPECT_FALSE(Utf8IsValid("Jo\xC3"));
  EXPECT_TRUE(Utf8IsValid("Jo\xC3", true));
  EXPECT_TRUE(Utf8IsValid("Jo\xE2\x82", true));
  EXPECT_FALSE(Utf8IsValid("Jo\x82", true));  // not the start of a sequence
  EXPECT_FALSE(Utf8IsValid("Jo\xC3x", true));
}

TEST(Utf8Test, CutsOnlyBetweenCharacters) {
  struct Case {
    const char* text;
    std::size_t limit, length;
  };
  const Case cases[] = {
      {"abc", 16, 3},
      {"ab\xC3\xA4", 3, 2},             // ä would straddle the cut
      {"ab\xC3\xA4", 4, 4},
      {"\xE4\xB8\xAD\xE6\x96\x87", 5, 3},  // two Chinese signs, five bytes
      {"a\x80\x80", 2, 2},              // invalid bytes are characters of one byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8CutLength(c.text, c.limit), c.length) << c.text << " at " << c.limit;
  }
}

}  // namespace
}  // namespace kestro
