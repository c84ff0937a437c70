/*
 * Checks that YearText returns the first run of exactly three or four digits in a date value, with
 * three digits padded to four by a leading zero. Runs of two or five digits, and runs touching a
 * question mark, are skipped. A value with no such run gives an empty string.
 */
#include "tafel/collection_year.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

TEST(YearTextTest, FirstRunOfThreeOrFourDigits) {
  struct Case {
    const char* value;
    const char* year;  // empty: no year
  };
  const Case cases[] = {
      {"12 JAN 1850", "1850"},
      {"ABT 1850", "1850"},
      {"ABT/1850", "1850"},
      {"BET 1850 AND 1860", "1850"},
      {"1680/81", "1680"},
      {"@#DJULIAN@ 1700", "1700"},
      {"1850", "1850"},
      {"4/1850", "1850"},
      {"742", "0742"},
      {"3 MAR 742", "0742"},
      {"18", ""},
      {"12345 1850", "1850"},  // a longer run is no year
      {"185?", ""},
      {"1850?", ""},
      {"?1850 1860", "1860"},
      {"ABT 1850?", ""},
      {"", ""},
      {"UNKNOWN", ""},
      {"12 JANUARY IN THE YEAR 18491 185", "0185"},  // 32 bytes, the year in the last
      {"12 JANUARY IN THE YEAR 18491 1850", "1850"},  // longer than 32
      {"IN THE YEAR OF OUR LORD 1849?, OR 1850", "1850"},
  };
  // One buffer serves every case, so stale digits from one call would show up in the next.
  YearDigits digits;
  for (const Case& c : cases) {
    EXPECT_EQ(YearText(c.value, digits), c.year) << c.value;
  }
}

}  // namespace
}  // namespace kestro
