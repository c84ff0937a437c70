// The state-name abbreviation of place texts.
#include "gedcom/state_table.h"

#include <string>

#include <gtest/gtest.h>

namespace kestro {
namespace {

struct PlaceCase {
  const char* before;
  const char* after;       // as before where nothing changes
  const char* used = "";   // the abbreviation put in
};

// The place as AbbreviatePlace leaves it, with what it used.
std::string Abbreviated(std::string_view place, PlaceAbbreviation& change,
                        PlaceEnd end = PlaceEnd::kAsWritten) {
  std::string changed = "untouched";
  change = AbbreviatePlace(place, changed, end);
  return change.Changed() ? changed : std::string(place);
}

TEST(StateTableTest, ChangesOnlyAWholeStateFieldAndLosesNothingElse) {
  const PlaceCase cases[] = {
      // The classic PAF places.
      {"Philadelphia,Philadelphia,Pennsylvania,United States", "Philadelphia,Philadelphia,PA,USA",
       "PA"},
      {"Springfield,Sangamon,Illinois,UNITED STATES", "Springfield,Sangamon,IL,USA", "IL"},
      {"Boston,Suffolk,Mass.", "Boston,Suffolk,MA", "MA"},
      {"Paris,Bourbon,Ky.", "Paris,Bourbon,KY", "KY"},
      {"Salem,Essex,MA.", "Salem,Essex,MA", "MA"},
      {"Dover,Kent,Del.", "Dover,Kent,Del."},
      {"Charleston,Kanawha,West Virginia", "Charleston,Kanawha,WV", "WV"},
      {"Seattle,King,Washington,USA", "Seattle,King,WA,USA", "WA"},
      {"Georgetown,,Washington D.C.", "Georgetown,,DC,USA", "DC"},
      {"Georgetown,,Washington,DC", "Georgetown,,DC,USA", "DC"},
      {"Washington,,District of Columbia", "Washington,,DC", "DC"},
      {"Town,County,Ohio", "Town,County,OH", "OH"},
      {"Town,Ohio", "Town,Ohio"},
      {"Ohio,County,Town", "Ohio,County,Town"},
      {"A,B,C,Ohio", "A,B,C,OH", "OH"},
      {"A,B,C,D,Ohio", "A,B,C,D,OH", "OH"},
      {"Toronto,York,Ontario,Canada", "Toronto,York,ONT,Canada", "ONT"},
      {"Pittsburgh,Allegheny,PENNSYLVANIA.", "Pittsburgh,Allegheny,PA", "PA"},
      {"Calgary,,Al.", "Calgary,,AL", "AL"},  // row 1's dotted form comes first
      {"Calgary,,Alberta", "Calgary,,ALTA", "ALTA"},
      {"Halifax, , Nova Scotia, CANADA", "Halifax, ,NS, CANADA", "NS"},
      // Today's places: the state before a United States country field,
      // the second field too, the country's spelling kept.
      {"Houston, Texas, USA", "Houston,TX, USA", "TX"},
      {"Kansas City, Missouri, USA", "Kansas City,MO, USA", "MO"},
      {"Washington, Pennsylvania, USA", "Washington,PA, USA", "PA"},
      {"Houston, Texas, , USA", "Houston,TX, , USA", "TX"},
      {"Grayson, Texas, U.S.A. ", "Grayson,TX, U.S.A. ", "TX"},
      {"Boston, Suffolk, Massachusetts, USA", "Boston, Suffolk,MA, USA", "MA"},
      {"Boston, Suffolk, Massachusetts, united states of america",
       "Boston, Suffolk,MA, united states of america", "MA"},
      {"Boston, Suffolk, Massachusetts,", "Boston, Suffolk,MA,", "MA"},
      {"Salem, Essex, Massachusetts,", "Salem, Essex,MA,", "MA"},
      {"Ebenezer Cemetery, Parker, Nevada, Arkansas, USA",
       "Ebenezer Cemetery, Parker, Nevada,AR, USA", "AR"},
      {"Town, Co., Texas Co., Missouri, USA", "Town, Co., Texas Co.,MO, USA", "MO"},
      {",,, Michigan, USA", ",,,MI, USA", "MI"},
      {"Town,County,Ohio, United States", "Town,County,OH, United States", "OH"},
      {"Town, County, Washington,DC", "Town, County,DC,USA", "DC"},
      {"Town, County, Washington, D.C., USA", "Town, County,DC,USA", "DC"},
      // Nothing that is not a whole state field of a US or Canadian place.
      {"Ebenezer Cem., Parker Twp., Nevada Co.,", "Ebenezer Cem., Parker Twp., Nevada Co.,"},
      {"Town, County, Virginia (now West Virginia)", "Town, County, Virginia (now West Virginia)"},
      {"Salem, Essex, Massachusetts Bay Colony", "Salem, Essex, Massachusetts Bay Colony"},
      {"Angers, Maine-et-Loire, Pays de la Loire, FRANCE",
       "Angers, Maine-et-Loire, Pays de la Loire, FRANCE"},
      {"Tbilisi, , Georgia, Russian Empire", "Tbilisi, , Georgia, Russian Empire"},
      {"Perth, , Western Australia, Australia", "Perth, , Western Australia, Australia"},
      {"Boston, Suffolk, Massachusetts, USA, Earth", "Boston, Suffolk, Massachusetts, USA, Earth"},
      {"Houston, Texas", "Houston, Texas"},
      {"Houston, Texas,", "Houston, Texas,"},
      {"Texas, USA,", "Texas, USA,"},
      {"Town, Washington,DC", "Town, Washington,DC"},  // a two-field row never starts in field 2
      {"Cape Town,Cape,South Africa.", "Cape Town,Cape,South Africa."},
      {"Town,County,ohio", "Town,County,ohio"},
      {"A, B, Georgia, Ohio", "A, B, Georgia,OH", "OH"},
      {",,", ",,"},
      {",,,,", ",,,,"},
      {"", ""},
      // Letters of other sets in the other fields stay byte for byte.
      {"K\xc3\xb6nigsberg, Preu\xc3\x9f""en, Ohio", "K\xc3\xb6nigsberg, Preu\xc3\x9f""en,OH", "OH"},
      {"2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States",
       "2 PLAC Philadelphia,Philadelphia,PA,USA", "PA"},
  };
  for (const PlaceCase& c : cases) {
    PlaceAbbreviation change;
    EXPECT_EQ(Abbreviated(c.before, change), c.after) << c.before;
    EXPECT_EQ(change.abbreviation, c.used) << c.before;
  }
}

TEST(StateTableTest, TriesTheRowsInTableOrder) {
  // Washington (row 57) and Ohio (row 43) both stand where they may
  // change the place: the earlier row wins, and reports its index.
  PlaceAbbreviation change;
  EXPECT_EQ(Abbreviated("A, B, Washington, Ohio, USA", change), "A, B, Washington,OH, USA");
  EXPECT_EQ(change.row, 42u);
  // Every row's four search texts and its name with a full stop.
  for (std::size_t i = 0; i < kStateTableSize; ++i) {
    const StateRow& row = StateTableRow(i);
    if (row.placeName.find(',') != std::string_view::npos) continue;
    const std::string name(row.placeName);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& text : {name, upper, name + ".", upper + "."}) {
      Abbreviated("Town, County, " + text, change);
      EXPECT_TRUE(change.Changed()) << text;
      EXPECT_EQ(StateTableRow(change.row).abbreviation, row.abbreviation) << text;
    }
  }
}

TEST(StateTableTest, APlaceCutToAStoredFieldKeepsTheStartOfItsCountry) {
  PlaceAbbreviation change;
  const char* cut = "Mount Vernon,Fairfax County,Virginia,United States of A";
  EXPECT_EQ(Abbreviated(cut, change), cut);
  EXPECT_EQ(Abbreviated(cut, change, PlaceEnd::kMaybeCut),
            "Mount Vernon,Fairfax County,VA,United States of A");
}

TEST(StateTableTest, HoldsSeventyFiveRowsInOrder) {
  EXPECT_EQ(StateTableRow(0).placeName, "Alabama");
  EXPECT_EQ(StateTableRow(46).placeName, "Pennsylvania");
  EXPECT_EQ(StateTableRow(56).abbreviation, "WA");
  EXPECT_EQ(StateTableRow(kStateTableSize - 1).abbreviation, "USA");
}

}  // namespace
}  // namespace kestro
