// WARNING: YearText runs once per dated birth of a scan (files of a million
// individuals); please benchmark any changes you make to it.
#include "gedcom/date_year.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/number_forms.h"
#include "common/vector_bytes.h"
#include "platform/hebrew_calendar.h"

namespace kestro {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr int kNoYear = -1;

// Longer date values are rare; they take the byte-by-byte way.
constexpr std::size_t kMasked = 32;

enum class Calendar { kGregorian, kJulian, kHebrew, kFrench, kWithoutYear };

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `word` is `upper` (capitals) without regard to case.
bool WordIs(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Upper(word[i]) != upper[i]) return false;
  }
  return true;
}

bool StartsWithUpper(std::string_view text, std::size_t at, std::string_view upper) {
  return text.size() - at >= upper.size() && WordIs(text.substr(at, upper.size()), upper);
}

// --- The run of digits that is the year -------------------------------------

struct Run {
  std::size_t start = kNone;
  std::size_t end = kNone;
};

// Whether the run of digits from `start` to `end` is the year.
bool IsYearRun(std::string_view value, std::size_t start, std::size_t end) {
  const std::size_t length = end - start;
  if (length != 3 && length != 4) return false;
  // Dates such as 185? or 1850? name no year for sure.
  if (start > 0 && value[start - 1] == '?') return false;
  return end == value.size() || value[end] != '?';
}

// YearRun of a value of at most kMasked bytes, copied to `piece` (zero
// padded): the digits as one bit mask, and a step per run of digits rather
// than a branch per byte.
inline Run MaskedYearRun(std::string_view value, const char* piece) {
  std::uint64_t runs = DigitBits16(piece) | std::uint64_t{DigitBits16(piece + 16)} << 16;
  while (runs != 0) {
    const auto start = static_cast<std::size_t>(__builtin_ctzll(runs));
    // Bit 63 is never a digit, so the run ends.
    const std::size_t end = start + static_cast<std::size_t>(__builtin_ctzll(~(runs >> start)));
    if (IsYearRun(value, start, end)) return {start, end};
    runs &= ~((std::uint64_t{1} << end) - 1);
  }
  return {};
}

