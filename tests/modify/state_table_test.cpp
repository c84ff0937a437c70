// The state-name abbreviation of place texts.
#include "modify/state_table.h"

#include "support/kestro_test.h"

namespace kestro {
namespace {

// The fixture gives each test a `program` whose abbreviationCount AbbreviatePlace raises and whose
// screen row 1, read by Row(1), shows the abbreviation made, as the tests below check.
class StateTableTest : public KestroTest {};

struct PlaceCase {
  const char* before;
  const char* after;
};

// Only a state field past the second is abbreviated: "Town,Ohio" has just two fields and
// "Ohio,County,Town" has Ohio first, so both stay, while "A,B,C,D,Ohio" becomes "A,B,C,OH" and
// loses D.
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
  };
  // Each case starts from a fresh copy, since AbbreviatePlace rewrites the string in place.
  for (const PlaceCase& c : cases) {
    std::string place = c.before;
    bool changed = AbbreviatePlace(program, place);
    EXPECT_EQ(place, c.after) << c.before;
    // The result must be true exactly when the text changed, so "Dover,Kent,Del." and the empty
    // place give false.
    EXPECT_EQ(changed, place != c.before) << c.before;
  }
}

TEST_F(StateTableTest, ShowsTheAbbreviationAndCountsEachChange) {
  std::string place = "2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States";
  // Starting the count at 4 shows AbbreviatePlace adds one to it (4 becomes 5) rather than setting
  // it.
  program.abbreviationCount = 4;
  EXPECT_TRUE(AbbreviatePlace(program, place));
  EXPECT_EQ(place, "2 PLAC Philadelphia,Philadelphia,PA,USA");
  // Row 1 shows the state's "+PA", not the USA also written into the place.
  EXPECT_EQ(Row(1), "+PA");
  EXPECT_EQ(program.abbreviationCount, 5);

  std::string unchanged = "2 PLAC Town,Ohio";
  // A place left alone must touch neither the count nor row 1.
  EXPECT_FALSE(AbbreviatePlace(program, unchanged));
  EXPECT_EQ(program.abbreviationCount, 5);
  EXPECT_EQ(Row(1), "+PA");
}

TEST_F(StateTableTest, ChangesAPlaceAtMostOnce) {
  // Row 75 would still find "United States" after Ohio's change, but one
  // change ends the scan.
  std::string place = "Town,County,Ohio,United States,United States";
  EXPECT_TRUE(AbbreviatePlace(program, place));
  EXPECT_EQ(place, "Town,County,OH,United States,United States");
  EXPECT_EQ(program.abbreviationCount, 1);
  // The count rises by one and row 1 names only the single change made.
  EXPECT_EQ(Row(1), "+OH");
}

TEST_F(StateTableTest, HoldsSeventyFiveRowsInOrder) {
  // Rows are indexed from 0, and the last one, at kStateTableSize - 1, is USA.
  EXPECT_EQ(StateTableRow(0).placeName, "Alabama");
  EXPECT_EQ(StateTableRow(46).placeName, "Pennsylvania");
  EXPECT_EQ(StateTableRow(56).abbreviation, "WA");
  EXPECT_EQ(StateTableRow(kStateTableSize - 1).abbreviation, "USA");
}

}  // namespace
}  // namespace kestro
