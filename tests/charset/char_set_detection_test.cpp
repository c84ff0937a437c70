// Which set a file is in: byte-order mark, then "1 CHAR", then the bytes.
#include "charset/char_set_detection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kestro {
namespace {

// Builds a small CRLF GEDCOM: a header with an optional CHAR line, one individual carrying `name`,
// and the trailer. An empty charLine leaves the CHAR line out, which gives the undeclared cases.
std::string Head(std::string_view charLine, std::string_view name) {
  std::string text = "0 HEAD\r\n1 SOUR X\r\n";
  if (!charLine.empty()) text += std::string(charLine) + "\r\n";
  text += "0 @I1@ INDI\r\n1 NAME " + std::string(name) + "\r\n0 TRLR\r\n";
  return text;
}

TEST(CharSetDetectionTest, MarkThenDeclarationThenBytes) {
  struct Case {
    const char* label;
    std::string bytes;
    CharSet set;
    std::size_t bomSize;
  };
  // The cases pin down the order of checks. A byte-order mark beats the declaration. UTF-16
  // without a mark is known by where its NULs sit. ANSEL and ASCII declarations give way to bytes
  // that form UTF-8, but DOS keeps CP437. An ANSEL file that is all ASCII reads as ASCII. A CHAR
  // line under a NOTE record is not read.
  const Case cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" + Head("1 CHAR UTF-8", "J\xC3\xA4ger"), CharSet::kUtf8, 3},
      {"UTF-8 mark against ANSEL", "\xEF\xBB\xBF" + Head("1 CHAR ANSEL", "x"), CharSet::kUtf8, 3},
      {"UTF-16 LE mark", std::string("\xFF\xFE" "0\0", 4), CharSet::kUtf16Le, 2},
      {"UTF-16 BE mark", std::string("\xFE\xFF\0" "0", 4), CharSet::kUtf16Be, 2},
      {"UTF-16 LE by its NULs", std::string("0\0 \0H\0", 6), CharSet::kUtf16Le, 0},
      {"UTF-16 BE by its NULs", std::string("\0" "0\0 \0H", 6), CharSet::kUtf16Be, 0},
      {"mark only", "\xFF\xFE", CharSet::kUtf16Le, 2},
      {"declared UTF-8, all ASCII", Head("1 CHAR UTF-8", "Smith"), CharSet::kUtf8, 0},
      {"declared utf-8, lower case", Head("1 CHAR utf-8 ", "Smith"), CharSet::kUtf8, 0},
      {"ANSEL", Head("1 CHAR ANSEL", "J\xE8" "ager"), CharSet::kAnsel, 0},
      {"ANSEL-declared UTF-8", Head("1 CHAR ANSEL", "J\xC3\xA4ger"), CharSet::kUtf8, 0},
      {"ASCII-declared UTF-8", Head("1 CHAR ASCII", "J\xC3\xA4ger"), CharSet::kUtf8, 0},
      {"undeclared UTF-8 (GEDCOM 7)", Head("", "J\xC3\xA4ger"), CharSet::kUtf8, 0},
      {"undeclared CP437", Head("", "J\x84ger"), CharSet::kCp437, 0},
      {"ANSI", Head("1 CHAR ANSI", "J\xE4ger"), CharSet::kWindows1252, 0},
      {"IBM WINDOWS", Head("1 CHAR IBM WINDOWS", "J\xE4ger"), CharSet::kWindows1252, 0},
      {"IBM PC", Head("1 CHAR IBM PC", "J\x84ger"), CharSet::kCp437, 0},
      {"DOS, though UTF-8 in form", Head("1 CHAR DOS", "J\xC3\xA4ger"), CharSet::kCp437, 0},
      {"MACINTOSH", Head("1 CHAR MACINTOSH", "J\x8Ager"), CharSet::kMacRoman, 0},
      {"ANSEL, all ASCII", Head("1 CHAR ANSEL", "Smith"), CharSet::kAscii, 0},
      {"nothing, all ASCII", Head("", "Smith"), CharSet::kAscii, 0},
      {"1 CHAR outside the header", "0 HEAD\r\n0 @N@ NOTE\r\n1 CHAR UTF-8\r\n", CharSet::kAscii, 0},
      {"empty file", "", CharSet::kAscii, 0},
  };
  for (const Case& c : cases) {
    // With true, as for a whole file, every case must come back decided, the empty file included.
    const CharSetDetection d = CharSetDetect(c.bytes, true);
    EXPECT_EQ(d.set, c.set) << c.label;
    EXPECT_EQ(d.bomSize, c.bomSize) << c.label;
    EXPECT_TRUE(d.decided) << c.label;
  }
}

