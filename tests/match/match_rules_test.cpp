// The pieces of the matching rules: years, compared forms and particles,
// codes, place fields.
#include "match/match_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestro {
namespace {

// Meeting allows a gap of up to 20 years between ranges; overlapping needs a shared year, and a
// shared endpoint such as 1850 counts. Reversed years act as if sorted.
TEST(MatchRulesTest, YearRangesMeetWithinTwentyYears) {
  const struct {
    std::string_view a1, a2, b1, b2;
    bool meet, overlap;
  } cases[] = {
      {"1800", "1850", "1840", "1900", true, true},    // overlapping
      {"1800", "1850", "1850", "1900", true, true},    // touching
      {"1800", "1850", "1870", "1900", true, false},   // 20 years apart
      {"1800", "1850", "1871", "1900", false, false},  // 21
      {"1871", "1900", "1800", "1850", false, false},  // 21, the other way
      {"1850", "1800", "1870", "1900", true, false},   // years written the wrong way round
      {"????", "1700", "1720", "1900", true, false},   // open start
      {"????", "1700", "1721", "1900", false, false},
      {"1900", "????", "1600", "1880", true, false},   // open end
      {"1900", "????", "1600", "1879", false, false},
      {"????", "????", "1000", "1001", true, true},
  };
  for (const auto& c : cases) {
    const auto a = YearRangeOf(c.a1, c.a2);
    const auto b = YearRangeOf(c.b1, c.b2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(RangesMeet(*a, *b), c.meet) << c.a1 << "-" << c.a2 << " " << c.b1 << "-" << c.b2;
    EXPECT_EQ(RangesOverlap(*a, *b), c.overlap) << c.a1 << "-" << c.a2 << " " << c.b1 << "-" << c.b2;
  }
  EXPECT_FALSE(YearRangeOf("18?0", "1900"));
  EXPECT_FALSE(YearRangeOf("1800", "190"));
}

// The form is the surname in capitals and ASCII with its outer blanks trimmed. After a leading
// particle, rest holds the remainder, and a code is made for it as well as for the whole surname.
// The codes come in ascending order.
TEST(MatchRulesTest, SurnameKeys) {
  const struct {
    std::string_view surname;
    std::string_view form, rest;
    std::vector<std::string> codes;
  } cases[] = {
      {" Smith ", "SMITH", "", {"S530"}},
      {"J\xC3\xA4ger", "JAGER", "", {"J260"}},
      {"de MONTFORT", "DE MONTFORT", "MONTFORT", {"D553", "M531"}},
      {"van der Berg", "VAN DER BERG", "BERG", {"B620", "V536"}},
      {"D'Alencon", "D'ALENCON", "ALENCON", {"A452", "D452"}},
      {"l' Estrange", "L' ESTRANGE", "ESTRANGE", {"E236", "L236"}},
      // A particle alone, or a word that only begins like one, is no particle.
      {"Van", "VAN", "", {"V500"}},
      {"Vandermeer", "VANDERMEER", "", {"V536"}},
      // Zhou has a letter; a surname of none matches nothing.
      {"\xE5\x91\xA8", "ZHOU", "", {"Z000"}},
      {"???", "???", "", {}},
      {"", "", "", {}},
  };
  for (const auto& c : cases) {
    const SurnameKeys keys = SurnameKeysOf(c.surname);
    EXPECT_EQ(keys.form, c.form) << c.surname;
    EXPECT_EQ(keys.rest, c.rest) << c.surname;
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < keys.codeCount; ++i) codes.push_back(SoundexKeyText(keys.codes[i]));
    EXPECT_EQ(codes, c.codes) << c.surname;
  }
}

// Equal forms, or equal rests after any particle, make the same surname; a particle written into
// the word, as in VanBuren, does not count.
TEST(MatchRulesTest, SameSurname) {
  const struct {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"Smith", "SMITH ", true},
      {"de MONTFORT", "Montfort", true},
      {"Montfort", "von Montfort", true},
      {"de Montfort", "van Montfort", true},
      {"Stuart", "Stewart", false},
      {"M\xC3\xBCller", "Muller", true},
      {"VanBuren", "van Buren", false},
      {"???", "???", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameSurname(SurnameKeysOf(c.a), SurnameKeysOf(c.b)), c.same) << c.a << " / " << c.b;
  }
}

// Both places are split on commas and trimmed, and empty fields are dropped. After the state
// table, Texas becomes TX. The hashes come back sorted, so the expected set is sorted too.
TEST(MatchRulesTest, PlaceFieldsAfterTheStateTable) {
  PlaceFieldSet fields;
  for (std::string_view form : {"HARRIS", "HOUSTON", "PERTH", "SCOTLAND", "TX"}) {
    fields.push_back(PlaceFieldHash(form));
  }
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(PlaceFields("Houston, harris , Texas", "Perth, , Scotland"), fields);
  // Fields compared in capitals and ASCII.
  EXPECT_TRUE(SharePlace(PlaceFields("k\xC3\xB6ln", ""), PlaceFields("", "Koln, Germany")));
  EXPECT_TRUE(SharePlace(PlaceFields("Dallas, Dallas Co., Texas", ""), PlaceFields("Austin,TX", "")));
  // The two-field "Dallas, Texas" shares nothing with "Austin,TX", whereas the three-field form
  // above does.
  EXPECT_FALSE(SharePlace(PlaceFields("Dallas, Texas", ""), PlaceFields("Austin,TX", "")));
  // Fields that are only commas and blanks yield nothing to share.
  EXPECT_FALSE(SharePlace(PlaceFields(", ,", ""), PlaceFields(",", "")));
}

}  // namespace
}  // namespace kestro
