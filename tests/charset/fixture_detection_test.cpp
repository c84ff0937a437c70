// The set of each character-set fixture, read as a whole file and as a
// head that is too short to show its letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "charset/charset.h"

namespace kestro {
namespace {

std::string Fixture(const std::string& name) {
  const char* source = std::getenv("KESTRO_SOURCE_DIR");
  std::ifstream in(std::string(source != nullptr ? source : "..") + "/tests/fixtures/charsets/" +
                   name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FixtureDetectionTest, EachFixtureIsReadInItsSet) {
  struct Case {
    const char* file;
    CharSet set;
  };
  const Case cases[] = {
      {"UTF8.GED", CharSet::kUtf8},          {"UTF8BOM.GED", CharSet::kUtf8},
      {"UTF16LE.GED", CharSet::kUtf16Le},    {"UTF16BE.GED", CharSet::kUtf16Be},
      {"U16NOBOM.GED", CharSet::kUtf16Le},   {"ANSEL.GED", CharSet::kAnsel},
      {"ANSI.GED", CharSet::kWindows1252},   {"MAC.GED", CharSet::kMacRoman},
      {"PC437.GED", CharSet::kCp437},
      // Mislabels: the bytes are UTF-8 whatever the header says or omits.
      {"MISANSEL.GED", CharSet::kUtf8},      {"NOCHAR8.GED", CharSet::kUtf8},
      {"GED7.GED", CharSet::kUtf8},          {"BOMANSEL.GED", CharSet::kUtf8},
      {"NOCHAR.GED", CharSet::kCp437},
  };
  for (const Case& c : cases) {
    const std::string bytes = Fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const CharSetDetection whole = CharSetDetect(bytes, true);
    EXPECT_EQ(whole.set, c.set) << c.file;
    // A head of the header alone decides later, at the first letter above 127.
    const std::string head = bytes.substr(0, bytes.find("0 @I1@"));
    const CharSetDetection early = CharSetDetect(head, false);
    if (!early.decided) {
      EXPECT_EQ(CharSetDecide(early, bytes), c.set) << c.file;
    }
  }
}

}  // namespace
}  // namespace kestro
