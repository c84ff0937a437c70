#include "gedcom/state_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"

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


// The row each search text belongs to (the first row in table order where
// two rows share one), and which rows are those of the District of
// Columbia and Washington (rows 10 to 15 and 57). A text is looked for
// among the few of its length and first byte.
class SearchTexts {
 public:
  SearchTexts() {
    std::vector<std::pair<std::string, std::uint8_t>> texts;
    for (std::size_t i = 0; i < kStateTableSize; ++i) {
      const StateRow& row = kStateTable[i];
      const std::string name(row.placeName);
      const std::string upperName = FoldUpper(name);
      const std::string dotted = {row.abbreviation[0], FoldLower(row.abbreviation[1]), '.'};
      for (const std::string& text :
           {name, upperName, dotted, FoldUpper(dotted), name + ".", upperName + "."}) {
        texts.emplace_back(text, static_cast<std::uint8_t>(i));
      }
      for (std::string_view washington :
           {"WASHINGTON", "WASHINGTON,D.C.", "WASHINGTON, D.C.", "WASHINGTON D.C.",
            "WASHINGTON DC", "WASHINGTON,DC", "WASHINGTON,D C"}) {
        if (upperName == washington) districtOfColumbia_[i] = true;
      }
    }
    // In table order within each length and first byte, so that the first
    // text found is that of the first row.
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
      return Key(a.first) < Key(b.first);
    });
    std::size_t at = 0;
    for (std::size_t key = 0; key < kKeys; ++key) {
      while (at < texts.size() && Key(texts[at].first) < key) ++at;
      start_[key] = static_cast<std::uint16_t>(at);
    }
    start_[kKeys] = static_cast<std::uint16_t>(texts.size());
    for (auto& [text, row] : texts) {
      texts_.push_back(std::move(text));
      rows_.push_back(row);
    }
  }

  // The row of a search text, kStateTableSize when it is none.
  std::size_t RowOf(std::string_view text) const {
    if (text.empty() || text.size() > kLongest) return kStateTableSize;
    const std::size_t key = Key(text);
    const std::size_t end = start_[key + 1];
    if (start_[key] == end) return kStateTableSize;
    // The texts of a bucket share their length: their last bytes tell most
    // of them apart before a whole comparison.
    const char last = text.back();
    for (std::size_t i = start_[key]; i < end; ++i) {
      if (texts_[i].back() == last && std::memcmp(texts_[i].data(), text.data(), text.size()) == 0) {
        return rows_[i];
      }
    }
    return kStateTableSize;
  }

  bool IsDistrictOfColumbia(std::size_t row) const { return districtOfColumbia_[row]; }

 private:
  // Longer than every search text.
  static constexpr std::size_t kLongest = 32;
  static constexpr std::size_t kKeys = (kLongest + 1) * 256;
  static std::size_t Key(std::string_view text) {
    return text.size() * 256 + static_cast<unsigned char>(text[0]);
  }

  std::vector<std::string> texts_;
  std::vector<std::uint8_t> rows_;
  std::array<std::uint16_t, kKeys + 1> start_{};
  std::array<bool, kStateTableSize> districtOfColumbia_{};
};

const SearchTexts& Texts() {
  static const SearchTexts texts;
  return texts;
}

std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Whether a field names a country in which the StateTable's names are
// states or provinces: the United States or Canada, written in one of the
// usual ways (case-blind, blanks around it ignored). A field `cut` counts
// where it begins such a name.
bool IsStateTableCountry(std::string_view field, bool cut) {
  field = WithoutBlanks(field);
  if (field.empty()) return false;
  static constexpr std::string_view kCountries[] = {
      "USA", "U.S.A.", "US", "UNITED STATES", "UNITED STATES OF AMERICA", "AMERICA", "CANADA"};
  for (std::string_view country : kCountries) {
    if (cut && field.size() < country.size()) country = country.substr(0, field.size());
    if (field.size() != country.size()) continue;
    // The countries are ASCII capitals and stops: folding a-z is enough.
    bool same = true;
    for (std::size_t i = 0; i < field.size() && same; ++i) {
      const auto c = static_cast<unsigned char>(field[i]);
      same = (c - static_cast<unsigned>('a') < 26u ? c - 32u : c) == static_cast<unsigned char>(country[i]);
    }
    if (same) return true;
  }
  return false;
}

