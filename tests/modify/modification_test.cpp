// Option 3's copy: the rules of each choice, the endings, the plain lines
// and the failures on the way.
#include "modify/modification.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "charset/utf16.h"
#include "modification_fixture.h"
#include "gedcom/plain_scan.h"
#include "gedcom/state_table.h"
#include "modify/modify.h"
#include "modify/name_case.h"
#include "platform/disk_faults.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

TEST(ModifiedFileNameTest, EighthCharacterDropped) {
  struct Case {
    const char* directory;
    const char* selected;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\", "FAMILYAB.GED", "C:\\MFAMILYA.GED"},
      {"C:\\", "SMITH.GED", "C:\\MSMITH.GED"},
      {"C:\\OUT\\", "ABCDEFG.GED", "C:\\OUT\\MABCDEFG.GED"},
      {"C:", "A.GED", "C:MA.GED"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModifiedFileName(c.directory, c.selected), c.expected) << c.selected;
  }
}

TEST_F(ModificationTest, AllCapsChangesOnlyFirstLevelNameLinesAndStopsAtTheEnd) {
  Select("FAMILYAB.GED", kFamily);
  EXPECT_EQ(Run("1"), 0);
  EXPECT_EQ(ReadFile("MFAMILYA.GED"),
            "0 HEAD\r\n"
            "1 SOUR PAF\r\n"
            "0 @S1@ SUBM\r\n"
            "1 NAME Ann Jones\r\n"
            "0 @I1@ INDI\r\n"
            "1 NAME JOHN HENRY /MCDONALD/\r\n"
            "2 NAME john /smith/\r\n"
            "1 BIRT\r\n"
            "2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States\r\n"
            "0 @I2@ INDI\r\n"
            "1 NAMEXMARY /O'BRIEN/\r\n"
            "1 NAME\r\n"
            "0 TRLR\r\n");
  EXPECT_EQ(ReadFile("GED/FAMILYAB.GED"), kFamily);
  // The submitter's name is no individual's: three names.
  EXPECT_TRUE(ScreenHas("\n 3  NAMES CONVERTED\n")) << ScreenNow();
  EXPECT_TRUE(ScreenHas("CONVERSION COMPLETED  ...WAIT")) << ScreenNow();
}

TEST_F(ModificationTest, FirstLetterCapsAsksForCapitalizations) {
  Select("SMITH.GED", kFamily);
  EXPECT_EQ(Run("2McDonald\r\r"), 0);
  EXPECT_EQ(ReadFile("MSMITH.GED"),
            "0 HEAD\r\n"
            "1 SOUR PAF\r\n"
            "0 @S1@ SUBM\r\n"
            "1 NAME Ann Jones\r\n"
            "0 @I1@ INDI\r\n"
            "1 NAME John Henry /McDonald/\r\n"
            "2 NAME john /smith/\r\n"
            "1 BIRT\r\n"
            "2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States\r\n"
            "0 @I2@ INDI\r\n"
            "1 NAME Mary /O'brien/\r\n"
            "1 NAME\r\n"
            "0 TRLR\r\n");
  // The banner follows the cleared screen of the dialogue; three names of
  // individuals give three dots under the ruler.
  EXPECT_EQ(Row(2), "Data from C:\\GED\\SMITH.GED being converted for C:\\MSMITH.GED");
  EXPECT_EQ(Row(3), "PLEASE WAIT");
  EXPECT_EQ(Row(6), "...");
  EXPECT_EQ(Row(7), " 3  NAMES CONVERTED");
}

// Choice 2 leaves the names its writer capitalised in a UTF-16 file as in
// any other, and the state names of its places are abbreviated alike.
TEST_F(ModificationTest, Utf16FileKeepsWhatItsWriterCapitalised) {
  const std::string text =
      "\uFEFF0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME John /McBride/\r\n"
      "1 NAME JÜRGEN /MÜLLER/ III\r\n1 BIRT\r\n2 PLAC Köln, Texas, USA\r\n0 TRLR\r\n";
  Select("SMITH.GED", Utf8ToUtf16(text, false));
  EXPECT_EQ(Run("2\r"), 0);
  EXPECT_EQ(Utf16ToUtf8(ReadFile("MSMITH.GED"), false, false),
            "\uFEFF0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME John /McBride/\r\n"
            "1 NAME Jürgen /Müller/ III\r\n1 BIRT\r\n2 PLAC Köln, Texas, USA\r\n0 TRLR\r\n");
  Select("SMITH.GED", Utf8ToUtf16(text, true));
  EXPECT_EQ(Run("3"), 0);
  EXPECT_EQ(Utf16ToUtf8(ReadFile("MSMITH.GED"), true, false),
            "\uFEFF0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME John /McBride/\r\n"
            "1 NAME JÜRGEN /MÜLLER/ III\r\n1 BIRT\r\n2 PLAC Köln,TX, USA\r\n0 TRLR\r\n");
}

