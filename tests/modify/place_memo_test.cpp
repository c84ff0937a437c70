#include "modify/place_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

// The memo answers as the place rule does, for places that share what
// follows their first comma and for places that differ just there.
TEST(PlaceMemoTest, AnswersAsThePlaceRuleDoes) {
  const char* const places[] = {
      "Ridhol, Tonpen, New York, USA", "Oak Hill, Tonpen, New York, USA",
      "Tonpen, New York, USA",         "A, Tonpen, New York, USA",
      "Paris,Bourbon,Ky.",             "Lexington,Bourbon,Ky.",
      "Town,Ohio",                     "Ohio,County,Town",
      "Georgetown,,Washington,DC",     "Foggy Bottom,,Washington,DC",
      "Tbilisi, , Georgia, Russian Empire", "Nowhere",
  };
  PlaceMemo memo;
  for (int round = 0; round < 2; ++round) {
    for (const std::string place : places) {
      std::string expected = "unchanged";
      std::string changed = "unchanged";
      const PlaceAbbreviation want = AbbreviatePlace(place, expected);
      const PlaceAbbreviation got = memo.Abbreviate(place, changed);
      EXPECT_EQ(got.row, want.row) << place;
      EXPECT_EQ(got.abbreviation, want.abbreviation) << place;
      EXPECT_EQ(changed, expected) << place;
    }
  }
}

// More places than the memo keeps: those it could not keep are answered
// right too.
TEST(PlaceMemoTest, PlacesBeyondWhatTheMemoKeepsAnswerRight) {
  PlaceMemo memo;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 80'000; i += round == 0 ? 1 : 7) {
      const std::string place = "Town, County " + std::to_string(i) + (i % 2 ? ", Ohio, USA" : ", Erie");
      std::string expected, changed;
      AbbreviatePlace(place, expected);
      memo.Abbreviate(place, changed);
      ASSERT_EQ(changed, expected) << place;
    }
  }
}

}  // namespace
}  // namespace kestro
