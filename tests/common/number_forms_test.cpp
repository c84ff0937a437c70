// The two number forms: on the screen a sign position, the digits and one
// trailing blank; as text the same without the trailing blank.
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

}  // namespace
}  // namespace kestro
