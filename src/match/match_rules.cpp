/*
 * Turns surname lines into the keys and facts that decide a match. SurnameKeysOf gives a surname
 * its compared form, that form without particle words, and one or two Soundex keys. YearRangeOf
 * gives a line a year range, and PlaceFields gives it a sorted set of place-field hashes. The pair
 * tests work only on these: SameSurname on the strings, RangesMeet and RangesOverlap on the years,
 * SharePlace on the hashes, and MatchScore and MatchListed on the PairFacts a caller fills from
 * them.
 */
#include "match/match_rules.h"

#include <algorithm>
#include <limits>

#include "common/high_byte.h"
#include "common/number_forms.h"
#include "gedcom/soundex.h"
#include "gedcom/state_table.h"
#include "platform/unicode_text.h"

namespace kestro {
namespace {

// An open side stands at the 32-bit limits but is held in 64 bits, so the differences RangesMeet
// takes, at most about 2^32, cannot overflow.
constexpr std::int64_t kOpenStart = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kOpenEnd = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kYearsApart = 20;

// Words that stand before a surname; the two ending in an apostrophe join
// the word after them without a blank.
constexpr std::string_view kParticles[] = {"VAN", "VON", "DE",  "DEL", "DELLA", "DER", "DEN",
                                           "DI",  "DU",  "DA",  "DOS", "DAS",   "LA",  "LE",
                                           "TEN", "TER", "D'",  "L'"};

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// FNV-1a, 64 bits.
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325;
constexpr std::uint64_t kHashPrime = 0x100000001b3;

// The year of four digits, or nothing for "????".
std::optional<std::int64_t> YearOf(std::string_view year) {
  if (year == "????") return std::nullopt;
  return LeadingNumber(year);
}

bool IsYearText(std::string_view year) {
  if (year == "????") return true;
  return year.size() == 4 &&
         std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The particle word a form begins with, with the blanks after it; 0 for none.
std::size_t ParticleLength(std::string_view form) {
  // Every particle begins with one of these letters.
  if (form.empty() || std::string_view("VDLT").find(form[0]) == std::string_view::npos) return 0;
  for (std::string_view particle : kParticles) {
    if (!form.starts_with(particle)) continue;
    std::size_t length = particle.size();
    // A particle without an apostrophe must be a whole word followed by a blank. "DELLA ROSA"
    // passes over "DE" and "DEL" (the next letter is L) and stops at "DELLA", giving 6 with its
    // blank. A bare "VAN" is no particle.
    if (particle.back() != '\'') {
      if (form.size() == length || form[length] != ' ') continue;
    }
    while (length < form.size() && form[length] == ' ') ++length;
    return length;
  }
  return 0;
}

// The hash of a field's compared form; nothing for an empty one. ASCII
// fields are folded where they stand, without a copy.
std::optional<std::uint64_t> FieldHash(std::string_view field) {
  // Fields are cut at commas, so the blanks around each are dropped here; an empty field such as
  // the middle one of "Salem, ,MA" gives nothing.
  field = TrimBlanks(field);
  if (field.empty()) return std::nullopt;
  if (HasHighByte(field)) {
    const std::string form = ComparedForm(field);
    if (form.empty()) return std::nullopt;
    return PlaceFieldHash(form);
  }
  // Capitals folded and the same start and prime as PlaceFieldHash, so an ASCII field hashes as
  // PlaceFieldHash would hash its capitalised text.
  std::uint64_t hash = kHashStart;
  for (char c : field) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    hash = (hash ^ static_cast<unsigned char>(c)) * kHashPrime;
  }
  return hash;
}

void AddFields(std::string_view place, PlaceFieldSet& fields) {
  if (place.empty()) return;
  std::string changed;
  // `changed` holds the abbreviated place and lives through the loop, since `place` may then view
  // it.
  if (AbbreviatePlace(place, changed).Changed()) place = changed;
  for (;;) {
    const std::size_t comma = place.find(',');
    // With no comma left, substr(0, npos) takes the rest, and the loop breaks after hashing that
    // last field.
    if (const std::optional<std::uint64_t> hash = FieldHash(place.substr(0, comma))) {
      fields.push_back(*hash);
    }
    if (comma == std::string_view::npos) break;
    place.remove_prefix(comma + 1);
  }
}

}  // namespace

// Example: "B620" gives 1*1000 + 6*100 + 2*10 + 0 = 1620.
SoundexKey SoundexKeyOf(std::string_view code) {
  return static_cast<SoundexKey>((code[0] - 'A') * 1000 + (code[1] - '0') * 100 +
                                 (code[2] - '0') * 10 + (code[3] - '0'));
}

// The inverse of SoundexKeyOf: 1620 gives 'A'+1, then the digits of 620, so "B620".
std::string SoundexKeyText(SoundexKey key) {
  std::string text(1, static_cast<char>('A' + key / 1000));
  const int digits = key % 1000;
  text += static_cast<char>('0' + digits / 100);
  text += static_cast<char>('0' + digits / 10 % 10);
  text += static_cast<char>('0' + digits % 10);
  return text;
}

std::optional<YearRange> YearRangeOf(std::string_view ancestorYear,
                                     std::string_view descendantYear) {
  if (!IsYearText(ancestorYear) || !IsYearText(descendantYear)) return std::nullopt;
  const std::optional<std::int64_t> ancestor = YearOf(ancestorYear);
  const std::optional<std::int64_t> descendant = YearOf(descendantYear);
  YearRange range{ancestor.value_or(kOpenStart), descendant.value_or(kOpenEnd)};
  // Only when both years are known are they put in order: "1900" and "1850" give 1850 to 1900.
  if (ancestor && descendant && *ancestor > *descendant) std::swap(range.from, range.to);
  return range;
}

// Example: 1800-1820 and 1840-1860 meet, since 1840 - 1820 = 20; had the second begun in 1841,
// they would not.
bool RangesMeet(const YearRange& a, const YearRange& b) {
  return a.from - b.to <= kYearsApart && b.from - a.to <= kYearsApart;
}

bool RangesOverlap(const YearRange& a, const YearRange& b) {
  return a.from <= b.to && b.from <= a.to;
}

std::string ComparedForm(std::string_view utf8) {
  std::string form = Utf8ToAscii(TrimBlanks(utf8));
  for (char& c : form) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // A transliteration may begin or end with a blank of its own.
  const std::string_view trimmed = TrimBlanks(form);
  // Reassigned only when the trim changed something, so the usual case makes no second copy.
  if (trimmed.size() != form.size()) form = std::string(trimmed);
  return form;
}

std::string_view WithoutParticles(std::string_view form) {
  std::string_view rest = form;
  while (const std::size_t length = ParticleLength(rest)) rest.remove_prefix(length);
  // An unchanged length means no particle was dropped, and the empty view then tells callers there
  // is no rest.
  if (rest.size() == form.size()) return {};
  return rest;
}

SurnameKeys SurnameKeysOf(std::string_view surname) {
  SurnameKeys keys;
  keys.form = ComparedForm(surname);
  // Compared forms are in capitals, so IsLetter checks only A-Z; a surname without one keeps no
  // code, and SameSurname rejects it.
  if (std::none_of(keys.form.begin(), keys.form.end(), IsLetter)) return keys;
  keys.codes[keys.codeCount++] = SoundexKeyOf(SoundexOfUtf8(keys.form));
  keys.rest = WithoutParticles(keys.form);
  // A form of particles only, such as "D'", leaves a rest without letters; it is cleared so that
  // it neither codes nor compares.
  if (std::none_of(keys.rest.begin(), keys.rest.end(), IsLetter)) {
    keys.rest.clear();
    return keys;
  }
  const SoundexKey restCode = SoundexKeyOf(SoundexOfUtf8(keys.rest));
  // A second key is added only when the rest codes differently, and the two keys are then kept
  // lowest first.
  if (restCode != keys.codes[0]) {
    keys.codes[keys.codeCount++] = restCode;
    if (keys.codes[1] < keys.codes[0]) std::swap(keys.codes[0], keys.codes[1]);
  }
  return keys;
}

bool SameSurname(const SurnameKeys& a, const SurnameKeys& b) {
  if (a.codeCount == 0 || b.codeCount == 0) return false;
  for (const std::string* mine : {&a.form, &a.rest}) {
    for (const std::string* theirs : {&b.form, &b.rest}) {
      // Compared as strings, not codes, so Soundex collisions do not count. An empty rest is
      // skipped, so two surnames without particles never match through their empty rests.
      if (!mine->empty() && *mine == *theirs) return true;
    }
  }
  return false;
}

std::uint64_t PlaceFieldHash(std::string_view form) {
  std::uint64_t hash = kHashStart;
  for (char c : form) hash = (hash ^ static_cast<unsigned char>(c)) * kHashPrime;
  return hash;
}

PlaceFieldSet PlaceFields(std::string_view ancestorPlace, std::string_view descendantPlace) {
  PlaceFieldSet fields;
  AddFields(ancestorPlace, fields);
  AddFields(descendantPlace, fields);
  // Sorted and made unique here because SharePlace walks both sets as ascending lists.
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  return fields;
}

// A merge walk over two ascending sets in which the smaller side steps on, so it takes at most
// a.size() + b.size() steps.
bool SharePlace(const PlaceFieldSet& a, const PlaceFieldSet& b) {
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) return true;
    if (*i < *j) ++i;
    else ++j;
  }
  return false;
}

// A mark counts when it is anything but a single blank.
int InterestMarks(const SurnameLine& line) {
  return (line.ancestorMark != " " ? 1 : 0) + (line.descendantMark != " " ? 1 : 0);
}

// At most 4 + 2 + 2 + 1 = 9, when both marks are set.
int MatchScore(const PairFacts& facts) {
  return (facts.sameSurname ? 4 : 0) + facts.marks + (facts.sharedPlace ? 2 : 0) +
         (facts.overlap ? 1 : 0);
}

bool MatchListed(const PairFacts& facts) { return facts.sameSurname || facts.sharedPlace; }

}  // namespace kestro
