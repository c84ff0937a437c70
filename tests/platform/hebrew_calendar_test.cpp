#include "platform/hebrew_calendar.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// The Julian day number of a day of the Gregorian calendar.
long GregorianDay(long year, long month, long day) {
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

TEST(HebrewCalendarTest, DaysOfTheHebrewYear) {
  struct Case {
    int year, month, day;
    long gregorianYear, gregorianMonth, gregorianDay;
  };
  const Case cases[] = {
      {5600, 1, 1, 1839, 9, 9},      // Rosh Hashanah 5600
      {5784, 4, 1, 2023, 12, 13},    // 1 Tevet
      {5784, 3, 29, 2023, 12, 12},   // Kislev 5784 has 29 days ...
      {5784, 3, 30, 2023, 12, 12},   // ... so its 30th is its last
      {5784, 6, 1, 2024, 2, 10},     // a leap year: Adar I
      {5784, 7, 1, 2024, 3, 11},     // and Adar II
      {5785, 6, 1, 2025, 3, 1},      // a common year: Adar for both
      {5785, 7, 1, 2025, 3, 1},
      {5785, 13, 29, 2025, 9, 22},   // the last day of Elul
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HebrewDayNumber(c.year, c.month, c.day),
              GregorianDay(c.gregorianYear, c.gregorianMonth, c.gregorianDay))
        << c.year << " " << c.month << " " << c.day;
  }
}

TEST(HebrewCalendarTest, NoDayOutsideTheCalendar) {
  EXPECT_EQ(HebrewDayNumber(5784, 0, 1), -1);
  EXPECT_EQ(HebrewDayNumber(5784, 14, 1), -1);
  EXPECT_EQ(HebrewDayNumber(5784, 1, 0), -1);
  EXPECT_EQ(HebrewDayNumber(0, 1, 1), -1);
}

}  // namespace
}  // namespace kestro