// The first run of three or four digits that is no part of a longer run and
// touches no "?".
inline Run YearRun(std::string_view value) {
  const std::size_t size = value.size();
  if (size <= kMasked) {
    char piece[kMasked] = {};
    if (size > 0) std::memcpy(piece, value.data(), size);
    return MaskedYearRun(value, piece);
  }
  std::size_t at = 0;
  while (at < size) {
    if (!IsDigit(value[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < size && IsDigit(value[at])) ++at;
    if (IsYearRun(value, start, at)) return {start, at};
  }
  return {};
}

int Number(std::string_view digits) { return static_cast<int>(LeadingNumber(digits)); }

// --- Days --------------------------------------------------------------------

// The Julian day number of a day of the Julian calendar.
long JulianCalendarDay(long year, long month, long day) {
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

// The (proleptic) Gregorian year of a Julian day number.
long GregorianYearOf(long dayNumber) {
  const long a = dayNumber + 32044;
  const long b = (4 * a + 3) / 146097;
  const long c = a - 146097 * b / 4;
  const long d = (4 * c + 3) / 1461;
  const long e = c - 1461 * d / 4;
  const long m = (5 * e + 2) / 153;
  return 100 * b + d - 4800 + m / 10;
}

// --- The words of one date ---------------------------------------------------

constexpr std::string_view kJulianMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::string_view kHebrewMonths[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                              "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::string_view kFrenchMonths[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV",
                                              "VENT", "GERM", "FLOR", "PRAI", "MESS",
                                              "THER", "FRUC", "COMP"};

template <std::size_t N>
int MonthOf(std::string_view word, const std::string_view (&codes)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (WordIs(word, codes[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

int MonthOf(std::string_view word, Calendar calendar) {
  switch (calendar) {
    case Calendar::kJulian: return MonthOf(word, kJulianMonths);
    case Calendar::kHebrew: return MonthOf(word, kHebrewMonths);
    case Calendar::kFrench: return MonthOf(word, kFrenchMonths);
    default: return 0;
  }
}

bool IsNumberWord(std::string_view word, std::size_t most) {
  if (word.empty() || word.size() > most) return false;
  for (const char c : word) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// The words of a date, split at blanks.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}
  // The next word, or empty at the end.
  std::string_view Next() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Month and day of a date in a calendar with month codes: the first month
// code, and the number (one or two digits) right before it.
struct MonthDay {
  int month = 1;
  int day = 1;
};
MonthDay MonthDayOf(std::string_view date, Calendar calendar) {
  Words words(date);
  std::string_view before;
  for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
    if (const int month = MonthOf(word, calendar); month != 0) {
      return {month, IsNumberWord(before, 2) ? Number(before) : 1};
    }
    before = word;
  }
  return {};
}

// The Gregorian year of one date (no FROM, TO, BET or AND in it).
int DateYearIn(std::string_view date, Calendar calendar) {
  switch (calendar) {
    case Calendar::kWithoutYear: return kNoYear;
    case Calendar::kGregorian: {
      const Run run = YearRun(date);
      return run.start == kNone ? kNoYear : Number(date.substr(run.start, run.end - run.start));
    }
    case Calendar::kJulian:
    case Calendar::kHebrew: {
      const Run run = YearRun(date);
      if (run.start == kNone) return kNoYear;
      const int year = Number(date.substr(run.start, run.end - run.start));
      const MonthDay at = MonthDayOf(date, calendar);
      const long day = calendar == Calendar::kJulian
                           ? JulianCalendarDay(year, at.month, at.day)
                           : HebrewDayNumber(year, at.month, at.day);
      if (day < 0) return kNoYear;
      return static_cast<int>(GregorianYearOf(day));
    }
    case Calendar::kFrench: {
      // The year is the first number that no month code follows.
      Words words(date);
      std::string_view word = words.Next();
      while (!word.empty()) {
        const std::string_view next = words.Next();
        if (IsNumberWord(word, 4) && MonthOf(next, Calendar::kFrench) == 0) {
          const int year = Number(word);
          if (year < 1) return kNoYear;
          const MonthDay at = MonthDayOf(date, calendar);
          // From 22 September to 31 December are 101 days.
          const int dayOfYear = (at.month - 1) * 30 + (at.day - 1);
          return 1791 + year + (dayOfYear >= 101 ? 1 : 0);
        }
        word = next;
      }
      return kNoYear;
    }
  }
  return kNoYear;
}

Calendar CalendarOfEscape(std::string_view name) {
  if (WordIs(name, "GREGORIAN")) return Calendar::kGregorian;
  if (WordIs(name, "JULIAN")) return Calendar::kJulian;
  if (WordIs(name, "HEBREW")) return Calendar::kHebrew;
  if (WordIs(name, "FRENCH R")) return Calendar::kFrench;
  // ROMAN, UNKNOWN and any other.
  return Calendar::kWithoutYear;
}

// Whether the word at `i` is a mark: an escape, an extension calendar or
// FRENCH_R, a calendar keyword that changes the reading (JULIAN, HEBREW) or
// an epoch (BC, BCE, B.C.). Marks begin words.
bool IsMarkAt(std::string_view value, std::size_t i) {
  switch (value[i]) {
    case '@':
    case '_':
      return true;
    case 'B':
    case 'b':
      return i + 1 < value.size() && (Upper(value[i + 1]) == 'C' || value[i + 1] == '.');
    case 'J':
    case 'j':
      return StartsWithUpper(value, i, "JULIAN");
    case 'H':
    case 'h':
      return StartsWithUpper(value, i, "HEBREW");
    case 'F':
    case 'f':
      return StartsWithUpper(value, i, "FRENCH_R");
    default:
      return false;
  }
}

// The year of a value read date by date.
int MarkedValueYear(std::string_view value) {
  std::size_t dateStart = 0;
  Calendar calendar = Calendar::kGregorian;
  bool beforeEra = false;
  std::size_t at = 0;
  while (true) {
    while (at < value.size() && IsBlank(value[at])) ++at;
    const std::size_t wordStart = at;
    if (at < value.size() && value[at] == '@' && StartsWithUpper(value, at, "@#D")) {
      // An escape may hold a blank (@#DFRENCH R@).
      const std::size_t close = value.find('@', at + 3);
      calendar = close == kNone ? Calendar::kWithoutYear
                                : CalendarOfEscape(value.substr(at + 3, close - at - 3));
      at = close == kNone ? value.size() : close + 1;
      continue;
    }
    while (at < value.size() && !IsBlank(value[at])) ++at;
    const std::string_view word = value.substr(wordStart, at - wordStart);
    const bool ends = word.empty();
    if (ends || WordIs(word, "FROM") || WordIs(word, "TO") || WordIs(word, "BET") ||
        WordIs(word, "AND")) {
      if (!beforeEra) {
        const int year = DateYearIn(value.substr(dateStart, wordStart - dateStart), calendar);
        if (year != kNoYear) return year;
      }
      if (ends) return kNoYear;
      // The next date has a calendar of its own.
      dateStart = at;
      calendar = Calendar::kGregorian;
      beforeEra = false;
    } else if (WordIs(word, "GREGORIAN")) {
      calendar = Calendar::kGregorian;
    } else if (WordIs(word, "JULIAN")) {
      calendar = Calendar::kJulian;
    } else if (WordIs(word, "HEBREW")) {
      calendar = Calendar::kHebrew;
    } else if (WordIs(word, "FRENCH_R")) {
      calendar = Calendar::kFrench;
    } else if (word.front() == '_') {
      calendar = Calendar::kWithoutYear;
    } else if (WordIs(word, "BCE") || WordIs(word, "BC") || WordIs(word, "B.C.")) {
      beforeEra = true;
    }
  }
}

std::string_view Digits(int year, YearDigits& digits) {
  if (year < 0 || year > 9999) return {};
  for (int i = 3; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + year % 10);
    year /= 10;
  }
  return std::string_view(digits.data(), digits.size());
}

}  // namespace

std::string_view YearText(std::string_view dateValue, YearDigits& digits) {
  const std::size_t size = dateValue.size();
  Run run;
  if (size <= kMasked) {
    // Most values hold no mark: the starts of words are found as a bit mask
    // and each looked at, before the year is read as Gregorian.
    char piece[kMasked] = {};
    CopyShort(piece, dateValue.data(), size);
    const std::uint32_t blanks = EqualBits16(piece, ' ') | EqualBits16(piece + 16, ' ') << 16 |
                                 EqualBits16(piece, '\t') | EqualBits16(piece + 16, '\t') << 16;
    const std::uint32_t inValue = size == kMasked ? ~std::uint32_t{0}
                                                  : (std::uint32_t{1} << size) - 1;
    const std::uint32_t words = ~blanks & inValue;
    for (std::uint32_t starts = words & ~(words << 1); starts != 0; starts &= starts - 1) {
      if (IsMarkAt(dateValue, static_cast<std::size_t>(__builtin_ctz(starts)))) {
        return Digits(MarkedValueYear(dateValue), digits);
      }
    }
    run = MaskedYearRun(dateValue, piece);
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      if ((i == 0 || IsBlank(dateValue[i - 1])) && IsMarkAt(dateValue, i)) {
        return Digits(MarkedValueYear(dateValue), digits);
      }
    }
    run = YearRun(dateValue);
  }
  if (run.start == kNone) return {};
  if (run.end - run.start == 3) {
    digits[0] = '0';
    std::memcpy(digits.data() + 1, dateValue.data() + run.start, 3);
  } else {
    std::memcpy(digits.data(), dateValue.data() + run.start, 4);
  }
  return std::string_view(digits.data(), digits.size());
}

int DateYear(std::string_view dateValue) {
  YearDigits digits;
  const std::string_view text = YearText(dateValue, digits);
  return text.empty() ? 0 : Number(text);
}

}  // namespace kestro
