#include "modify/state_table.h"

#include <array>

#include "common/prompts.h"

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

std::array<SearchTexts, kStateTableSize> MakeSearchTexts() {
  std::array<SearchTexts, kStateTableSize> texts;
  for (std::size_t i = 0; i < kStateTableSize; ++i) {
    const StateRow& row = kStateTable[i];
    SearchTexts& t = texts[i];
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
  return texts;
}

const std::array<SearchTexts, kStateTableSize>& Searches() {
  static const std::array<SearchTexts, kStateTableSize> texts = MakeSearchTexts();
  return texts;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// First place of a dotted form at or after `from` that no letter stands right
// before, so "IA." inside "PENNSYLVANIA." is not Iowa.
std::size_t FindDotted(std::string_view place, std::string_view dotted, std::size_t from) {
  for (std::size_t at = place.find(dotted, from); at != std::string_view::npos;
       at = place.find(dotted, at + 1)) {
    if (at == 0 || !IsAsciiLetter(place[at - 1])) return at;
  }
  return std::string_view::npos;
}

// The position of the second comma, or npos when the place has fewer.
std::size_t SecondComma(std::string_view place) {
  std::size_t first = place.find(',');
  if (first == std::string_view::npos) return first;
  return place.find(',', first + 1);
}

}  // namespace

const StateRow& StateTableRow(std::size_t index) { return kStateTable[index]; }

bool StateRowTest(Program& program, std::string& place, std::size_t index) {
  const std::size_t c2 = SecondComma(place);
  if (c2 == std::string::npos) return false;

  // The first of the four search texts found gives the match position.
  const SearchTexts& search = Searches()[index];
  std::size_t found = place.find(search.name, c2);
  if (found == std::string::npos) found = place.find(search.upperName, c2);
  if (found == std::string::npos) found = FindDotted(place, search.dotted, c2);
  if (found == std::string::npos) found = FindDotted(place, search.upperDotted, c2);
  if (found == std::string::npos) return false;

  // Field 3 is replaced whole; a match beyond the third comma keeps field 3
  // and replaces everything after that comma.
  const std::size_t c3 = place.find(',', c2 + 1);
  std::string head = place.substr(0, c2 + 1);
  std::string tail = c3 == std::string::npos ? "" : place.substr(c3);
  if (c3 != std::string::npos && c3 < found) {
    head = place.substr(0, c3 + 1);
    tail.clear();
  }
  if (tail == ",UNITED STATES" || tail == ",United States") tail = ",USA";

  std::string_view abbreviation = kStateTable[index].abbreviation;
  if (search.districtOfColumbia &&
      std::string_view(place).substr(c2, 15).find('D') != std::string_view::npos) {
    abbreviation = "DC";
    tail = ",USA";
  }

  place = head;
  place += abbreviation;
  place += tail;
  program.console.Write("+");
  program.console.Write(abbreviation);
  ++program.abbreviationCount;
  return true;
}

bool AbbreviatePlace(Program& program, std::string& place) {
  // Most places of a GEDCOM file have fewer than two commas: skip the rows.
  if (SecondComma(place) == std::string::npos) return false;
  for (std::size_t index = 0; index < kStateTableSize; ++index) {
    if (StateRowTest(program, place, index)) return true;
  }
  return false;
}

}  // namespace kestro
