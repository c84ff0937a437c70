// Our ANSEL table against the character table of the GEDCOM 5.5 standard.
#include "charset/ansel_table.h"

#include <gtest/gtest.h>

#include <set>

#include "charset/char_set.h"

namespace kestro {
namespace {

// The standard's table: each byte above 127 it defines, with the Unicode
// character it stands for.
struct StandardEntry {
  std::uint8_t byte;
  char32_t codePoint;
};
constexpr StandardEntry kStandard[] = {
    {0xA1, U'Ł'}, {0xA2, U'Ø'}, {0xA3, U'Đ'}, {0xA4, U'Þ'}, {0xA5, U'Æ'}, {0xA6, U'Œ'},
    {0xA7, U'ʹ'}, {0xA8, U'·'}, {0xA9, U'♭'}, {0xAA, U'®'}, {0xAB, U'±'}, {0xAC, U'Ơ'},
    {0xAD, U'Ư'}, {0xAE, U'ʼ'}, {0xB0, U'ʻ'}, {0xB1, U'ł'}, {0xB2, U'ø'}, {0xB3, U'đ'},
    {0xB4, U'þ'}, {0xB5, U'æ'}, {0xB6, U'œ'}, {0xB7, U'ʺ'}, {0xB8, U'ı'}, {0xB9, U'£'},
    {0xBA, U'ð'}, {0xBC, U'ơ'}, {0xBD, U'ư'}, {0xBE, U'□'}, {0xBF, U'■'}, {0xC0, U'°'},
    {0xC1, U'ℓ'}, {0xC2, U'℗'}, {0xC3, U'©'}, {0xC4, U'♯'}, {0xC5, U'¿'}, {0xC6, U'¡'},
    {0xCD, U'e'}, {0xCE, U'o'}, {0xCF, U'ß'},
    {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303},
    {0xE5, 0x0304}, {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C},
    {0xEA, 0x030A}, {0xEB, 0xFE20}, {0xEC, 0xFE21}, {0xED, 0x0315}, {0xEE, 0x030B},
    {0xEF, 0x0310}, {0xF0, 0x0327}, {0xF1, 0x0328}, {0xF2, 0x0323}, {0xF3, 0x0324},
    {0xF4, 0x0325}, {0xF5, 0x0333}, {0xF6, 0x0332}, {0xF7, 0x0326}, {0xF8, 0x031C},
    {0xF9, 0x032E}, {0xFA, 0xFE22}, {0xFB, 0xFE23}, {0xFE, 0x0313},
};

TEST(AnselTableTest, HoldsTheStandardsTable) {
  std::set<int> defined;
  for (const StandardEntry& e : kStandard) {
    defined.insert(e.byte);
    EXPECT_EQ(AnselCodePoint(e.byte), e.codePoint) << std::hex << int(e.byte);
    EXPECT_EQ(AnselIsMark(e.byte), e.byte >= 0xE0) << std::hex << int(e.byte);
    // Back from Unicode to the byte, where the character has one byte only.
    if (e.byte != 0xCD && e.byte != 0xCE && e.byte != 0xC7) {
      EXPECT_EQ(AnselByte(e.codePoint), e.byte) << std::hex << int(e.byte);
    }
  }
  // The bytes the standard leaves undefined read as no character.
  for (int b = 0x80; b < 0x100; ++b) {
    if (defined.count(b) == 0 && b != 0xC7 && b != 0xC8) {
      EXPECT_EQ(AnselCodePoint(static_cast<std::uint8_t>(b)), 0U) << std::hex << b;
    }
  }
}

TEST(AnselTableTest, MarksGoBehindTheirLetterInUnicodeAndBeforeItInAnsel) {
  struct Case {
    const char* ansel;
    const char* utf8;
  };
  const Case cases[] = {
      {"J\xE8" "ager", "Jäger"},
      {"\xA4\xE2or\xBA" "ard\xE2ottir", "Þórðardóttir"},
      {"\xF0" "Celik", "Çelik"},
      {"Dvo\xE9r\xE2" "ak", "Dvořák"},
      {"\xA1ukasiewicz", "Łukasiewicz"},
      {"\xF2\xE3" "a", "ậ"},     // two marks on one letter
      {"Qu\xE2", "Qu\xC2\xA0\xCC\x81"},  // a mark at the end has a blank to sit on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharSetToUtf8(CharSet::kAnsel, c.ansel), c.utf8) << c.ansel;
    if (std::string_view(c.ansel) != "Qu\xE2") {
      EXPECT_EQ(CharSetFromUtf8(CharSet::kAnsel, c.utf8), c.ansel) << c.utf8;
    }
  }
}

}  // namespace
}  // namespace kestro
