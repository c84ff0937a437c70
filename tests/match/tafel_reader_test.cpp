// The tolerant Tafel reader: line kinds, the pieces of a surname line, and
// whole files (endings, Ctrl-Z, character sets, several Tafels, each
// deviation) told as a trace of what the reader hands on.
#include "match/tafel_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace kestro {
namespace {

TEST(TafelReaderTest, KindOfALine) {
  const struct {
    std::string_view line;
    TafelLineKind kind;
  } cases[] = {
      {"", TafelLineKind::kBlank},
      {" \t ", TafelLineKind::kBlank},
      {"N Anna Field", TafelLineKind::kHeader},
      {"W", TafelLineKind::kHeader},
      {"Z 4 FAMILY", TafelLineKind::kHeader},
      {"NA", TafelLineKind::kUnknown},           // no blank after the letter
      {"n Anna", TafelLineKind::kUnknown},       // a small letter
      {"X header", TafelLineKind::kUnknown},     // no header letter
      {"S530 1820 1900 ", TafelLineKind::kSurname},  // fifteen characters
      {"S530 1820 1900", TafelLineKind::kUnknown},   // fourteen
      {"S5301820 1900 Smith", TafelLineKind::kUnknown},  // fifth not a blank
      // Characters, not bytes: a UTF-8 mark and a code of other letters.
      {"\xC3\x9C" "160 1800\xE2\x80\xA2" "1900 \xC3\x9C", TafelLineKind::kSurname},
      {"  S530 1820 1900 Smith", TafelLineKind::kUnknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TafelLineKindOf(c.line), c.kind) << c.line;
  }
}

TEST(TafelReaderTest, PiecesOfASurnameLine) {
  const struct {
    std::string_view line;
    std::string_view code, ancestorYear, ancestorMark, descendantYear, descendantMark;
    std::string_view surname, ancestorPlace, descendantPlace, count;
    bool badCode, badYear;
  } cases[] = {
      {"S530 1820*1900.SMITH\\York, PA/Salem, OR 12", "S530", "1820", "*", "1900", ".", "SMITH",
       "York, PA", "Salem, OR", "12", false, false},
      {"V516 1800 1900 van Buren 3", "V516", "1800", " ", "1900", " ", "van Buren", "", "", "3",
       false, false},
      // Only a descendant place; blanks at the end go.
      {"S530 ????:1900 Smith/Salem  ", "S530", "????", ":", "1900", " ", "Smith", "", "Salem", "",
       false, false},
      // Digits that no blank stands before are the surname's.
      {"Z000 1800 1900 123", "Z000", "1800", " ", "1900", " ", "123", "", "", "", false, false},
      {"s530 18x0 1900 Smith\\\\", "s530", "18x0", " ", "1900", " ", "Smith", "\\", "", "", true,
       true},
      {"S53  1800 190? Smith", "S53 ", "1800", " ", "190?", " ", "Smith", "", "", "", true, true},
      // Characters, not bytes: a UTF-8 mark and surname.
      {"M460 1800\xE2\x80\xA2" "1900 M\xC3\xBCller\\K\xC3\xB6ln", "M460", "1800", "\xE2\x80\xA2",
       "1900", " ", "M\xC3\xBCller", "K\xC3\xB6ln", "", "", false, false},
  };
  for (const auto& c : cases) {
    const SurnameLine line = SplitSurnameLine(c.line);
    EXPECT_EQ(line.code, c.code) << c.line;
    EXPECT_EQ(line.ancestorYear, c.ancestorYear) << c.line;
    EXPECT_EQ(line.ancestorMark, c.ancestorMark) << c.line;
    EXPECT_EQ(line.descendantYear, c.descendantYear) << c.line;
    EXPECT_EQ(line.descendantMark, c.descendantMark) << c.line;
    EXPECT_EQ(line.surname, c.surname) << c.line;
    EXPECT_EQ(line.ancestorPlace, c.ancestorPlace) << c.line;
    EXPECT_EQ(line.descendantPlace, c.descendantPlace) << c.line;
    EXPECT_EQ(line.count, c.count) << c.line;
    EXPECT_EQ(line.badCode, c.badCode) << c.line;
    EXPECT_EQ(line.badYear, c.badYear) << c.line;
  }
}

// What a reader hands on, as text: "[1" a Tafel begins, "N3" a header line
// with its number, "S5:Smith" a surname line, "]" the Tafel ends; then "|"
// and the deviations, and the totals.
struct Trace {
  std::string events;
  Deviations deviations;
  TafelVisitor visitor{
      .beginTafel = [this](int number) { events += "[" + std::to_string(number) + " "; },
      .line =
          [this](const TafelLine& line) {
            if (line.kind == TafelLineKind::kHeader) {
              events += line.text.substr(0, 1);
            } else {
              events += "S";
            }
            events += std::to_string(line.number);
            if (line.kind == TafelLineKind::kSurname) {
              events += ":" + std::string(line.surname.surname);
            }
            events += " ";
          },
      .endTafel = [this] { events += "] "; },
  };

