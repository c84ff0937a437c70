#include "platform/hebrew_calendar.h"

#include <unicode/ucal.h>

#include <cmath>
#include <memory>

namespace kestro {
namespace {

// ICU's months: Tishri 0 ... Shevat 4, Adar I 5, Adar (Adar II) 6, Nisan 7
// ... Elul 12; a common year has no month 5.
constexpr int kIcuAdar = 6;
// Julian day number of 1 January 1970, ICU's day 0.
constexpr long kUnixEpochDay = 2440588;
constexpr double kMillisPerDay = 86400000.0;

bool IsLeapYear(int year) { return (7L * year + 1) % 19 < 7; }

struct CalendarCloser {
  void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};

// Opened once per thread: opening a calendar loads ICU's data.
UCalendar* HebrewCalendar() {
  thread_local const std::unique_ptr<UCalendar, CalendarCloser> calendar = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* opened = ucal_open(u"UTC", -1, "en@calendar=hebrew", UCAL_DEFAULT, &status);
    if (U_FAILURE(status)) {
      if (opened != nullptr) ucal_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<UCalendar, CalendarCloser>(opened);
  }();
  return calendar.get();
}

}  // namespace

long HebrewDayNumber(int year, int month, int day) {
  if (month < 1 || month > 13 || day < 1 || year < 1 || year > 100000) return -1;
  UCalendar* calendar = HebrewCalendar();
  if (calendar == nullptr) return -1;
  int icuMonth = month - 1;
  if (month == 6 || month == 7) icuMonth = IsLeapYear(year) && month == 6 ? kIcuAdar - 1 : kIcuAdar;
  UErrorCode status = U_ZERO_ERROR;
  ucal_clear(calendar);
  ucal_setDate(calendar, year, icuMonth, 1, &status);
  const int last = ucal_getLimit(calendar, UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
  ucal_set(calendar, UCAL_DATE, day < last ? day : last);
  const UDate millis = ucal_getMillis(calendar, &status);
  if (U_FAILURE(status)) return -1;
  return kUnixEpochDay + static_cast<long>(std::floor(millis / kMillisPerDay));
}

}  // namespace kestro
