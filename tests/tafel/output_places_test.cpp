// The state-name pass over the surname store.
#include "tafel/output_places.h"

#include "tafel_fixture.h"

namespace kestro {
namespace {

class StorePlacesTest : public TafelTest {};

TEST_F(StorePlacesTest, AbbreviatesBothPlacesOfEveryEntryOnce) {
  const std::string full = "Ft Wayne,Allen,Indiana,United States,North America,xyz";
  ASSERT_EQ(full.size(), 54u);
  Store({.surname = "ADAMS", .ancestorPlace = "Town,County,Ohio",
         .descendantPlace = "Salem,Marion,Oregon,United States", .count = 7});
  Store({.surname = "BROWN", .ancestorPlace = "Dover,Kent,Del."});
  Store({.surname = "CLARK", .ancestorPlace = full + " "});
  Store({.surname = "DAVIS", .descendantPlace = " Leeds,Yorks,Ohio  old note"});
  const std::string cut = "Mount Vernon,Fairfax County,Virginia,United States of A";
  ASSERT_EQ(cut.size(), kPlaceSize);
  Store({.surname = "EVANS", .ancestorPlace = cut});
  const std::int64_t abbreviations = AbbreviateStorePlaces(program, tafel, store);

  auto adams = Stored("ADAMS");
  EXPECT_EQ(PlaceFieldText(adams->ancestorPlace), "Town,County,OH");
  EXPECT_EQ(PlaceFieldText(adams->descendantPlace), "Salem,Marion,OR,USA");
  EXPECT_EQ(adams->personCount, 7u);
  EXPECT_EQ(PlaceFieldText(Stored("BROWN")->ancestorPlace), "Dover,Kent,Del.");
  // A place without two blanks in a row is the field less trailing blanks;
  // Indiana stays before two more fields.
  EXPECT_EQ(PlaceFieldText(Stored("CLARK")->ancestorPlace), full);
  // A place cut to the field keeps the start of its country.
  EXPECT_EQ(PlaceFieldText(Stored("EVANS")->ancestorPlace),
            "Mount Vernon,Fairfax County,VA,United States of A");
  // The text after two blanks is dropped when the place is stored back.
  EXPECT_EQ(FieldText(Stored("DAVIS")->descendantPlace),
            " Leeds,Yorks,OH" + std::string(kPlaceSize - 15, ' '));

  // Row by row: ADAMS's Ohio (row 43) before its Oregon (row 45).
  EXPECT_EQ(Row(1),
            "PLEASE WAIT...while I find and abbreviate State names (3rd & 4th PAF fields)");
  EXPECT_EQ(Row(4), ".+OH+OR...+OH.+VA");
  EXPECT_EQ(Row(5), " 4 state names were abbreviated.");
  EXPECT_EQ(abbreviations, 4);
}

TEST_F(StorePlacesTest, AnEmptyStoreAbbreviatesNothing) {
  AbbreviateStorePlaces(program, tafel, store);
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), " 0 state names were abbreviated.");
}

}  // namespace
}  // namespace kestro
