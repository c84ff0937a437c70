// Reading and writing the byte sets character by character and as whole texts.
#include "charset/char_set.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

using namespace std::string_view_literals;

// The single-byte sets, plus UTF-8, that the write-back test walks; UTF-8 is listed but skipped
// there, and the UTF-16 sets are not listed at all.
constexpr CharSet kByteSets[] = {CharSet::kCp437, CharSet::kUtf8, CharSet::kAnsel,
                                 CharSet::kWindows1252, CharSet::kMacRoman};

// Each case decodes a whole text with CharSetToUtf8, and the expected UTF-8 is also printed on
// failure. Literals are split, as in "\x99" "berg", so that a following letter is not read as more
// hex digits.
TEST(CharSetTest, EachSetReadsItsOwnLetters) {
  struct Case {
    CharSet set;
    std::string_view bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {CharSet::kCp437, "J\x84ger \x99" "berg", "Jäger Öberg"},
      {CharSet::kWindows1252, "J\xE4ger \xD6" "berg \x8A" "ebesti \x93x\x94", "Jäger Öberg Šebesti “x”"},
      {CharSet::kMacRoman, "J\x8Ager \x85" "berg \xAE", "Jäger Öberg Æ"},
      {CharSet::kUtf8, "J\xC3\xA4ger", "Jäger"},
      {CharSet::kUtf8, "Ja\xCC\x88ger", "Jäger"},  // composed on the way
      {CharSet::kAnsel, "J\xE8" "ager", "Jäger"},
      {CharSet::kUtf16Le, "J\0\xE4\0"sv, "Jä"},
      // A sequence the set does not hold reads as U+FFFD.
      {CharSet::kUtf8, "a\x80z", "a\xEF\xBF\xBDz"},
      {CharSet::kWindows1252, "a\x81z", "a\xEF\xBF\xBDz"},
      {CharSet::kAnsel, "a\x85z", "a\xEF\xBF\xBDz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharSetToUtf8(c.set, c.bytes), c.utf8)
        << CharSetName(c.set) << ": " << c.utf8;
  }
}

// For each high byte that a set decodes as valid, CharSetAppend must give back exactly that one
// byte. Invalid bytes are skipped, and so is UTF-8, where a lone high byte is never a whole
// character.
TEST(CharSetTest, EveryCharacterOfASetIsWrittenBackAsItsOwnBytes) {
  for (const CharSet set : kByteSets) {
    if (set == CharSet::kUtf8) continue;
    for (int b = 0x80; b < 0x100; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const CharSetChar c = CharSetNext(set, byte);
      if (!c.valid) continue;
      std::string written;
      // ANSEL's midline e and o and its second es-zet have another code.
      if (set == CharSet::kAnsel && (b == 0xCD || b == 0xCE || b == 0xC7)) continue;
      EXPECT_TRUE(CharSetAppend(set, c.codePoint, written)) << CharSetName(set) << ' ' << b;
      EXPECT_EQ(written, byte) << CharSetName(set) << ' ' << b;
    }
  }
}

// A character the set lacks becomes ASCII letters, and an invalid UTF-8 byte becomes '?', as the
// last case shows. In the ANSEL case, each mark byte is written before its letter.
TEST(CharSetTest, WritesWhatASetLacksAsItsAsciiTransliteration) {
  struct Case {
    CharSet set;
    const char* utf8;
    const char* bytes;
  };
  const Case cases[] = {
      {CharSet::kCp437, "Jäger Łukasiewicz", "J\x84ger Lukasiewicz"},
      {CharSet::kCp437, "Þórðardóttir Ögödei", "THordardottir \x99g\x94" "dei"},
      {CharSet::kAscii, "Dvořák", "Dvorak"},
      {CharSet::kWindows1252, "Žukowska Łukasiewicz", "\x8Eukowska Lukasiewicz"},
      {CharSet::kAnsel, "Dvořák", "Dvo\xE9r\xE2" "ak"},
      {CharSet::kCp437, "Ἀθῆναι", "Athenai"},
      {CharSet::kCp437, "a\x80z", "a?z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharSetFromUtf8(c.set, c.utf8), c.bytes) << CharSetName(c.set) << ": " << c.utf8;
  }
}

}  // namespace
}  // namespace kestro