// The pieces under an individual's name change with it, in files whose
// lines are plain and in files whose lines are not, also below a deeper
// line; the count counts the name lines alone.
TEST_F(ModificationTest, NamePiecesAgreeWithTheirNameLine) {
  const std::string read =
      "0 HEAD\n0 @S1@ SUBM\n1 NAME ANN /JONES/\n2 GIVN ANN\n"
      "0 @I1@ INDI\n1 NAME JOHN HENRY /MCBRIDE/ III\n2 GIVN JOHN HENRY\n2 SURN McBride\n"
      "2 NSFX III\n2 NICK JACK\n2 SOUR @S2@\n3 PAGE SMITH\n2 TRAN ИВАН /МАКБРАЙД/\n"
      "3 GIVN ИВАН\n2 ROMN JOHN /MCBRIDE/\n3 GIVN JOHN\n1 SEX M\n2 GIVN LATE\n"
      "0 @I2@ INDI\n1 NAME MARY /JONES/\n4 GIVN MARY\n2 SURN JONES\n0 TRLR\n";
  const std::string written =
      "0 HEAD\n0 @S1@ SUBM\n1 NAME ANN /JONES/\n2 GIVN ANN\n"
      "0 @I1@ INDI\n1 NAME John Henry /Mcbride/ III\n2 GIVN John Henry\n2 SURN Mcbride\n"
      "2 NSFX III\n2 NICK Jack\n2 SOUR @S2@\n3 PAGE SMITH\n2 TRAN Иван /Макбрайд/\n"
      "3 GIVN Иван\n2 ROMN JOHN /MCBRIDE/\n3 GIVN JOHN\n1 SEX M\n2 GIVN LATE\n"
      "0 @I2@ INDI\n1 NAME Mary /Jones/\n4 GIVN MARY\n2 SURN Jones\n0 TRLR\n";
  const auto withEnding = [](std::string text, std::string_view ending) {
    std::string lines;
    for (char c : text) {
      if (c == '\n') lines += ending;
      else lines += c;
    }
    return lines;
  };
  for (const std::string_view ending : {"\r\n", "\n"}) {
    Select("SMITH.GED", withEnding(read, ending));
    std::filesystem::remove(driveC / "MSMITH.GED");
    EXPECT_EQ(Run("2\r"), 0);
    EXPECT_EQ(ReadFile("MSMITH.GED"), withEnding(written, ending));
    EXPECT_TRUE(ScreenHas("\n 2  NAMES CONVERTED\n")) << ScreenNow();
  }
}

TEST_F(ModificationTest, StateNamesAbbreviatePlaceLines) {
  Select("SMITH.GED",
         "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 PLAC Philadelphia,Philadelphia,Pennsylvania,United "
         "States\n3 PLAC A,B,Ohio\n1 NAME john /doe/\n0 EOF\n0 TRLR\n");
  EXPECT_EQ(Run("3"), 0);
  EXPECT_EQ(ReadFile("MSMITH.GED"),
            "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 PLAC Philadelphia,Philadelphia,PA,USA\n"
            "3 PLAC A,B,Ohio\n1 NAME john /doe/\n0 EOF\n");
  // A dot per record before the end line, and the abbreviation.
  EXPECT_TRUE(ScreenHas("\n..+PA\n 1  NAMES CONVERTED\n")) << ScreenNow();
}