// A stretch of the place between commas: [begin, end), end at a comma or
// at the end of the place.
struct Field {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The field that ends at `end` (a comma or the end of the place).
Field FieldEndingAt(std::string_view place, std::size_t end) {
  // The comma before it, if any: the field's few bytes looked at from its end.
  std::size_t at = end;
  while (at > 0 && place[at - 1] != ',') --at;
  return {at, end};
}

// The last field that is not empty (blanks alone are empty) ending at or
// before `end`; begin == end when there is none.
Field LastFilledField(std::string_view place, std::size_t end) {
  for (;;) {
    const Field field = FieldEndingAt(place, end);
    if (!WithoutBlanks(place.substr(field.begin, field.end - field.begin)).empty()) return field;
    if (field.begin == 0) return {0, 0};
    end = field.begin - 1;
  }
}

// The best match so far: the lowest row, then the earliest place.
struct Match {
  std::size_t row = kStateTableSize;
  Field span;
};

// Tries the text of `span` (blanks around it ignored) as a search text.
void Try(std::string_view place, Field span, Match& best) {
  const std::size_t row =
      Texts().RowOf(WithoutBlanks(place.substr(span.begin, span.end - span.begin)));
  if (row < best.row || (row == best.row && row < kStateTableSize && span.begin < best.span.begin)) {
    best = {row, span};
  }
}

// Tries `field` alone where it stands from `firstAlone` on, and with the
// field right before it where that one stands from `firstPair` on.
void TryField(std::string_view place, Field field, std::size_t firstAlone, std::size_t firstPair,
              Match& best) {
  if (field.begin >= firstAlone) Try(place, field, best);
  if (field.begin >= 1) {
    const Field before = FieldEndingAt(place, field.begin - 1);
    if (before.begin >= firstPair) Try(place, {before.begin, field.end}, best);
  }
}

}  // namespace

const StateRow& StateTableRow(std::size_t index) { return kStateTable[index]; }

PlaceAbbreviation AbbreviatePlace(std::string_view place, std::string& changed, PlaceEnd end) {
  // Most places of a GEDCOM file have fewer than two commas.
  const std::size_t firstComma = place.find(',');
  if (firstComma == std::string_view::npos) return {};
  const std::size_t secondComma = place.find(',', firstComma + 1);
  if (secondComma == std::string_view::npos) return {};
  const std::size_t secondField = firstComma + 1;
  const std::size_t thirdField = secondComma + 1;

  // The last field that is not empty, from the third on; before a United
  // States or Canada country field, the field before it, from the second on.
  const Field last = LastFilledField(place, place.size());
  if (last.begin < secondField) return {};
  Match best;
  TryField(place, last, thirdField, thirdField, best);
  const bool cut = end == PlaceEnd::kMaybeCut && last.end == place.size();
  if (IsStateTableCountry(place.substr(last.begin, last.end - last.begin), cut)) {
    const Field state = LastFilledField(place, last.begin - 1);
    if (state.begin >= secondField) TryField(place, state, secondField, thirdField, best);
  }
  if (best.row == kStateTableSize) return {};

  // Only the matched text changes; what follows it stays, but for the
  // country of a District of Columbia place and the spelt-out United States.
  PlaceAbbreviation result{best.row, kStateTable[best.row].abbreviation};
  std::string_view tail = place.substr(best.span.end);
  if (Texts().IsDistrictOfColumbia(best.row) &&
      place.substr(best.span.begin, best.span.end - best.span.begin).find('D') !=
          std::string_view::npos) {
    result.abbreviation = "DC";
    tail = ",USA";
  } else if (tail == ",United States" || tail == ",UNITED STATES") {
    tail = ",USA";
  }
  changed.assign(place.data(), best.span.begin);
  changed += result.abbreviation;
  changed += tail;
  return result;
}

}  // namespace kestro
