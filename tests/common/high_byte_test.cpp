// The test that keeps ASCII text on the fast paths: a high byte is found
// wherever it stands.
#include "common/high_byte.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

TEST(HighByteTest, FindsAHighByteAnywhere) {
  std::string text(40, 'a');
  EXPECT_FALSE(HasHighByte(text));
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string marked = text;
    marked[at] = '\x80';
    EXPECT_TRUE(HasHighByte(marked)) << at;
  }
}

}  // namespace
}  // namespace kestro
