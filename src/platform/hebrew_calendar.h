#pragma once
// The Hebrew calendar, as ICU's Hebrew calendar reckons it: a day of it as a
// Julian day number.
namespace kestro {

// The Julian day number of day `day` of month `month` of Hebrew year `year`
// (anno mundi). Months run from 1 (Tishri) to 13 (Elul) in a fixed order:
// 6 is Adar I in a leap year and Adar in a common one, 7 Adar II in a leap
// year and Adar in a common one. A day beyond the month's last day counts as
// its last day (Heshvan and Kislev have 29 or 30 days by the year). Returns
// -1 for a month outside 1-13, a day below 1, a year below 1 or one ICU
// cannot reckon.
long HebrewDayNumber(int year, int month, int day);

}  // namespace kestro
