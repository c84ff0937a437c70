/*
 * Checks EstimateBirthYear, which turns evidence keyed by kind into a birth year and a text naming
 * what gave it. Own and Born build the facts, and Facts gathers them. Each case gives the evidence
 * with the year and text it must yield, or year 0 when no estimate may come. The cases show one
 * kind giving a guess with its offset, other kinds giving earliest or latest bounds that move it,
 * and evidence or results below 100 counting as none.
 */
#include "tafel/estimate_rule.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace kestro {
namespace {

using Kind = EvidenceKind;

// Own events and relatives' births, as the reader of a file gives them.
EvidenceFact Own(int year, bool burial = false) {
  // Only year and the burial flag are set; relative and places keep their defaults, as for the
  // person's own events.
  EvidenceFact fact;
  fact.year = year;
  fact.burial = burial;
  return fact;
}
EvidenceFact Born(int year, const char* relative, int places = 0) {
  EvidenceFact fact = Own(year);
  fact.relative = relative;
  // places is the signed distance in the sibling list: 1 turns 1830 into 1828 and -1 into 1832,
  // two years per place.
  fact.places = places;
  return fact;
}

Evidence Facts(std::initializer_list<std::pair<Kind, EvidenceFact>> facts) {
  Evidence evidence;
  // Because this is an assignment, a kind given twice keeps only its later fact.
  for (const auto& [kind, fact] : facts) evidence[kind] = fact;
  return evidence;
}

TEST(EstimateRuleTest, EachKindOfEvidenceAloneAndTogether) {
  struct Case {
    const char* scene;
    Evidence evidence;
    int year;  // 0: no estimate
    const char* text;
  };
  // Worked: for "moved down", the mother gives 1815 + 23 = 1838 and the marriage a latest bound of
  // 1847 - 10 = 1837, so the year drops to 1837. For "estimate below 100", 150 - 65 = 85 is
  // dropped. Years print with four digits, as in 0800.
  const Case cases[] = {
      {"baptism", Facts({{Kind::kBaptism, Own(1820)}}), 1820, "baptism 1820"},
      {"sibling one place later", Facts({{Kind::kSibling, Born(1830, "@I5@", 1)}}), 1828,
       "sibling @I5@ born 1830 - 2"},
      {"sibling one place earlier", Facts({{Kind::kSibling, Born(1830, "@I5@", -1)}}), 1832,
       "sibling @I5@ born 1830 + 2"},
      {"mother", Facts({{Kind::kMother, Born(1800, "@I7@")}}), 1823, "mother @I7@ born 1800 + 23"},
      {"father", Facts({{Kind::kFather, Born(1800, "@I6@")}}), 1830, "father @I6@ born 1800 + 30"},
      {"mother before father",
       Facts({{Kind::kFather, Born(1790, "@I6@")}, {Kind::kMother, Born(1800, "@I7@")}}), 1823,
       "mother @I7@ born 1800 + 23"},
      {"marriage", Facts({{Kind::kMarriage, Own(1850)}}), 1827, "marriage 1850 - 23"},
      {"children",
       Facts({{Kind::kFirstChild, Born(1850, "@I9@")}, {Kind::kLastChild, Born(1870, "@I10@")}}),
       1825, "child @I9@ born 1850 - 25"},
      {"spouse", Facts({{Kind::kSpouse, Born(1825, "@I8@")}}), 1825, "spouse @I8@ born 1825"},
      {"death", Facts({{Kind::kDeath, Own(1900)}}), 1835, "death 1900 - 65"},
      {"burial", Facts({{Kind::kDeath, Own(1900, true)}}), 1835, "burial 1900 - 65"},
      {"an earlier row wins the guess",
       Facts({{Kind::kDeath, Own(1900)}, {Kind::kMarriage, Own(1860)}}), 1837,
       "marriage 1860 - 23"},
      // The guess is moved down to the smallest latest bound...
      {"moved down by a latest bound",
       Facts({{Kind::kMother, Born(1815, "@I2@")}, {Kind::kMarriage, Own(1847)}}), 1837,
       "mother @I2@ born 1815 + 23, moved to 1837 by marriage 1847 - 10"},
      // ... and up to the largest earliest bound.
      {"moved up by an earliest bound",
       Facts({{Kind::kFather, Born(1800, "@I6@")}, {Kind::kSpouse, Born(1870, "@I8@")}}), 1840,
       "father @I6@ born 1800 + 30, moved to 1840 by spouse @I8@ born 1870 - 30"},
      {"the latest child bounds from below",
       Facts({{Kind::kFirstChild, Born(1850, "@I9@")}, {Kind::kLastChild, Born(1910, "@I10@")}}),
       1830, "child @I9@ born 1850 - 25, moved to 1830 by child @I10@ born 1910 - 80"},
      {"equal bounds: the first in the table names the move",
       Facts({{Kind::kSibling, Born(1910, "@I5@", -5)},
              {Kind::kMother, Born(1800, "@I7@")},
              {Kind::kDeath, Own(1850)}}),
       1850, "sibling @I5@ born 1910 + 10, moved to 1850 by mother @I7@ born 1800 + 50"},
      {"death bounds at the year itself",
       Facts({{Kind::kBaptism, Own(1860)}, {Kind::kDeath, Own(1850)}}), 1850,
       "baptism 1860, moved to 1850 by death 1850"},
      {"contradicting bounds",
       Facts({{Kind::kMother, Born(1900, "@I7@")}, {Kind::kDeath, Own(1905)}}), 0, ""},
      {"no evidence", Evidence{}, 0, ""},
      {"evidence below 100 is none", Facts({{Kind::kBaptism, Own(99)}}), 0, ""},
      {"evidence below 100 passed over",
       Facts({{Kind::kBaptism, Own(99)}, {Kind::kMother, Born(800, "@I7@")}}), 823,
       "mother @I7@ born 0800 + 23"},
      {"estimate below 100", Facts({{Kind::kDeath, Own(150)}}), 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<BirthEstimate> estimate = EstimateBirthYear(c.evidence);
    // Year 0 means no estimate may be made, so the text is not checked.
    if (c.year == 0) {
      EXPECT_FALSE(estimate.has_value()) << c.scene;
      continue;
    }
    // ASSERT ends the case on failure, so the next lines never read an empty optional.
    ASSERT_TRUE(estimate.has_value()) << c.scene;
    EXPECT_EQ(estimate->year, c.year) << c.scene;
    EXPECT_EQ(estimate->evidence, c.text) << c.scene;
  }
}

}  // namespace
}  // namespace kestro