TEST_F(ModificationTest, StateNamesDotEveryRecordOfALongFile) {
  // Records of many lengths in CR LF lines, the last right before the place:
  // its dot comes before the abbreviation, for every length of the first.
  for (std::size_t pad = 0; pad < 16; ++pad) {
    std::string text = "0 HEAD\r\n1 NOTE " + std::string(pad, 'p') + "\r\n";
    for (int i = 0; i < 150; ++i) {
      text += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME a /b/\r\n";
      if (i % 7 == 0) text += "1 NOTE " + std::string(i % 40, 'x') + "\r\n";
    }
    text += "0 @X1@ X\r\n2 PLAC A,B,Ohio\r\n";
    text += "2 NOTE " + std::string(80, 'n') + "\r\n0 TRLR\r\n";
    Select("LONG.GED", text);
    EXPECT_EQ(Run("3"), 0);
    std::string expected = text;
    expected.replace(expected.find("A,B,Ohio"), 8, "A,B,OH");
    EXPECT_EQ(ReadFile("MLONG.GED"), expected) << pad;
    const std::string dots = std::string(80, '.') + "\n" + std::string(72, '.');
    EXPECT_TRUE(ScreenHas("\n" + dots + "+OH\n 1  NAMES CONVERTED\n")) << pad << ScreenNow();
  }
}

TEST_F(ModificationTest, MixedEndingsChangeEveryNameLine) {
  // CR LF lines copied a run at a time, an LF and a long line after which
  // lines go one by one for a while, then runs again: every name changes.
  std::string text = "0 HEAD\r\n";
  std::string expected = text;
  for (int i = 0; i < 1200; ++i) {
    const std::string id = "0 @I" + std::to_string(i) + "@ INDI";
    const char* ending = i == 10 ? "\n" : "\r\n";
    text += id + ending + "1 NAME ann /lee/\r\n";
    expected += id + ending + "1 NAME ANN /LEE/\r\n";
    if (i == 700) {
      text += "1 NOTE " + std::string(300, 'n') + "\r\n";
      expected += "1 NOTE " + std::string(300, 'n') + "\r\n";
    }
  }
  text += "0 TRLR\r\n";
  expected += "0 TRLR\r\n";
  Select("MIXED.GED", text);
  EXPECT_EQ(Run("1"), 0);
  EXPECT_TRUE(ReadFile("MMIXED.GED") == expected);
  EXPECT_TRUE(ScreenHas("\n 1200  NAMES CONVERTED\n")) << ScreenNow();
}

// A file of every kind of line, mostly CR LF with other endings, long lines
// and lines after the end line among them: the copy a buffer of plain lines
// at a time writes and shows what the copy a line at a time does, for every
// choice.
TEST_F(ModificationTest, PlainLinesCopyAsLinesOneByOne) {
  std::mt19937 random(17);
  const char* lines[] = {"0 @I1@ INDI", "1 NAME jOHN henry /mcDONALD/ jr", "1 NAME ann/lee/",
                         "1 NAMEXann /o'brien/", "1 NAME", "2 NAME x /y/", "1 BIRT",
                         "2 PLAC Salem, Marion, Oregon", "2 PLAC Boston,Suffolk,Mass,United States",
                         "2 PLAC A, B, C, Pa.", "2 PLAC Salem, Oregon", "2 PLACE x, y, Ohio",
                         "2 DATE 1850", "0 @F1@ FAM", "1 NOTE Tenn, Texas, Iowa", "0", ""};
  const char* otherEndings[] = {"\n", "\r", "\r\n\n"};
  std::string text = "0 HEAD\r\n";
  while (text.size() < 400'000) {
    text += lines[random() % std::size(lines)];
    if (random() % 2000 == 0) text += std::string(300, 'z');
    text += random() % 1000 == 0 ? otherEndings[random() % std::size(otherEndings)] : "\r\n";
  }
  text += "0 TRLR\r\n0 @I9@ INDI\r\n1 NAME after /end/\r\n";
  Select("MANY.GED", text);
  for (const char* keys : {"1", "2McDonald\r\r", "3"}) {
    std::string copies[2], screens[2];
    for (const int width : {0, 512}) {
      const PlainScanWidthLimit limit(width);
      program.console.Clear();
      EXPECT_EQ(Run(keys), 0) << keys;
      copies[width == 0 ? 0 : 1] = ReadFile("MMANY.GED");
      screens[width == 0 ? 0 : 1] = ScreenNow();
    }
    EXPECT_TRUE(copies[0] == copies[1]) << keys;
    EXPECT_EQ(screens[0], screens[1]) << keys;
  }
}

