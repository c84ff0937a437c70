/*
 * Checks that a year is read from GEDCOM date values: Gregorian text, other calendars converted to
 * the Gregorian year of the day they name, and ranges whose dates may each use a different
 * calendar. Each table of value and expected-year pairs goes through ExpectYears. ExpectYears
 * checks both YearText, which gives four-digit text or empty, and DateYear, which gives a number
 * or zero, against the same row. The two functions must therefore agree on every value.
 */
#include "gedcom/date_year.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

// An empty year means no year is found, so DateYear must then return 0.
struct Case {
  const char* value;
  const char* year;  // empty: no year
};

// One YearDigits buffer is reused across all rows, so each result must depend only on its own
// value; the value is streamed after each check so a failure names its row.
void ExpectYears(const Case* begin, const Case* end) {
  YearDigits digits;
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(YearText(c->value, digits), c->year) << c->value;
    // std::stoi drops the padding that YearText shows: "0742" gives 742.
    EXPECT_EQ(DateYear(c->value), *c->year == '\0' ? 0 : std::stoi(c->year)) << c->value;
  }
}

// A run of two or five digits is skipped, a three-digit run is padded to four, and a run touching
// a '?' is passed over for a later one.
TEST(DateYearTest, GregorianYearIsTheFirstRunOfThreeOrFourDigits) {
  const Case cases[] = {
      {"12 JAN 1850", "1850"},
      {"ABT 1850", "1850"},
      {"ABT/1850", "1850"},
      {"BET 1850 AND 1860", "1850"},
      {"1680/81", "1680"},
      {"1850", "1850"},
      {"4/1850", "1850"},
      {"742", "0742"},
      {"3 MAR 742", "0742"},
      {"ABT 930", "0930"},
      {"0979", "0979"},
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
      {"@#DGREGORIAN@ 12 FEB 1850", "1850"},
      {"GREGORIAN 1850", "1850"},
      {"12 FEB 1850", "1850"},  // FEB and ABT are no epoch
  };
  ExpectYears(std::begin(cases), std::end(cases));
}

// Julian dates move forward ten days from 1582 and eleven from March 1700. That is why 21 DEC 1700
// plus eleven days becomes 1 JAN 1701. A month or year alone counts as its first day. Calendar
// escapes and keywords are matched in any letter case.
TEST(DateYearTest, OtherCalendarsGiveTheGregorianYearOfTheDayTheyName) {
  const Case cases[] = {
      // Julian: ten days behind from 1582, eleven from March 1700.
      {"@#DJULIAN@ 1700", "1700"},
      {"@#DJULIAN@ 20 DEC 1700", "1700"},
      {"@#DJULIAN@ 21 DEC 1700", "1701"},
      {"@#DJULIAN@ 21 DEC 1582", "1582"},
      {"@#DJULIAN@ 22 DEC 1582", "1583"},
      {"@#DJULIAN@ DEC 1700", "1700"},  // a month alone is its first day
      {"JULIAN 25 DEC 1700", "1701"},
      {"abt @#djulian@ 25 dec 1700", "1701"},
      {"@#DJULIAN@ 25 DEC 1700/01", "1701"},
      {"@#DJULIAN@ 979", "0979"},
      // Hebrew: Tevet 5784 began on 13 December 2023.
      {"@#DHEBREW@ 1 TSH 5600", "1839"},
      {"@#DHEBREW@ 5600", "1839"},
      {"@#DHEBREW@ 19 TVT 5784", "2023"},
      {"@#DHEBREW@ 20 TVT 5784", "2024"},
      {"HEBREW ADS 5784", "2024"},
      {"@#DHEBREW@ 15 NSN 5785", "2025"},
      // French Republican: year N began on 22 September of 1791+N.
      {"@#DFRENCH R@ 25 VEND 2", "1793"},
      {"@#DFRENCH R@ 2", "1793"},
      {"FRENCH_R 11 NIVO 2", "1793"},
      {"FRENCH_R 12 NIVO 2", "1794"},
      {"@#DFRENCH R@ 3 COMP 11", "1803"},
      {"@#DFRENCH R@ FRIM 12", "1803"},
      {"@#Dfrench r@ 1 vend 12", "1803"},
  };
  ExpectYears(std::begin(cases), std::end(cases));
}

// The first date of a range that yields a year wins. BCE dates, unknown calendars and an escape
// without its closing '@' yield none, so the next date is tried.
TEST(DateYearTest, EachDateOfARangeHasItsOwnCalendarAndDatesWithoutYearArePassedOver) {
  const Case cases[] = {
      {"444 BCE", ""},
      {"444 B.C.", ""},
      {"ABT 444 bc", ""},
      {"BET 100 BCE AND 1850", "1850"},
      {"FROM @#DJULIAN@ 25 DEC 1700 TO 1710", "1701"},
      {"BET 1690 AND @#DJULIAN@ 25 DEC 1700", "1690"},
      {"BET @#DFRENCH R@ 2 AND 1800", "1793"},
      {"FROM @#DHEBREW@ 5600 TO 5600", "1839"},
      {"BET @#DROMAN@ 1850 AND 1860", "1860"},
      {"@#DUNKNOWN@ 1850", ""},
      {"@#DFOO@ 1850", ""},
      {"_MAYAN 1850", ""},
      {"FROM _MAYAN 1850 TO JULIAN 25 DEC 1700", "1701"},
      {"@#DJULIAN 1850", ""},  // an escape without its end
  };
  ExpectYears(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace kestro