  std::string Text(const TafelReader& reader) const {
    std::string text = events + "|";
    for (const std::string& entry : deviations.listed) text += " " + entry + ";";
    if (deviations.count > deviations.listed.size()) {
      text += " +" + std::to_string(deviations.count - deviations.listed.size());
    }
    return text + " | " + std::to_string(reader.tafels()) + " " +
           std::to_string(reader.surnameLines());
  }
};

std::string Read(std::string_view bytes) {
  Trace trace;
  TafelReader reader(trace.visitor, trace.deviations);
  ReadTafelBytes(bytes, reader);
  return trace.Text(reader);
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(TafelReaderTest, FilesAsTheReaderSeesThem) {
  const std::string tafel = "N Ann\r\nZ 1 X\r\nS530 1800 1900 Smith\r\nW 01 Jan 2026\r\n \r\n";
  const std::string two = "[1 N1 Z2 S3:Smith W4 ] [2 N6 Z7 S8:Smith W9 ] | | 2 2";
  const struct {
    std::string name;
    std::string bytes;
    std::string trace;
  } cases[] = {
      {"KESTRO's own, appended twice", tafel + tafel, two},
      {"LF endings",
       "N Ann\nZ 1 X\nS530 1800 1900 Smith\nW 01 Jan 2026\n \nN Ann\nZ 1 X\nS530 1800 1900 "
       "Smith\nW 01 Jan 2026\n",
       two},
      {"CR endings, no ending at the end",
       "N Ann\rZ 1 X\rS530 1800 1900 Smith\rW 01 Jan 2026\r \rN Ann\rZ 1 X\rS530 1800 1900 "
       "Smith\rW 01 Jan 2026",
       two},
      // LF CR is two endings: the empty line between is passed over.
      {"LF CR", "N Ann\n\rS530 1800 1900 Smith\n\rW\n\r", "[1 N1 S3:Smith W5 ] | | 1 1"},
      {"Ctrl-Z ends the file", tafel + "\x1A" + "N Bob\r\n", "[1 N1 Z2 S3:Smith W4 ] | | 1 1"},
      {"a byte-order mark", "\xEF\xBB\xBF" + tafel, "[1 N1 Z2 S3:Smith W4 ] | | 1 1"},
      {"a surname line begins a Tafel; no W line; a Z count that differs",
       "S530 1800 1900 Smith\nZ 3\nS530 1800 1900 Smyth\n",
       "[1 S1:Smith Z2 S3:Smyth ] | lines 1-3: Z count 3, 2 surname lines; lines 1-3: no W "
       "line; | 1 2"},
      {"an N begins the next Tafel, leading zeros and a Z without a count",
       "N A\nZ 001\nS530 1800 1900 Smith\nN B\nZ\nW\n",
       "[1 N1 Z2 S3:Smith ] [2 N4 Z5 W6 ] | lines 1-3: no W line; lines 4-6: Z count none, 0 "
       "surname lines; | 2 1"},
      // Seven euro signs are 21 bytes: the count shown keeps six whole ones.
      {"a long Z count cut between characters", "N A\nZ " + Repeat("\xE2\x82\xAC", 7) + "\nW\n",
       "[1 N1 Z2 W3 ] | lines 1-3: Z count " + Repeat("\xE2\x82\xAC", 6) + ", 0 surname lines; | 1 0"},
      {"lines of no known kind stay outside, a W alone is a Tafel",
       "hello\nW\n\n  indented\n", "[1 W2 ] | line 1: no known kind; line 4: no known kind; | 1 0"},
      {"bad code, bad year, over 80 characters",
       "N A\ns530 1800 1900 Smith\nS530 18O0 1900 Smith\nS530 1800 1900 " + std::string(66, 'x') +
           "\nW\n",
       "[1 N1 S2:Smith S3:Smith S4:" + std::string(66, 'x') +
           " W5 ] | line 2: bad code; line 3: bad year; line 4: over 80 characters; | 1 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.bytes), c.trace) << c.name;
  }
}

TEST(TafelReaderTest, TenDeviationsListedAndTheRestCounted) {
  std::string bytes;
  for (int i = 0; i < 12; ++i) bytes += "?\n";
  EXPECT_EQ(Read(bytes),
            "| line 1: no known kind; line 2: no known kind; line 3: no known kind; line 4: no "
            "known kind; line 5: no known kind; line 6: no known kind; line 7: no known kind; "
            "line 8: no known kind; line 9: no known kind; line 10: no known kind; +2 | 0 0");
}

TEST(TafelReaderTest, CharacterSetOfTheWholeFile) {
  // Valid UTF-8 is read as UTF-8; one byte that is not makes all of the
  // file CP437, the letters before it included.
  std::string names;
  const auto surnames = [&names](const TafelLine& line) {
    if (line.kind == TafelLineKind::kSurname) names += std::string(line.surname.surname) + ";";
  };
  const struct {
    std::string bytes;
    std::string names;
  } cases[] = {
      {"M460 1800 1900 M\xC3\xBCller\n", "M\xC3\xBCller;"},
      {"M460 1800 1900 M\xC3\xBCller\nM460 1800 1900 M\x81ller\n",
       "M\xE2\x94\x9C\xE2\x95\x9Dller;M\xC3\xBCller;"},
      // A UTF-8 line of 80 characters in 81 bytes is not over 80.
      {"M460 1800 1900 " + std::string(64, 'x') + "\xC3\xBC\n", std::string(64, 'x') + "\xC3\xBC;"},
  };
  for (const auto& c : cases) {
    names.clear();
    Deviations deviations;
    TafelVisitor visitor{.beginTafel = {}, .line = surnames, .endTafel = {}};
    TafelReader reader(visitor, deviations);
    ReadTafelBytes(c.bytes, reader);
    EXPECT_EQ(names, c.names) << c.bytes;
    EXPECT_EQ(deviations.count, 1u) << c.bytes;  // no W line, nothing else
  }
}

TEST(TafelReaderTest, PiecesCutAnywhereReadAsTheWhole) {
  // Every cut of a file with all three endings: a CR LF split between two
  // pieces stays one ending.
  const std::string bytes =
      "N Ann\r\nZ 2\rS530 1800 1900 Smith\nS530 1800*1900 J\xC3\xA4ger\r\n\r\nW\r";
  const std::string whole = Read(bytes);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    Trace trace;
    TafelReader reader(trace.visitor, trace.deviations);
    reader.Feed(std::string_view(bytes).substr(0, cut), true);
    reader.Feed(std::string_view(bytes).substr(cut), true);
    reader.Finish();
    EXPECT_EQ(trace.Text(reader), whole) << "cut at " << cut;
  }
}

TEST(TafelReaderTest, ALongLineIsKeptInPartAndCountedWhole) {
  std::string kept;
  const auto keep = [&kept](const TafelLine& line) { kept = line.text; };
  Deviations deviations;
  TafelVisitor visitor{.beginTafel = {}, .line = keep, .endTafel = {}};
  TafelReader reader(visitor, deviations);
  // A line of UTF-8 letters of two bytes each, fed in pieces.
  reader.Feed("S530 1800 1900 ", true);
  for (int i = 0; i < 5000; ++i) reader.Feed("\xC3\xA4", true);
  reader.Feed("\n", true);
  reader.Finish();
  EXPECT_LE(kept.size(), TafelReader::kKeptLineBytes);
  EXPECT_GT(kept.size(), TafelReader::kKeptLineBytes - 2);
  EXPECT_EQ(kept.back(), '\xA4');  // no character cut in two
  EXPECT_EQ(deviations.listed.front(), "line 1: over 80 characters");
}

// Files longer than the reader's piece are read twice: once for their
// character set, once for their lines.
class TafelFileTest : public ::testing::Test {
 protected:
  TafelFileTest() {
    std::random_device random;
    path = std::filesystem::temp_directory_path() /
           ("kestro-tafel-" + std::to_string(random()) + ".TT");
  }
  ~TafelFileTest() override { std::filesystem::remove(path); }

  std::string ReadFile(const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    Trace trace;
    TafelReader reader(trace.visitor, trace.deviations);
    InputFile file(path);
    std::string buffer;
    ReadTafelFile(file, reader, buffer);
    return trace.Text(reader);
  }

  std::filesystem::path path;
};

TEST_F(TafelFileTest, LongFilesReadLikeShortOnes) {
  // About 1.5 MiB of surname lines; the last line decides the set (and
  // whether the byte-order mark is one).
  std::string lines;
  while (lines.size() < 1'500'000) lines += "S530 1800 1900 Smith\r\n";
  const std::size_t count = lines.size() / 22;
  for (const std::string& last :
       {std::string("J260 1800 1900 J\xC3\xA4ger\r\n"), std::string("J260 1800 1900 J\x84ger\r\n")}) {
    const std::string mark = last.find('\xC3') != std::string::npos ? "\xEF\xBB\xBF" : "";
    const std::string trace = ReadFile(mark + "N A\r\n" + lines + last + "W\r\n\x1AN B\r\n");
    EXPECT_TRUE(trace.ends_with("S" + std::to_string(count + 2) + ":J\xC3\xA4ger W" +
                                std::to_string(count + 3) + " ] | | 1 " +
                                std::to_string(count + 1)))
        << trace.substr(trace.size() - 80);
    EXPECT_TRUE(trace.starts_with("[1 N1 S2:Smith")) << trace.substr(0, 40);
  }
  // A character cut by the end of the first piece is still UTF-8.
  std::string cut(std::size_t{1} << 20, 'x');
  cut.replace(cut.size() - 1, 1, "\xC3");
  const std::string trace = ReadFile(cut + "\xA4\nS530 1800 1900 \xC3\xA4\n");
  EXPECT_TRUE(trace.ends_with("S2:\xC3\xA4 ] | line 1: no known kind; line 1: over 80 characters; "
                              "line 2: no W line; | 1 1"))
      << trace;
}

}  // namespace
}  // namespace kestro