TEST_F(ModificationTest, AFileOfManyBuffersChangesEveryNameAndPlace) {
  // Several megabytes: the unchanged lines go out from the reader's buffers
  // while it fills the next, so no buffer may be refilled before its lines
  // are out. Lines of random lengths put every batch's end elsewhere.
  std::mt19937 random(5);
  std::string text = "0 HEAD\r\n";
  std::string names = text;
  std::string places = text;
  for (int i = 0; names.size() < 5'000'000; ++i) {
    const std::string record = "0 @I" + std::to_string(i) + "@ INDI\r\n";
    const std::string note = "1 NOTE " + std::string(random() % 250, 'n') + "\r\n";
    text += record + "1 NAME ann /lee/\r\n" + note + "2 PLAC Salem, Essex, Massachusetts\r\n";
    names += record + "1 NAME ANN /LEE/\r\n" + note + "2 PLAC Salem, Essex, Massachusetts\r\n";
    places += record + "1 NAME ann /lee/\r\n" + note + "2 PLAC Salem, Essex,MA\r\n";
  }
  for (std::string* copy : {&text, &names, &places}) *copy += "0 TRLR\r\n";
  Select("BIG.GED", text);
  EXPECT_EQ(Run("1"), 0);
  EXPECT_TRUE(ReadFile("MBIG.GED") == names);
  std::filesystem::remove(driveC / "MBIG.GED");
  EXPECT_EQ(Run("3"), 0);
  EXPECT_TRUE(ReadFile("MBIG.GED") == places);
  // A full disk while the lines of a buffer go out: 61, never a completion.
  std::filesystem::remove(driveC / "MBIG.GED");
  program.console.Clear();
  InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
  EXPECT_EQ(RunFailing("1"), kErrorDiskFull);
  EXPECT_FALSE(ScreenHas("NAMES CONVERTED")) << ScreenNow();
}

TEST_F(ModificationTest, TheGedcomFileAndItsCopyAreOpenedOnceEach) {
  // The set detected and the lines read through one opening.
  Select("SMITH.GED", kFamily);
  const long before = DiskOpenCount();
  EXPECT_EQ(Run("1"), 0);
  EXPECT_EQ(DiskOpenCount() - before, 2);
}

TEST_F(ModificationTest, FileWithoutNamesIsCopiedExactly) {
  const char* text = "0 HEAD\r\n1 CHAR ASCII\r\n0 @N1@ NOTE 1 NAME inside\r\n0 TRLR\r\n";
  Select("PLAIN.GED", text);
  // An older, longer copy is replaced whole.
  WriteFile("MPLAIN.GED", std::string(1000, 'x'));
  EXPECT_EQ(Run("1"), 0);
  EXPECT_EQ(ReadFile("MPLAIN.GED"), text);
  EXPECT_TRUE(ScreenHas("\n 0  NAMES CONVERTED\n")) << ScreenNow();
}

TEST_F(ModificationTest, EveryLineKeepsItsOwnEnding) {
  struct Case {
    const char* name;
    std::string text, copy;  // choice 1
  };
  const std::vector<Case> cases = {
      {"LF", "0 HEAD\n0 @I1@ INDI\n1 NAME ann /lee/\n0 TRLR\n",
       "0 HEAD\n0 @I1@ INDI\n1 NAME ANN /LEE/\n0 TRLR\n"},
      {"CR", "0 HEAD\r0 @I1@ INDI\r1 NAME ann /lee/\r0 TRLR\r",
       "0 HEAD\r0 @I1@ INDI\r1 NAME ANN /LEE/\r0 TRLR\r"},
      {"mixed, the end line without one",
       "0 HEAD\r\n0 @I1@ INDI\n\r1 NAME ann /lee/\r\n\n1 NOTE x\r0 TRLR",
       "0 HEAD\r\n0 @I1@ INDI\n\r1 NAME ANN /LEE/\r\n\n1 NOTE x\r0 TRLR"},
  };
  for (const Case& c : cases) {
    Select("LEE.GED", c.text);
    EXPECT_EQ(Run("1"), 0) << c.name;
    EXPECT_EQ(ReadFile("MLEE.GED"), c.copy) << c.name;
  }
}

