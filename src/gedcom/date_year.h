#pragma once
// The year a GEDCOM date value names: the Gregorian year of the day its first
// dated part names, whatever calendar that part is written in. The one
// reading of dates for everything that takes a year from a file.
//
// The reading, in short:
// - A value is read as its dates: the texts between the words FROM, TO, BET
//   and AND. The first date that gives a year gives the value's year.
// - A date's calendar is marked by an escape (@#DGREGORIAN@, @#DJULIAN@,
//   @#DHEBREW@, @#DFRENCH R@) or a keyword (GREGORIAN, JULIAN, HEBREW,
//   FRENCH_R); unmarked dates are Gregorian. Words, escapes and month codes
//   are matched without regard to case.
// - Gregorian: the first run of three or four digits that is not part of a
//   longer run and touches no "?" (185? is an uncertain year, passed over
//   like a day number); a three-digit run is the year 0xxx. 1680/81 is 1680.
// - Julian and Hebrew: the year the same way, with the month code (JAN ...
//   DEC; TSH CSH KSL TVT SHV ADR ADS NSN IYR SVN TMZ AAV ELL) and the day
//   number before it; the day converts exactly. ADR is Adar I in a leap year
//   and Adar in a common one, ADS Adar II or Adar.
// - French Republican: the year is the first number of one to four digits
//   that no month code (VEND ... FRUC, COMP) follows; year N begins on 22
//   September of 1791+N, with twelve months of 30 days and COMP after FRUC.
// - A month without a day counts as its first day, a year alone as the day
//   it began (Hebrew Y in Y-3761, French N in 1791+N).
// - A date before the common era (BCE, BC, B.C.), in the Roman or an unknown
//   calendar (@#DROMAN@, @#DUNKNOWN@, any other escape) or in an extension
//   calendar (a keyword beginning with "_") gives no year.
#include <array>
#include <string_view>

namespace kestro {

// The least year that counts as known: a smaller one is passed over where a
// known year is updated, and asked for where a year must be written.
inline constexpr int kLeastKnownYear = 100;

// Room for the year text of one date value, reused by the caller so that a
// scan neither allocates nor copies a string per date.
using YearDigits = std::array<char, 4>;

// The year of a date value as four digits (0742, 1850), lying in `digits`;
// empty when the value gives no year (or one beyond 9999).
std::string_view YearText(std::string_view dateValue, YearDigits& digits);

// The year of a date value as a number; 0 when it gives none.
int DateYear(std::string_view dateValue);

}  // namespace kestro
