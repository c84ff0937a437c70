// UTF-16 in both byte orders, and back without losing a unit.
#include "charset/utf16.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kestro