// Lines longer than 255 bytes are copied whole, changed where a rule changes
// them; the name choices change the names of individuals only.
TEST_F(ModificationTest, LongLinesStayWholeAndOnlyIndividualsNamesChange) {
  const std::string note = "1 NOTE " + std::string(293, 'n');
  const std::string given(280, 'g');
  const std::string text = "0 HEAD\r\n0 @U1@ SUBM\r\n1 NAME ann /lee/\r\n0 @R1@ REPO\r\n"
                           "1 NAME town library\r\n0 @I1@ INDI\r\n" + note + "\r\n1 NAME " +
                           given + " /lee/\r\n0 TRLR\r\n";
  Select("LONG.GED", text);
  ASSERT_EQ(note.size(), 300u);
  EXPECT_EQ(Run("1"), 0);
  std::string copy = text;
  copy.replace(copy.find(given), given.size() + 6, std::string(280, 'G') + " /LEE/");
  EXPECT_EQ(ReadFile("MLONG.GED"), copy);
  EXPECT_TRUE(ScreenHas("\n 1  NAMES CONVERTED\n")) << ScreenNow();
  EXPECT_EQ(Run("2\r"), 0);
  copy = text;
  copy.replace(copy.find(given), given.size() + 6, "G" + std::string(279, 'g') + " /Lee/");
  EXPECT_EQ(ReadFile("MLONG.GED"), copy);
}

// A line far longer than the reader's buffer and without an ending, which
// no rule changes, streams through.
TEST_F(ModificationTest, AVeryLongLineStreamsThrough) {
  const std::string text = "0 HEAD\n0 @I1@ INDI\n1 NOTE " + std::string(5'000'000, 'n') +
                           "\n0 @N1@ NOTE " + std::string(3'000'000, 'm') + "\n1 NAME a /b/\n0 @" +
                           std::string(3'000'000, 'x') + "@ INDI\n1 NAME c /d/\n0 TRLR " +
                           std::string(2'000'000, 't');
  Select("HUGE.GED", text);
  EXPECT_EQ(Run("1"), 0);
  // Each long record line told by its last bytes whose name follows.
  std::string copy = text;
  copy.replace(copy.find("1 NAME c /d/"), 12, "1 NAME C /D/");
  EXPECT_TRUE(ReadFile("MHUGE.GED") == copy);
  EXPECT_TRUE(ScreenHas("\n 1  NAMES CONVERTED\n")) << ScreenNow();
}

TEST_F(ModificationTest, ChangeCountGoesBeyondSixteenBits) {
  std::string text = "0 HEAD\n";
  for (int i = 0; i < 40000; ++i) text += "0 @I1@ INDI\n1 NAME a /b/\n";
  text += "0 TRLR\n";
  Select("MANY.GED", text);
  EXPECT_EQ(Run("1"), 0);
  EXPECT_TRUE(ScreenHas("\n 40000  NAMES CONVERTED\n")) << ScreenNow();
}

// Guards against a copy of a file cut short taking the place of an earlier,
// whole copy.
TEST_F(ModificationTest, InputWithoutEndLineFailsLeavingTheEarlierCopy) {
  Select("CUT.GED", "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME ann /lee/\r\n0 @I2@ INDI\r\n");
  EXPECT_EQ(RunFailing("1"), kErrorInputPastEnd);
  EXPECT_FALSE(FileExists("MCUT.GED"));
  WriteFile("MCUT.GED", "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_EQ(RunFailing("1Y"), kErrorInputPastEnd);  // Y: replace the earlier copy
  EXPECT_EQ(ReadFile("MCUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
}

TEST_F(ModificationTest, FullDiskAtTheLastWriteIsAFailureNotACompletion) {
  Select("SMITH.GED", kFamily);
  InjectDiskFault(DiskOperation::kWrite, 1, ENOSPC);
  EXPECT_EQ(RunFailing("1"), kErrorDiskFull);
  EXPECT_FALSE(ScreenHas("NAMES CONVERTED")) << ScreenNow();
}

}  // namespace
}  // namespace kestro
