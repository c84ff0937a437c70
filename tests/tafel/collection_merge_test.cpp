// The merge dialogue: a further file chosen by drive, path and name, and
// scanned into the store.
#include "tafel/collection_merge.h"

#include <string>
#include <string_view>

#include "collection_fixture.h"
#include "platform/disk_faults.h"

namespace kestro {
namespace {

class MergeTest : public CollectionTest {
 protected:
  MergeTest() {
    tafel.YearAtEnd = true;
    Collect(People({{"1 NAME A /Smith/", "1 BIRT", "2 DATE 1850"},
                    {"1 NAME B /Jones/", "1 BIRT", "2 DATE 1860"}}));
    WriteFile("GED/FAMILY.GED",
              "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /Brown/\r\n1 BIRT\r\n2 DATE 1870\r\n"
              "0 @I2@ INDI\r\n1 NAME B /Smith/\r\n1 BIRT\r\n2 DATE 1800\r\n2 PLAC Early\r\n"
              "0 TRLR\r\n");
    WriteFile("GED/ABCDEFGH.GED", "0 TRLR\r\n");
  }

  // Runs the merge dialogue; its result, or the code of the failure.
  std::string Merge(std::string_view keys) {
    Type(keys);
    try {
      bool merged = false;
      if (RunDialogue([&] { merged = MergeDialogue(program, tafel, store); }) == -2)
        return "out of keys";
      return merged ? "merged" : "menu";
    } catch (const RunTimeError& error) {
      return "error " + std::to_string(error.code);
    }
  }
};

TEST_F(MergeTest, MergeAddsToTheStoreAfterDeletions) {
  ASSERT_EQ(DeleteEntry(store, "Jones"), kStoreDone);
  --tafel.SurnameTotal;
  ASSERT_EQ(Merge("c:\\ged\\\rfamily\r"), "merged");
  EXPECT_EQ(program.gedcomDirectory, "C:\\GED\\");
  EXPECT_TRUE(tafel.Merged);
  EXPECT_EQ(tafel.MergedFile, "C:\\GED\\FAMILY.GED");
  EXPECT_EQ(tafel.SurnameTotalBeforeMerge, 1);
  EXPECT_EQ(tafel.IndividualTotalBeforeMerge, 2);
  EXPECT_EQ(tafel.SurnameTotal, 2);
  EXPECT_EQ(tafel.IndividualTotal, 4);
  EXPECT_FALSE(Has("Jones"));
  EXPECT_EQ(Entry("Brown").ancestorYear, "1870");
  const Stored smith = Entry("Smith");
  EXPECT_EQ(smith.count, 2u);
  EXPECT_EQ(smith.ancestorYear, "1800");
  EXPECT_EQ(smith.ancestorPlace, "Early");
}

TEST_F(MergeTest, TheMergedFileIsOpenedOnce) {
  const long before = DiskOpenCount();
  ASSERT_EQ(Merge("c:\\ged\\\rfamily\r"), "merged");
  EXPECT_EQ(DiskOpenCount() - before, 1);
}

TEST_F(MergeTest, DirectoryAnswers) {
  // A bare letter becomes a drive; A: holds no medium, C:\EMPTY\ no GEDCOM
  // file: each a typing slip and the question again, the directory kept.
  std::filesystem::create_directories(driveC / "EMPTY");
  program.gedcomDirectory = "C:\\GED\\";
  for (const auto& [typed, line] : {std::pair{"a", "A: cannot be read"},
                                    {"c:\\empty\\", "No GEDCOM file in C:\\EMPTY\\"},
                                    {"c:\\none\\", "C:\\NONE\\ does not exist"}}) {
    device.beeps = 0;
    EXPECT_EQ(Merge(std::string(typed) + "\r"), "out of keys") << typed;
    EXPECT_EQ(device.beeps, 1) << typed;
    EXPECT_EQ(Row(3), line) << typed;
    EXPECT_EQ(Row(4), "?") << typed;
    EXPECT_EQ(program.gedcomDirectory, "C:\\GED\\") << typed;
  }

  // E:\ keeps the directory and lists it; C:\GED without "\" beeps first.
  program.gedcomDirectory = "C:\\GED\\";
  device.beeps = 0;
  EXPECT_EQ(Merge("C:\\GED\rE:\\\r\r"), "menu");
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(program.gedcomDirectory, "C:\\GED\\");
  EXPECT_NE(ScreenNow().find("FAMILY  .GED"), std::string::npos);
  EXPECT_NE(ScreenNow().find("Files in memory"), std::string::npos);
  EXPECT_FALSE(tafel.Merged);
}

TEST_F(MergeTest, FileNameAnswers) {
  // smith.txt beeps; abcdefghij.ged is cut to ABCDEFGH.GED.
  device.beeps = 0;
  EXPECT_EQ(Merge("C:\\GED\\\rsmith.txt\rabcdefghij.ged\r"), "merged");
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(tafel.MergedFile, "C:\\GED\\ABCDEFGH.GED");
  // A name that names no file is a typing slip and the name again.
  device.beeps = 0;
  EXPECT_EQ(Merge("C:\\GED\\\rnone\r\r"), "menu");
  EXPECT_EQ(device.beeps, 1);
  EXPECT_NE(ScreenNow().find("\nNONE.GED is not in C:\\GED\\\n"
                             "SELECT GEDCOM (xxxxxxxx.GED) FILE TO MERGE :"),
            std::string::npos)
      << ScreenNow();
}

TEST_F(MergeTest, ChosenAliasSaysWhichFileItIs) {
  WriteFile("GED/Brown Family 2026.ged",
            "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /Brown/\r\n1 BIRT\r\n2 DATE 1870\r\n0 TRLR\r\n");
  EXPECT_EQ(Merge("C:\\GED\\\rbrownf~1\r"), "merged");
  EXPECT_NE(ScreenNow().find("\nBROWNF~1.GED is Brown Family 2026.ged\n"), std::string::npos)
      << ScreenNow();
  EXPECT_TRUE(Has("Brown"));
}

// Text merged into a CP437 Tiny Tafel from a file in another set is CP437,
// with an ASCII spelling for what CP437 lacks.
TEST_F(MergeTest, TextMergedFromAnotherSetIsConvertedForACp437TinyTafel) {
  ASSERT_EQ(tafel.encoding, TafelEncoding::kCp437);
  WriteFile("GED/UTF.GED",
            "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME A /Łukasiewicz/\r\n1 BIRT\r\n"
            "2 DATE 1850\r\n2 PLAC Kraków\r\n0 @I2@ INDI\r\n1 NAME B /Jäger/\r\n1 BIRT\r\n"
            "2 DATE 1860\r\n0 TRLR\r\n");
  ASSERT_EQ(Merge("c:\\ged\\\rutf\r"), "merged");
  EXPECT_EQ(Entry("Lukasiewicz").ancestorPlace, "Krak\xA2w");
  EXPECT_TRUE(Has("J\x84ger"));
}

}  // namespace
}  // namespace kestro
