// The month text of the Tiny Tafel date line.
#include "gedcom/month_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kestro {
namespace {

TEST(MonthTextTest, EveryMonthHasItsBlankAndThreeLetters) {
  const char* expected[] = {" Jan", " Feb", " Mar", " Apr", " May", " Jun",
                            " Jul", " Aug", " Sep", " Oct", " Nov", " Dec"};
  for (int month = 1; month <= 12; ++month) {
    char date[11];
    std::snprintf(date, sizeof date, "%02d-05-1990", month);
    EXPECT_EQ(MonthTextOf(date), expected[month - 1]) << date;
  }
  EXPECT_EQ(MonthTextOf("13-01-1990"), "");
  EXPECT_EQ(MonthTextOf(""), "");
}

}  // namespace
}  // namespace kestro
