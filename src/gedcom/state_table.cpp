#include "gedcom/state_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "common/case_fold.h"
#include "common/vector_bytes.h"
#include "gedcom/ending_memo.h"

namespace kestro {
namespace {

// The order decides which row wins when several would match.
constexpr std::array<StateRow, kStateTableSize> kStateTable = {{
    {"Alabama", "AL"},
    {"Alaska", "AK"},
    {"Arkansas", "AR"},
    {"Arizona", "AZ"},
    {"California", "CA"},
    {"Colorado", "CO"},
    {"Connecticut", "CT"},
    {"Delaware", "DE"},
    {"District of Columbia", "DC"},
    {"Washington D.C.", "DC"},
    {"Washington,D C", "DC"},
    {"Washington DC", "DC"},
    {"Washington,D.C.", "DC"},
    {"Washington, D.C.", "DC"},
    {"Washington,DC", "DC"},
    {"Florida", "FL"},
    {"Georgia", "GA"},
    {"Hawaii", "HI"},
    {"Idaho", "ID"},
    {"Illinois", "IL"},
    {"Indiana", "IN"},
    {"Iowa", "IA"},
    {"Kansas", "KS"},
    {"Kentucky", "KY"},
    {"Louisiana", "LA"},
    {"Maine", "ME"},
    {"Maryland", "MD"},
    {"Mass", "MA"},
    {"Massachusetts", "MA"},
    {"Michigan", "MI"},
    {"Minnesota", "MN"},
    {"Mississippi", "MS"},
    {"Missouri", "MO"},
    {"Montana", "MT"},
    {"Nebraska", "NB"},
    {"Nevada", "NV"},
    {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},
    {"New Mexico", "NM"},
    {"New York", "NY"},
    {"North Carolina", "NC"},
    {"North Dakota", "ND"},
    {"Ohio", "OH"},
    {"Oklahoma", "OK"},
    {"Oregon", "OR"},
    {"Penna", "PA"},
    {"Pennsylvania", "PA"},
    {"Penn", "PA"},
    {"Rhode Island", "RI"},
    {"South Carolina", "SC"},
    {"South Dakota", "SD"},
    {"Tennessee", "TN"},
    {"Tenn", "TN"},
    {"Texas", "TX"},
    {"Utah", "UT"},
    {"Vermont", "VT"},
    {"Washington", "WA"},
    {"West Virginia", "WV"},
    {"West VA", "WV"},
    {"Virginia", "VA"},
    {"Wisconsin", "WI"},
    {"Wyoming", "WY"},
    {"Alberta", "ALTA"},
    {"British Columbia", "BC"},
    {"Manitoba", "MAN"},
    {"New Brunswick", "NB"},
    {"Newfoundland", "NFLD"},
    {"Northwest Territories", "NWT"},
    {"Nova Scotia", "NS"},
    {"Ontario", "ONT"},
    {"Prince Edward Island", "PEI"},
    {"Quebec", "QUE"},
    {"Saskatchewan", "SASK"},
    {"Yukon Territory", "YT"},
    {"United States", "USA"},
}};

// The four search texts of every row, worked out once.
struct SearchTexts {
  std::string name, upperName, dotted, upperDotted;
  bool districtOfColumbia = false;  // rows 10 to 15 and 57
};

// One search text in the lookup by its first two bytes.
struct Candidate {
  const char* text;
  std::uint8_t length;
  std::uint8_t row;
  bool name;  // the row's place name as written
};

// Every search text starts with a capital A-Z; the lookup key is that
// capital and the byte after it.
constexpr std::size_t kKeyCount = 26 * 256;

std::size_t LookupKeyOf(char capital, char next) {
  return static_cast<std::size_t>(capital - 'A') * 256 + static_cast<unsigned char>(next);
}

// Built in place and never moved: the candidates point into `rows`.
struct SearchIndex {
  SearchIndex();
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  std::array<SearchTexts, kStateTableSize> rows;
  // The candidates of key k are candidates[first[k]] to
  // candidates[first[k + 1]], in table order.
  std::vector<Candidate> candidates;
  std::array<std::uint16_t, kKeyCount + 1> first{};
  // Bit (b0 << 8 | b1) is set where a search text starts with bytes b0 b1.
  std::array<std::uint64_t, 65536 / 64> starts{};
};

std::size_t PairOf(char first, char second) {
  return static_cast<std::size_t>(static_cast<unsigned char>(first)) << 8 |
         static_cast<unsigned char>(second);
}

SearchIndex::SearchIndex() {
  for (std::size_t i = 0; i < kStateTableSize; ++i) {
    const StateRow& row = kStateTable[i];
    SearchTexts& t = rows[i];
    t.name = row.placeName;
    t.upperName = FoldUpper(row.placeName);
    t.dotted = {row.abbreviation[0], FoldLower(row.abbreviation[1]), '.'};
    t.upperDotted = FoldUpper(t.dotted);
    for (std::string_view washington :
         {"WASHINGTON", "WASHINGTON,D.C.", "WASHINGTON, D.C.", "WASHINGTON D.C.",
          "WASHINGTON DC", "WASHINGTON,DC", "WASHINGTON,D C"}) {
      if (t.upperName == washington) t.districtOfColumbia = true;
    }
  }
  // Counting sort by key keeps table order within each key.
  std::vector<std::pair<std::size_t, Candidate>> all;
  for (std::size_t i = 0; i < kStateTableSize; ++i) {
    const SearchTexts& t = rows[i];
    for (const std::string* text : {&t.name, &t.upperName, &t.dotted, &t.upperDotted}) {
      const std::size_t pair = PairOf((*text)[0], (*text)[1]);
      starts[pair / 64] |= std::uint64_t{1} << (pair % 64);
      all.push_back({LookupKeyOf((*text)[0], (*text)[1]),
                     Candidate{text->data(), static_cast<std::uint8_t>(text->size()),
                               static_cast<std::uint8_t>(i), text == &t.name}});
    }
  }
  std::array<std::uint16_t, kKeyCount + 1> counts{};
  for (const auto& entry : all) ++counts[entry.first + 1];
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    first[k + 1] = static_cast<std::uint16_t>(first[k] + counts[k + 1]);
  }
  candidates.resize(all.size());
  std::array<std::uint16_t, kKeyCount> placed{};
  for (const auto& [key, candidate] : all) candidates[first[key] + placed[key]++] = candidate;
}

const SearchIndex& Index() {
  static const SearchIndex index;
  return index;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the `length` bytes at `at` stand as a whole word: neither a letter
// nor a hyphen right before or right after them, so that Maine-et-Loire is
// not Maine and Georgiana not Georgia.
bool IsWholeWord(std::string_view place, std::size_t at, std::size_t length) {
  const auto joins = [](char c) { return IsAsciiLetter(c) || c == '-'; };
  if (at > 0 && joins(place[at - 1])) return false;
  const std::size_t end = at + length;
  return end >= place.size() || !joins(place[end]);
}

// First place of `text` at or after `from` that stands as a whole word.
std::size_t FindWord(std::string_view place, std::string_view text, std::size_t from) {
  for (std::size_t at = place.find(text, from); at != std::string_view::npos;
       at = place.find(text, at + 1)) {
    if (IsWholeWord(place, at, text.size())) return at;
  }
  return std::string_view::npos;
}

// Whether a field holds a country in which the StateTable's names are
// states or provinces: the United States or Canada, written in one of the
// usual ways (case-blind, blanks around it ignored). An empty field names no
// other country, so it counts too. A field `cutShort` (the end of a place
// cut to the length of a stored field) counts where it begins such a name.
bool IsStateTableCountry(std::string_view field, bool cutShort) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty()) return true;
  static constexpr std::string_view kCountries[] = {
      "USA", "U.S.A.", "US", "UNITED STATES", "UNITED STATES OF AMERICA", "AMERICA", "CANADA"};
  for (std::string_view country : kCountries) {
    if (cutShort && field.size() < country.size()) country = country.substr(0, field.size());
    if (field.size() != country.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < field.size() && same; ++i) {
      char c = field[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      same = c == country[i];
    }
    if (same) return true;
  }
  return false;
}

// Whether a match that ends before `end` may change the place: a state names
// a place of the United States or Canada only where its field is the last or
// the one field after it is that country, so Georgia in "Tbilisi, , Georgia,
// Russian Empire" stays.
bool MayChange(std::string_view place, std::size_t end, bool cutShort) {
  const std::size_t comma = place.find(',', end);
  if (comma == std::string_view::npos) return true;
  const std::string_view after = place.substr(comma + 1);
  return after.find(',') == std::string_view::npos && IsStateTableCountry(after, cutShort);
}

// The bits of the sixteen bytes of `text` from `base` on that `bitsOf` gives,
// bit 0 for the byte at `base`. The bytes are read from `base` on, or, where
// fewer remain, ending where the text ends (never beyond it).
// REQUIRES: base < text.size(), text.size() >= 16.
template <class BitsOf>
std::uint32_t PieceBits(std::string_view text, std::size_t base, BitsOf bitsOf) {
  const std::size_t start = std::min(base, text.size() - 16);
  return bitsOf(text.data() + start) >> (base - start);
}

// The position of the second comma, or npos when the place has fewer.
std::size_t SecondComma(std::string_view place) {
  // Sixteen bytes at a time.
  if (place.size() >= 16) {
    const auto commas = [](const char* at) { return EqualBits16(at, ','); };
    bool oneSeen = false;
    for (std::size_t base = 0; base < place.size(); base += 16) {
      for (std::uint32_t bits = PieceBits(place, base, commas); bits != 0; bits &= bits - 1) {
        if (oneSeen) return base + static_cast<std::size_t>(__builtin_ctz(bits));
        oneSeen = true;
      }
    }
    return std::string_view::npos;
  }
  const std::size_t first = place.find(',');
  if (first == std::string_view::npos) return first;
  return place.find(',', first + 1);
}

// Bits of the capitals A-Z among the `count` (at most 16) bytes of `text`
// from `base` on.
std::uint32_t CapitalsAt(std::string_view text, std::size_t base, std::size_t count) {
  const std::uint32_t wanted = (1u << count) - 1;
  if (text.size() >= 16) {
    const auto capitals = [](const char* at) { return LetterBits16(at, 'A'); };
    return PieceBits(text, base, capitals) & wanted;
  }
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[base + i];
    if (c >= 'A' && c <= 'Z') bits |= 1u << i;
  }
  return bits & wanted;
}