// A head whose only text is ASCII ("Smith"), passed with false, stays undecided and ASCII for now.
// CharSetDecide then settles the set from the later text.
TEST(CharSetDetectionTest, AnAsciiHeadOfALongerFileWaitsForItsFirstHighByte) {
  struct Case {
    const char* declaration;
    const char* laterText;
    CharSet set;
  };
  // ANSI stays Windows-1252 even when the later text forms UTF-8, whereas ANSEL gives way to
  // UTF-8.
  const Case cases[] = {
      {"", "J\xC3\xA4ger", CharSet::kUtf8},        {"", "J\x84ger", CharSet::kCp437},
      {"1 CHAR ANSEL", "J\xE8" "ager", CharSet::kAnsel},
      {"1 CHAR ANSEL", "J\xC3\xA4ger", CharSet::kUtf8},
      {"1 CHAR ANSI", "J\xC3\xA4ger", CharSet::kWindows1252},
      {"1 CHAR MACINTOSH", "J\x8Ager", CharSet::kMacRoman},
  };
  for (const Case& c : cases) {
    const CharSetDetection d = CharSetDetect(Head(c.declaration, "Smith"), false);
    EXPECT_FALSE(d.decided) << c.declaration;
    EXPECT_EQ(d.set, CharSet::kAscii) << c.declaration;
    EXPECT_EQ(CharSetDecide(d, c.laterText), c.set) << c.declaration << ' ' << c.laterText;
  }
  // A head cut inside a UTF-8 letter is still UTF-8.
  const std::string head = Head("", "J\xC3\xA4ger");
  // Cutting at the A4 byte leaves the head ending on the lone lead byte C3, in the middle of a
  // sequence, and UTF-8 is still expected.
  EXPECT_EQ(CharSetDetect(head.substr(0, head.find('\xA4')), false).set, CharSet::kUtf8);
}

// The set of each character-set fixture, read as a whole file and as a
// head that is too short to show its letters.
std::string Fixture(const std::string& name) {
  // The fixtures are found under KESTRO_SOURCE_DIR when it is set, otherwise under "..", relative
  // to the working directory.
  const char* source = std::getenv("KESTRO_SOURCE_DIR");
  std::ifstream in(std::string(source != nullptr ? source : "..") + "/tests/fixtures/charsets/" +
                   name, std::ios::binary);
  std::ostringstream bytes;
  // The whole file is read as bytes. A missing file gives an empty string, which the ASSERT in the
  // test stops on.
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(CharSetDetectionTest, EachFixtureIsReadInItsSet) {
  struct Case {
    const char* file;
    CharSet set;
  };
  const Case cases[] = {
      {"UTF8.GED", CharSet::kUtf8},          {"UTF8BOM.GED", CharSet::kUtf8},
      {"UTF16LE.GED", CharSet::kUtf16Le},    {"UTF16BE.GED", CharSet::kUtf16Be},
      {"U16NOBOM.GED", CharSet::kUtf16Le},   {"ANSEL.GED", CharSet::kAnsel},
      {"ANSI.GED", CharSet::kWindows1252},   {"MAC.GED", CharSet::kMacRoman},
      {"PC437.GED", CharSet::kCp437},
      // Mislabels: the bytes are UTF-8 whatever the header says or omits.
      {"MISANSEL.GED", CharSet::kUtf8},      {"NOCHAR8.GED", CharSet::kUtf8},
      {"GED7.GED", CharSet::kUtf8},          {"BOMANSEL.GED", CharSet::kUtf8},
      {"NOCHAR.GED", CharSet::kCp437},
  };
  for (const Case& c : cases) {
    const std::string bytes = Fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const CharSetDetection whole = CharSetDetect(bytes, true);
    EXPECT_EQ(whole.set, c.set) << c.file;
    // A head of the header alone decides later, at the first letter above 127.
    const std::string head = bytes.substr(0, bytes.find("0 @I1@"));
    const CharSetDetection early = CharSetDetect(head, false);
    // Only an undecided head is checked, with the whole file as its later text. A head that
    // decided early is not compared again here.
    if (!early.decided) {
      EXPECT_EQ(CharSetDecide(early, bytes), c.set) << c.file;
    }
  }
}

}  // namespace
}  // namespace kestro
