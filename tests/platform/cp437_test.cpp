// The one UTF-8 decoder, shared by the script console's keys and the host
// names of the DOS disk: every length, and each way a sequence can be broken.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestro {
namespace {

TEST(Cp437, DecodeUtf8) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> codePoint;  // nothing: no character
    std::size_t length = 0;
  };
  const Case cases[] = {
      {"a\xc3", U'a', 1},
      {"\xc3\xa4z", U'\u00E4', 2},
      {"\xe2\x96\xac", U'\u25AC', 3},
      {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
      {"\xc1\x81", U'A', 2},         // overlong: decoded as it stands
      {"\x84", std::nullopt},        // a continuation byte leads
      {"\xf8\x88\x80\x80\x80", std::nullopt},
      {"\xe2\x96", std::nullopt},    // cut short
      {"\xe2\x96z", std::nullopt},   // no continuation byte
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Utf8Decoded> decoded = DecodeUtf8(c.bytes);
    ASSERT_EQ(decoded.has_value(), c.codePoint.has_value()) << c.bytes;
    if (!decoded) continue;
    EXPECT_EQ(decoded->codePoint, *c.codePoint) << c.bytes;
    EXPECT_EQ(decoded->length, c.length) << c.bytes;
  }
}

}  // namespace
}  // namespace kestro
