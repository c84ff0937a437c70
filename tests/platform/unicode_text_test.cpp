// Transliteration to ASCII and comparison without regard to case.
#include "platform/unicode_text.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Letters outside ASCII take ASCII spellings, some of two letters (Þ to TH, ß to ss, Æ to AE);
// Greek and Cyrillic are romanised and 王 becomes wang, while ASCII stays unchanged.
TEST(UnicodeTextTest, TransliteratesToAscii) {
  struct Case {
    const char* text;
    const char* ascii;
  };
  const Case cases[] = {
      {"Émond", "Emond"},         {"Þórðardóttir", "THordardottir"},
      {"Łukasiewicz", "Lukasiewicz"}, {"Straße", "Strasse"},
      {"Ærø", "AEro"},            {"Dvořák", "Dvorak"},
      {"Ἀθηνᾶ", "Athena"},        {"Пётр Иванов", "Petr Ivanov"},
      {"王", "wang"},             {"Smith", "Smith"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToAscii(c.text), c.ascii) << c.text;
}

// Utf8PlainlyComposed must be true only for valid UTF-8 already in composed form; a combining
// mark, jamo that compose, or a bad byte give false.
TEST(UnicodeTextTest, QuickComposedTestPassesOnlyTextThatComposesToItself) {
  struct Case {
    const char* text;
    bool plain;
  };
  const Case cases[] = {
      {"Smith", true},
      {"J\xC3\xA4ger \xC5\x81\xC3\xB3" "d\xC5\xBA", true},  // precomposed letters
      {"Ja\xCC\x88ger", false},                               // a combining mark
      {"\xE1\x84\x80\xE1\x85\xA1", false},                 // Hangul jamo that compose
      {"J\xC3ger", false},                                     // not UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8PlainlyComposed(c.text), c.plain) << c.text;
    // For each text the quick test passes, full composition must leave it unchanged.
    if (c.plain) {
      EXPECT_EQ(Utf8Composed(c.text), c.text);
    }
  }
}

TEST(UnicodeTextTest, FoldsToCapitalsInTheComposedForm) {
  EXPECT_EQ(Utf8FoldUpper("jäger"), Utf8FoldUpper("JÄGER"));
  // The decomposed a with a combining diaeresis folds to the precomposed Ä, so folding composes as
  // well as capitalising.
  EXPECT_EQ(Utf8FoldUpper("ja\xCC\x88ger"), "JÄGER");
  EXPECT_EQ(Utf8FoldUpper("ögödei"), "ÖGÖDEI");
  EXPECT_EQ(Utf8FoldUpper("smith"), "SMITH");
  // The invalid byte 0x80 becomes U+FFFD, encoded as EF BF BD.
  EXPECT_EQ(Utf8Composed("a\x80"), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kestro
