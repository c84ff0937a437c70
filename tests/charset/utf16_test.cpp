// UTF-16 in both byte orders, and back without losing a unit; UTF-16 files
// read as UTF-8 a piece at a time, and written back.
#include "charset/utf16.h"

#include <gtest/gtest.h>

#include "support/kestro_test.h"

namespace kestro {
namespace {

using namespace std::string_view_literals;

TEST(Utf16Test, ReadsAndWritesBothByteOrders) {
  struct Case {
    std::string_view le, be;
    const char* utf8;
  };
  const Case cases[] = {
      {"J\0\xE4\0"sv, "\0J\0\xE4"sv, "Jä"},
      {"\x3D\xD8\x00\xDE"sv, "\xD8\x3D\xDE\x00"sv, "\xF0\x9F\x98\x80"},  // a surrogate pair
      {"\r\0\n\0"sv, "\0\r\0\n"sv, "\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.le, false, true), c.utf8);
    EXPECT_EQ(Utf16ToUtf8(c.be, true, true), c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8, false), c.le);
    EXPECT_EQ(Utf8ToUtf16(c.utf8, true), c.be);
  }
}

TEST(Utf16Test, ALoneSurrogateSurvivesTheRoundTripOrBecomesFffd) {
  const std::string_view lone = "a\0\x00\xD8z\0"sv;  // a, high surrogate, z
  EXPECT_EQ(Utf16ToUtf8(lone, false, true), "a\xEF\xBF\xBDz");
  const std::string kept = Utf16ToUtf8(lone, false, false);
  EXPECT_EQ(kept, "a\xED\xA0\x80z");
  EXPECT_EQ(Utf8ToUtf16(kept, false), lone);
  // An odd last byte is the caller's.
  EXPECT_EQ(Utf16ToUtf8("a\0b"sv, false, true), "a");
  EXPECT_EQ(Utf8ToUtf16("a\x80"sv, false), "a\0\xFD\xFF"sv);
}

class Utf16FileTest : public KestroTest {};

// A surrogate pair across the reader's pieces and an odd last byte.
TEST_F(Utf16FileTest, ReadsPairsAcrossPiecesAndLeavesOutAnOddLastByte) {
  for (const bool bigEndian : {false, true}) {
    std::string utf8(256 * 1024 / 2 - 1, 'a');
    utf8 += "\xF0\x9F\x98\x80 \xC3\xA4\xED\xA0\x80z";  // a pair, ä, a lone surrogate
    std::string bytes = Utf8ToUtf16(utf8, bigEndian);
    bytes += 'x';
    WriteFile("U.GED", bytes);
    InputFile file(disk, "C:U.GED");
    Utf16Reader reader(file, bigEndian);
    std::string read;
    char piece[1000];
    while (const std::size_t got = reader.Read(piece, sizeof piece)) read.append(piece, got);
    EXPECT_EQ(read, utf8) << bigEndian;
  }
}

TEST_F(Utf16FileTest, WritesUtf8CutAnywhereAsTheWholeWouldBe) {
  const std::string utf8 = "0 HEAD\r\n1 NAME J\xC3\xA4ger \xE7\x8E\x8B \xF0\x9F\x98\x80\xED\xA0\x80\r\n";
  for (std::size_t cut = 0; cut <= utf8.size(); ++cut) {
    Utf16Writer writer(false);
    std::string first, second;
    writer(std::string_view(utf8).substr(0, cut), false, first);
    writer(std::string_view(utf8).substr(cut), true, second);
    EXPECT_EQ(first + second, Utf8ToUtf16(utf8, false)) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace kestro
