// The Soundex code of surnames.
#include "gedcom/soundex.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

struct SoundexCase {
  const char* surname;
  const char* code;
};

TEST(SoundexTest, CodesSurnamesByTheirConsonants) {
  const SoundexCase cases[] = {
      {"SMITH", "S530"},      {"Smith", "S530"},     {"ASHCRAFT", "A226"},
      {"PFISTER", "P236"},    {"LLOYD", "L300"},     {"JACKSON", "J225"},
      {"TYMCZAK", "T522"},    {"WASHINGTON", "W252"}, {"O'NEIL", "O540"},
      {"MC-DONALD", "M235"},  {"LEE", "L000"},       {"123", "Z000"},
      // The removals: ' _ - ( # * . ) and the digits.
      {"(S)M_I#T*H.9", "S530"}, {"", "Z000"},       {"'-_", "Z000"},
      // The words of a surname are coded as one.
      {"van Buren", "V516"},  {"Van Nuys", "V520"},  {" Smith", "S530"},
      // A comma ends the surname for coding.
      {"SMITH,JONES", "S530"}, {",SMITH", "Z000"},
      // One character left: unchanged, then 000.
      {"s", "s000"},          {"s'", "s000"},        {"X1", "X000"},
      // Lowercase first letters become capitals.
      {"van", "V500"},        {"mcdonald", "M235"},
      // A character that is not a letter separates like a vowel; as the
      // first character it is folded like any first character.
      {"S&S", "S200"},        {"\x87" "AL", "\x80" "400"}, {"&ST", "&230"},
  };
  for (const SoundexCase& c : cases) {
    EXPECT_EQ(Soundex(c.surname), c.code) << '"' << c.surname << '"';
  }
}

// UTF-8 surnames are coded from their ASCII transliteration, from the first
// letter on.
TEST(SoundexTest, CodesUtf8SurnamesThroughTheirTransliteration) {
  const SoundexCase cases[] = {
      {"Jäger", "J260"},       {"Müller", "M460"},   {"Núñez", "N520"},
      {"Öberg", "O162"},       {"Łukasiewicz", "L222"}, {"Çelik", "C420"},
      {"Dvořák", "D162"},      {"Émond", "E553"},    {"(Smith)", "S530"},
      {"Þórðardóttir", "T636"}, {"Ærø", "A600"},    {"Žukowska", "Z220"},
      {"Ögödei", "O230"},      {"Παπαδόπουλος", "P131"}, {"Иванов", "I151"},
      {"王", "W520"},          {"&Smith", "S530"},    {"s", "S000"},
      {"123", "Z000"},         {"", "Z000"},         {"-'", "Z000"},
      {"\x80", "Z000"},
  };
  for (const SoundexCase& c : cases) {
    EXPECT_EQ(SoundexOfUtf8(c.surname), c.code) << '"' << c.surname << '"';
  }
}

// CP437 surnames keep the codes of old where they are ASCII, and are coded
// from their letters where they are not.
TEST(SoundexTest, CodesCp437SurnamesFromTheirLetters) {
  const SoundexCase cases[] = {
      {"N\xA3\xA4" "ez", "N520"}, {"\x99" "berg", "O162"}, {"\x87" "AL", "C400"},
      {"JACKSON", "J225"},       {"ASHCRAFT", "A226"},   {"&ST", "&230"},
  };
  for (const SoundexCase& c : cases) {
    EXPECT_EQ(SoundexOfCp437(c.surname), c.code) << '"' << c.surname << '"';
  }
}

}  // namespace
}  // namespace kestro