// The row FirstMatchingRow finds, and where its place name as written stands
// when that is the first of its texts in the place.
struct RowMatch {
  std::size_t row = kStateTableSize;
  std::size_t nameAt = std::string_view::npos;
};

// The lowest row from `firstRow` on with a search text standing as a whole
// word from `from` on, or kStateTableSize when none has: the row whose row
// test is the first that may change the place. One pass over the
// capitals of the place (every search text begins with one), looking up the
// texts that start with each capital and the byte after it.
RowMatch FirstMatchingRow(std::string_view place, std::size_t from, std::size_t firstRow) {
  const SearchIndex& index = Index();
  const char* const text = place.data();
  const std::size_t size = place.size();
  RowMatch match;
  std::size_t& best = match.row;
  // Every search text is at least three bytes long.
  for (std::size_t base = from; base + 3 <= size && best > firstRow; base += 16) {
    const std::size_t count = std::min<std::size_t>(16, size - 2 - base);
    for (std::uint32_t capitals = CapitalsAt(place, base, count); capitals != 0;
         capitals &= capitals - 1) {
      const std::size_t at = base + static_cast<std::size_t>(__builtin_ctz(capitals));
      // Most places hold no two bytes that begin a search text.
      const std::size_t pair = PairOf(text[at], text[at + 1]);
      if ((index.starts[pair / 64] >> (pair % 64) & 1) == 0) continue;
      const std::size_t key = LookupKeyOf(text[at], text[at + 1]);
      const Candidate* candidate = index.candidates.data() + index.first[key];
      const Candidate* const stop = index.candidates.data() + index.first[key + 1];
      for (; candidate != stop && candidate->row < best; ++candidate) {
        if (candidate->row < firstRow || candidate->length > size - at) continue;
        std::size_t same = 2;  // the key bytes
        while (same < candidate->length && text[at + same] == candidate->text[same]) ++same;
        if (same < candidate->length) continue;
        if (!IsWholeWord(place, at, candidate->length)) continue;
        best = candidate->row;
        match.nameAt = candidate->name ? at : std::string_view::npos;
        break;
      }
      if (best == firstRow) break;
    }
  }
  return match;
}

