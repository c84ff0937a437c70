// The two number forms: on the screen a sign position, the digits and one
// trailing blank; as text the same without the trailing blank. And the one
// reading of the number a text begins with.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/number_forms.h"

namespace kestro {
namespace {

TEST(NumberForms, ScreenAndText) {
  struct Case {
    std::int64_t value;
    const char* screen;
    const char* text;
  };
  const Case cases[] = {
      {14, " 14 ", " 14"},
      {0, " 0 ", " 0"},
      {-3, "-3 ", "-3"},
      {5, " 5 ", " 5"},
      {-32768, "-32768 ", "-32768"},
      {100000, " 100000 ", " 100000"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808 ", "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberOnScreen(c.value), c.screen) << c.value;
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

TEST(NumberForms, LeadingNumber) {
  struct Case {
    const char* text;
    long unsigned_;  // signs not allowed
    long signed_;    // signs allowed
  };
  const Case cases[] = {
      {"1850", 1850, 1850},
      {"  0812 ", 812, 812},
      {"19th", 19, 19},
      {"    ", 0, 0},
      {"", 0, 0},
      {"abc", 0, 0},
      {"-44", 0, -44},
      {" +7", 0, 7},
      {"- 5", 0, 0},           // the digits follow the sign at once
      {"12 34", 12, 12},       // the first run of digits only
      {"99999999999999999999", 999999999, 999999999},  // nine digits, no overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.unsigned_) << c.text;
    EXPECT_EQ(LeadingNumber(c.text, true), c.signed_) << c.text;
  }
}

}  // namespace
}  // namespace kestro
