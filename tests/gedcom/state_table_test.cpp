// The state-name abbreviation of place texts.
#include "gedcom/state_table.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/case_fold.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class StateTableTest : public KestroTest {};

struct PlaceCase {
  const char* before;
  const char* after;
};

TEST_F(StateTableTest, AbbreviatesTheStateFieldByTheFirstRowThatMatches) {
  const PlaceCase cases[] = {
      {"Philadelphia,Philadelphia,Pennsylvania,United States", "Philadelphia,Philadelphia,PA,USA"},
      {"Springfield,Sangamon,Illinois,UNITED STATES", "Springfield,Sangamon,IL,USA"},
      {"Boston,Suffolk,Mass.", "Boston,Suffolk,MA"},
      {"Paris,Bourbon,Ky.", "Paris,Bourbon,KY"},
      {"Salem,Essex,MA.", "Salem,Essex,MA"},
      {"Dover,Kent,Del.", "Dover,Kent,Del."},
      {"Charleston,Kanawha,West Virginia", "Charleston,Kanawha,WV"},
      {"Seattle,King,Washington,USA", "Seattle,King,WA,USA"},
      {"Georgetown,,Washington D.C.", "Georgetown,,DC,USA"},
      {"Georgetown,,Washington,DC", "Georgetown,,DC,USA"},
      {"Washington,,District of Columbia", "Washington,,DC"},
      {"Town,County,Ohio", "Town,County,OH"},
      {"Town,Ohio", "Town,Ohio"},
      {"Ohio,County,Town", "Ohio,County,Town"},
      {"A,B,C,Ohio", "A,B,C,OH"},
      {"A,B,C,D,Ohio", "A,B,C,OH"},
      {"Toronto,York,Ontario,Canada", "Toronto,York,ONT,Canada"},
      // A dotted form needs no letter right before it: IA. inside
      // PENNSYLVANIA. is not Iowa, and Africa. is not California's Ca.
      {"Pittsburgh,Allegheny,PENNSYLVANIA.", "Pittsburgh,Allegheny,PA"},
      {"Cape Town,Cape,South Africa.", "Cape Town,Cape,South Africa."},
      {"Calgary,,Al.", "Calgary,,AL"},
      {"Calgary,,Alberta", "Calgary,,ALTA"},
      {"", ""},
      // Whole words only, and only in the last field or before a United
      // States or Canada country field.
      {"Angers, Maine-et-Loire, Pays de la Loire, FRANCE",
       "Angers, Maine-et-Loire, Pays de la Loire, FRANCE"},
      {"Angers, Anjou, Maine-et-Loire, Pays de la Loire, FRANCE",
       "Angers, Anjou, Maine-et-Loire, Pays de la Loire, FRANCE"},
      {"Town, County, Georgiana", "Town, County, Georgiana"},
      {"Tbilisi, , Georgia, Russian Empire", "Tbilisi, , Georgia, Russian Empire"},
      {"Boston, Suffolk, Massachusetts, USA", "Boston, Suffolk,MA, USA"},
      {"Boston, Suffolk, Massachusetts,  u.s.a. ", "Boston, Suffolk,MA,  u.s.a. "},
      {"Boston, Suffolk, Massachusetts, United States of America",
       "Boston, Suffolk,MA, United States of America"},
      {"Boston, Suffolk, Massachusetts, America", "Boston, Suffolk,MA, America"},
      {"Boston, Suffolk, Massachusetts, US", "Boston, Suffolk,MA, US"},
      {"Boston, Suffolk, Massachusetts,", "Boston, Suffolk,MA,"},
      {"Halifax, , Nova Scotia, CANADA", "Halifax, ,NS, CANADA"},
      {"Boston, Suffolk, Massachusetts, USA, Earth", "Boston, Suffolk, Massachusetts, USA, Earth"},
      {"Perth, , Western Australia, Australia", "Perth, , Western Australia, Australia"},
      // Georgia may not change its place; Ohio after it may.
      {"A, B, Georgia, Ohio", "A, B, Georgia,OH"},
      {"Town, County, Washington,DC", "Town, County,DC,USA"},
  };
  for (const PlaceCase& c : cases) {
    std::string place = c.before;
    bool changed = AbbreviatePlace(program, place);
    EXPECT_EQ(place, c.after) << c.before;
    EXPECT_EQ(changed, place != c.before) << c.before;
  }
}