// The change the row test of row `index` makes on a place whose second comma
// is at `secondComma`: the abbreviation used, empty when the place stays as it is.
// Only the place from `secondComma` on decides it. `nameAt`, when known, is where the
// row's place name as written first stands from `secondComma` on.
std::string_view ChangePlace(std::string& place, std::size_t index, std::size_t secondComma,
                             std::size_t nameAt = std::string::npos, bool cutShort = false) {
  // The first of the four search texts found gives the match position.
  const SearchTexts& search = Index().rows[index];
  std::size_t found = nameAt != std::string::npos ? nameAt : FindWord(place, search.name, secondComma);
  std::size_t length = search.name.size();
  for (const std::string* text : {&search.upperName, &search.dotted, &search.upperDotted}) {
    if (found != std::string::npos) break;
    found = FindWord(place, *text, secondComma);
    length = text->size();
  }
  if (found == std::string::npos || !MayChange(place, found + length, cutShort)) return {};

  // Field 3 is replaced whole, and what follows it kept; a match beyond the
  // third comma keeps field 3 and replaces everything after that comma.
  const std::size_t thirdComma = place.find(',', secondComma + 1);
  std::size_t keep = secondComma + 1;              // bytes kept in front
  std::size_t tailFrom = std::string::npos;  // the kept tail, if any
  if (thirdComma != std::string::npos) {
    if (thirdComma < found) {
      keep = thirdComma + 1;
    } else {
      tailFrom = thirdComma;
    }
  }
  bool usaTail = false;
  if (tailFrom != std::string::npos) {
    const std::string_view tail = std::string_view(place).substr(tailFrom);
    usaTail = tail == ",UNITED STATES" || tail == ",United States";
  }

  std::string_view abbreviation = kStateTable[index].abbreviation;
  if (search.districtOfColumbia &&
      std::string_view(place).substr(secondComma, 15).find('D') != std::string_view::npos) {
    abbreviation = "DC";
    usaTail = true;
  }

  if (usaTail || tailFrom == std::string::npos) {
    place.resize(keep);
    place += abbreviation;
    if (usaTail) place += ",USA";
  } else {
    place.replace(keep, tailFrom - keep, abbreviation);
  }
  return abbreviation;
}

