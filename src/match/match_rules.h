#pragma once
// When two surname lines of Tiny Tafels match, and how well. Codes come from
// the surnames with KESTRO's Soundex, whatever code a line was written with,
// so a Tafel of another program still meets ours; a surname that begins with
// a particle word (van, de, la, d', ...) also counts with the code of what
// follows it. Two lines match when a code of each is equal and neither range
// of years starts more than 20 years after the other ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/tafel_reader.h"

namespace kestro {

// A Soundex code (a capital and three digits) as a number from 0 to 25999.
using SoundexKey = std::uint16_t;
inline constexpr std::size_t kSoundexKeys = 26000;
// REQUIRES: `code` is a capital A-Z and three digits.
SoundexKey SoundexKeyOf(std::string_view code);
std::string SoundexKeyText(SoundexKey key);

// The years a line spans, from the smaller year to the larger; "????"
// leaves its side open.
struct YearRange {
  std::int64_t from = 0;
  std::int64_t to = 0;
};
// Nothing when a year is neither four digits nor "????".
std::optional<YearRange> YearRangeOf(std::string_view ancestorYear,
                                     std::string_view descendantYear);
// Neither range starts more than 20 years after the other ends.
bool RangesMeet(const YearRange& a, const YearRange& b);
// The ranges share a year (touching counts).
bool RangesOverlap(const YearRange& a, const YearRange& b);

// The form in which surnames and place fields are compared: the ASCII
// transliteration in capitals, blanks around it dropped.
std::string ComparedForm(std::string_view utf8);

// A compared form without its leading particle words ("DE LA FONTAINE" gives
// "FONTAINE", "D'ALENCON" "ALENCON"); empty when it begins with none or
// nothing follows them.
std::string_view WithoutParticles(std::string_view form);

// What a surname is matched by: its codes (none for a surname without a
// letter A-Z in its transliteration, which matches nothing), lowest first;
// its compared form, and that form without its particle words.
struct SurnameKeys {
  std::array<SoundexKey, 2> codes{};
  std::size_t codeCount = 0;
  std::string form;
  std::string rest;  // empty when the surname begins with no particle word
};
SurnameKeys SurnameKeysOf(std::string_view surname);

// The same surname: the compared forms are equal, also after dropping the
// particle words of either (de MONTFORT and Montfort). Never for a surname
// without a letter.
bool SameSurname(const SurnameKeys& a, const SurnameKeys& b);

// The comma fields of a line's two places, each place first abbreviated by
// the state table, as their compared forms (empty ones dropped), each held
// as a 64-bit hash of the form: sorted, each once. Two different forms
// share a hash about once in 2^64 comparisons.
using PlaceFieldSet = std::vector<std::uint64_t>;
PlaceFieldSet PlaceFields(std::string_view ancestorPlace, std::string_view descendantPlace);
// The hash of one compared form.
std::uint64_t PlaceFieldHash(std::string_view form);
// Whether two sets of place fields share one.
bool SharePlace(const PlaceFieldSet& a, const PlaceFieldSet& b);

// How many of a line's two interest marks are not blank.
int InterestMarks(const SurnameLine& line);

// What decides a pair's score and whether it is listed.
struct PairFacts {
  bool sameSurname = false;
  bool sharedPlace = false;
  bool overlap = false;
  int marks = 0;  // interest marks of both lines that are not blank
};
// 4 for the same surname, 1 for each interest mark, 2 for a shared place
// field, 1 for ranges that overlap.
int MatchScore(const PairFacts& facts);
// A pair is listed when its surnames are the same or a place field is
// shared; other Soundex collisions (Bolek and Black) are not.
bool MatchListed(const PairFacts& facts);

}  // namespace kestro