TEST_F(StateTableTest, ShowsTheAbbreviationAndCountsEachChange) {
  std::string place = "2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States";
  program.abbreviationCount = 4;
  EXPECT_TRUE(AbbreviatePlace(program, place));
  EXPECT_EQ(place, "2 PLAC Philadelphia,Philadelphia,PA,USA");
  EXPECT_EQ(Row(1), "+PA");
  EXPECT_EQ(program.abbreviationCount, 5);

  std::string unchanged = "2 PLAC Town,Ohio";
  EXPECT_FALSE(AbbreviatePlace(program, unchanged));
  EXPECT_EQ(program.abbreviationCount, 5);
  EXPECT_EQ(Row(1), "+PA");
}

TEST_F(StateTableTest, ChangesAPlaceAtMostOnce) {
  // Row 75 would still find "United States" after Ohio's change, but one
  // change ends the scan.
  std::string place = "Town,County,Ohio, United States";
  EXPECT_TRUE(AbbreviatePlace(program, place));
  EXPECT_EQ(place, "Town,County,OH, United States");
  EXPECT_EQ(program.abbreviationCount, 1);
  EXPECT_EQ(Row(1), "+OH");
}

// AbbreviatePlace looks up the first row to try; trying every row test in
// table order must give the same place, result and count.
TEST_F(StateTableTest, AgreesWithTryingEveryRowInOrder) {
  std::vector<std::string> spellings;
  for (std::size_t i = 0; i < kStateTableSize; ++i) {
    const StateRow& row = StateTableRow(i);
    std::string dotted = {row.abbreviation[0], FoldLower(row.abbreviation[1]), '.'};
    for (const std::string& text : {std::string(row.placeName), FoldUpper(row.placeName),
                                    dotted, FoldUpper(dotted)}) {
      spellings.push_back(text);
    }
  }
  std::vector<std::string> places;
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    const std::string& s = spellings[i];
    const std::string& other = spellings[(i * 7 + 3) % spellings.size()];
    for (const std::string& place : {
             "Town,County," + s,
             "2 PLAC Town, County, " + s + ", USA",
             "Town,County, " + s + ", United States",
             "Town,County,Field," + s,           // field 4 and on
             "Town,County,Field," + s + ",More",
             "Town,County," + s + ",Elsewhere",  // before a foreign country
             "Town,County," + s + "-X",
             "Town,County," + s + ",More," + other,
             "Town,County,X" + s,                // right after a letter
             "Town,County,1" + s,
             "Town,County," + s + s,
             "Town,County," + other + " " + s,   // two rows: the lower wins
             s + "," + s + ",Town",              // fields 1 and 2 never count
             "Town," + s,
             "Town,County," + s.substr(0, s.size() - 1),
         }) {
      places.push_back(place);
    }
  }
  for (const char* place : {"A,B,Washington D.C.", "A,B,Washington, D.C.", "A,B,WASHINGTON,DC",
                            "A,B,Washington,D C,USA", "A,B,Washington", "A,B,Dc.,UNITED STATES",
                            "A,B,Washington,United States", ",,,", ",,", "", "A,B,C"}) {
    places.push_back(place);
  }

  for (const std::string& before : places) {
    std::string expected = before;
    const std::int64_t countBefore = program.abbreviationCount;
    bool expectedChanged = false;
    for (std::size_t i = 0; i < kStateTableSize && !expectedChanged; ++i) {
      expectedChanged = StateRowTest(program, expected, i);
    }
    EXPECT_EQ(program.abbreviationCount, countBefore + (expectedChanged ? 1 : 0));

    std::string place = before;
    EXPECT_EQ(AbbreviatePlace(program, place), expectedChanged) << before;
    EXPECT_EQ(place, expected) << before;
    EXPECT_EQ(program.abbreviationCount, countBefore + (expectedChanged ? 2 : 0)) << before;
  }
}

TEST_F(StateTableTest, HoldsSeventyFiveRowsInOrder) {
  EXPECT_EQ(StateTableRow(0).placeName, "Alabama");
  EXPECT_EQ(StateTableRow(46).placeName, "Pennsylvania");
  EXPECT_EQ(StateTableRow(56).abbreviation, "WA");
  EXPECT_EQ(StateTableRow(kStateTableSize - 1).abbreviation, "USA");
}

}  // namespace
}  // namespace kestro