// A change shown and counted: "+" and the abbreviation go to `marks` when
// given, otherwise to the screen.
void MarkChange(Program& program, std::string_view abbreviation, std::string* marks) {
  char shown[8] = {'+'};
  abbreviation.copy(shown + 1, abbreviation.size());
  const std::string_view mark(shown, abbreviation.size() + 1);
  if (marks != nullptr) {
    marks->append(mark);
  } else {
    program.console.Write(mark);
  }
  ++program.abbreviationCount;
}

// The row test of row `index` on a place whose second comma is at `secondComma`.
bool ApplyRow(Program& program, std::string& place, std::size_t index, std::size_t secondComma,
              bool cutShort) {
  const std::string_view abbreviation =
      ChangePlace(place, index, secondComma, std::string::npos, cutShort);
  if (abbreviation.empty()) return false;
  MarkChange(program, abbreviation, nullptr);
  return true;
}

}  // namespace

const StateRow& StateTableRow(std::size_t index) { return kStateTable[index]; }

bool StateRowTest(Program& program, std::string& place, std::size_t index, bool cutShort) {
  const std::size_t secondComma = SecondComma(place);
  if (secondComma == std::string::npos) return false;
  return ApplyRow(program, place, index, secondComma, cutShort);
}

namespace {

// What the row tests made of the place endings met last on this thread.
constinit thread_local EndingMemo placeEndings;

// AbbreviatePlace on `place`, the change written to `changed`.
bool Abbreviate(Program& program, std::string_view place, std::string& changed,
                std::string* marks) {
  // Most places of a GEDCOM file have fewer than two commas.
  const std::size_t secondComma = SecondComma(place);
  if (secondComma == std::string::npos) return false;
  const std::string_view ending = place.substr(secondComma);
  bool known = false;
  EndingMemo::Entry* const entry = placeEndings.Find(place, secondComma, known);
  if (known) {
    if (!entry->changes) return false;
    changed.assign(place.data(), secondComma);
    changed.append(entry->changed.data(), entry->changedLength);
    MarkChange(program, entry->abbreviation, marks);
    return true;
  }
  // Only the first row whose test would change the place is tried. Where
  // the search met that row first by its place name as written, no earlier
  // place holds that name (the search would have met it there), so the row
  // test need not look for it again.
  // A row whose text stands where it may not change the place (a field
  // before a foreign country) leaves the search to the rows after it.
  std::string_view abbreviation;
  for (std::size_t firstRow = 0; firstRow < kStateTableSize;) {
    const RowMatch match = FirstMatchingRow(place, secondComma, firstRow);
    if (match.row == kStateTableSize) break;
    changed.assign(place);
    abbreviation = ChangePlace(changed, match.row, secondComma, match.nameAt);
    if (!abbreviation.empty()) break;
    firstRow = match.row + 1;
  }
  if (entry != nullptr) {
    EndingMemo::Keep(*entry, ending.size(),
                     abbreviation.empty() ? std::string_view() : std::string_view(changed).substr(secondComma),
                     abbreviation);
  }
  if (abbreviation.empty()) return false;
  MarkChange(program, abbreviation, marks);
  return true;
}

}  // namespace

void ForgetPlaceEndings() { placeEndings = EndingMemo(); }

bool AbbreviatePlace(Program& program, std::string& place) {
  // Kept from call to call, so that its room is allocated once.
  thread_local std::string changed;
  if (!Abbreviate(program, place, changed, nullptr)) return false;
  place.assign(changed);
  return true;
}

bool AbbreviatePlace(Program& program, std::string_view place, std::string& changed,
                     std::string& marks) {
  return Abbreviate(program, place, changed, &marks);
}

}  // namespace kestro
