// Capitals and small letters in each set, changing nothing but letters.
#include "charset/letter_case.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

std::string Changed(CharSet set, std::string_view text, LetterCase letterCase) {
  std::string out;
  CharSetChangeCase(set, text, letterCase, out);
  return out;
}

TEST(LetterCaseTest, MapsLettersByUnicodeWhereTheSetHoldsTheResult) {
  struct Case {
    CharSet set;
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {CharSet::kUtf8, "de Châtillon", "DE CHÂTILLON", "de châtillon"},
      {CharSet::kUtf8, "Łukasiewicz Dharmapāla", "ŁUKASIEWICZ DHARMAPĀLA", "łukasiewicz dharmapāla"},
      {CharSet::kUtf8, "Þórðardóttir Ærø", "ÞÓRÐARDÓTTIR ÆRØ", "þórðardóttir ærø"},
      // ß has no simple capital; σ and ς both become Σ, which becomes σ.
      {CharSet::kUtf8, "Straße σοφός", "STRAßE ΣΟΦΌΣ", "straße σοφόσ"},
      {CharSet::kUtf8, "Ögödei 王", "ÖGÖDEI 王", "ögödei 王"},
      // Invalid bytes, a lone continuation and a cut sequence, stay.
      {CharSet::kUtf8, "a\x80z\xC3", "A\x80Z\xC3", "a\x80z\xC3"},
      // ANSEL: the marks stay, the letter after them changes; Þ and þ pair.
      {CharSet::kAnsel, "\xA4\xE2or\xBA" "ardo", "\xA4\xE2OR\xBA" "ARDO", "\xB4\xE2or\xBA" "ardo"},
      {CharSet::kAnsel, "\xA1\xA6\xAC\xAD", "\xA1\xA6\xAC\xAD", "\xB1\xB6\xBC\xBD"},
      {CharSet::kWindows1252, "\xE4\x9A\xFF", "\xC4\x8A\x9F", "\xE4\x9A\xFF"},  // ä š ÿ
      {CharSet::kMacRoman, "\x8A\xBF", "\x80\xAF", "\x8A\xBF"},                 // ä ø
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Changed(c.set, c.text, LetterCase::kUpper), c.upper) << c.text;
    EXPECT_EQ(Changed(c.set, c.upper, LetterCase::kLower), c.lower) << c.upper;
  }
}

TEST(LetterCaseTest, OneCharacterTakesTheMarksBeforeItInAnsel) {
  std::string out;
  EXPECT_EQ(CharSetChangeCaseOfOne(CharSet::kAnsel, "\xE8" "ager", LetterCase::kUpper, out), 2U);
  EXPECT_EQ(out, "\xE8" "A");
  out.clear();
  EXPECT_EQ(CharSetChangeCaseOfOne(CharSet::kAnsel, "\xE8", LetterCase::kUpper, out), 1U);
  EXPECT_EQ(out, "\xE8");
  out.clear();
  EXPECT_EQ(CharSetChangeCaseOfOne(CharSet::kUtf8, "\xC3\xB6g", LetterCase::kUpper, out), 2U);
  EXPECT_EQ(out, "\xC3\x96");
}

}  // namespace
}  // namespace kestro
