#include "tafel/estimate.h"

#include <string>
#include <vector>

#include "tafel/tafel_fixture.h"

namespace kestro {
namespace {

class EstimateTest : public TafelTest {
 protected:
  EstimateTest() { StartUndatedSurnames(undated, driveC / kUndatedFileName, "C:SMITH.GED"); }

  // Writes a GEDCOM file of `records` (lines joined by CR LF).
  void WriteGedcom(const std::string& name, const std::vector<std::string>& records) {
    std::string text = "0 HEAD\r\n";
    for (const std::string& line : records) text += line + "\r\n";
    WriteFile(name, text + "0 TRLR\r\n");
  }

  // What the collection leaves: the surnames met without a date.
  void MetUndated(const std::vector<std::string>& surnames) {
    for (const std::string& surname : surnames)
      NoteUndatedSurname(undated, tafel.encoding, surname);
    CountWaitingSurnames(undated, store);
  }

  std::vector<std::string> BearerLines(std::string_view surname) {
    std::optional<NameEntry> entry = Stored(surname);
    if (!entry) return {};
    return EstimatedBearerLines(tafel.encoding, undated, *entry);
  }

  UndatedSurnames undated;
};

// The Solo family of the selected file: Ann's mother is dated, Bo has a
// dated marriage, Cy has nothing to go by.
const std::vector<std::string> kSoloFamily = {
    "0 @I1@ INDI",
    "1 NAME Ann /Solo/",
    "1 BIRT",
    "2 PLAC Dover",
    "1 FAMC @F1@",
    "0 @I2@ INDI",
    "1 NAME Bo /Solo/",
    "1 FAMC @F1@",
    "1 FAMS @F2@",
    "0 @I3@ INDI",
    "1 NAME Cy /Solo/",
    "0 @I7@ INDI",
    "1 NAME Eve /Other/",
    "1 BIRT",
    "2 DATE 1815",
    "0 @F1@ FAM",
    "1 WIFE @I7@",
    "1 CHIL @I1@",
    "1 CHIL @I2@",
    "0 @F2@ FAM",
    "1 HUSB @I2@",
    "1 MARR",
    "2 DATE 12 MAY 1847",
};

TEST_F(EstimateTest, SurnameStoredWithItsSmallestAndLargestEstimate) {
  WriteGedcom("SMITH.GED", kSoloFamily);
  Store({.surname = "Other", .ancestorYear = "1815", .descendantYear = "1815", .count = 1});
  MetUndated({"Solo"});
  ASSERT_EQ(undated.waiting, 1);

  EstimateUndatedSurnames(program, tafel, store, undated);

  std::optional<NameEntry> solo = Stored("Solo");
  ASSERT_TRUE(solo.has_value());
  EXPECT_TRUE(solo->estimated);
  EXPECT_EQ(FieldText(solo->ancestorYear), "1837");
  EXPECT_EQ(FieldText(solo->descendantYear), "1838");
  EXPECT_EQ(PlaceFieldText(solo->descendantPlace), "Dover");
  EXPECT_EQ(PlaceFieldText(solo->ancestorPlace), "");
  EXPECT_EQ(solo->personCount, 3u);  // Cy counts, without an estimate
  EXPECT_EQ(solo->ancestorInterest, ' ');
  EXPECT_EQ(tafel.SurnameTotal, 2);
  EXPECT_EQ(undated.estimated, 1);
  EXPECT_EQ(undated.waiting, 0);
  EXPECT_EQ(BearerLines("Solo"),
            (std::vector<std::string>{
                "@I2@ Bo /Solo/ 1837 = mother @I7@ born 1815 + 23, moved to 1837 by marriage 1847 "
                "- 10",
                "@I1@ Ann /Solo/ 1838 = mother @I7@ born 1815 + 23"}));
  EXPECT_FALSE(FileExists(kLinksFileName));
}

TEST_F(EstimateTest, EachFileGivesEvidenceForItsOwnIndividuals) {
  // The merged file brings a surname of its own; its Solo has a mother only
  // in the selected file, which is no evidence.
  WriteGedcom("SMITH.GED", kSoloFamily);
  WriteGedcom("MORE.GED",
              {"0 @I1@ INDI", "1 NAME Di /Solo/", "1 FAMC @F1@", "0 @I2@ INDI", "1 NAME Ed /Mono/",
               "1 DEAT", "2 DATE 1900", "0 @F1@ FAM", "1 WIFE @I7@", "1 CHIL @I1@"});
  MetUndated({"Solo"});
  AddUndatedFile(undated, "C:MORE.GED");
  MetUndated({"Solo", "Mono"});
  ASSERT_EQ(undated.waiting, 2);

  EstimateUndatedSurnames(program, tafel, store, undated);

  ASSERT_TRUE(Stored("Solo").has_value());
  EXPECT_EQ(Stored("Solo")->personCount, 4u);
  EXPECT_EQ(FieldText(Stored("Solo")->descendantYear), "1838");
  ASSERT_TRUE(Stored("Mono").has_value());
  EXPECT_EQ(FieldText(Stored("Mono")->ancestorYear), "1835");
  EXPECT_EQ(BearerLines("Mono"), std::vector<std::string>{"@I2@ Ed /Mono/ 1835 = death 1900 - 65"});
}

TEST_F(EstimateTest, UndatedSurnamesAreOneWhateverTheirCase) {
  // Three spellings of one surname wait once, and are stored once with all
  // their bearers, as the first read spells it.
  WriteGedcom("SMITH.GED",
              {"0 @I1@ INDI", "1 NAME Al /ADAMS/", "1 DEAT", "2 DATE 1900", "0 @I2@ INDI",
               "1 NAME Bo /Adams/", "1 DEAT", "2 DATE 1920", "0 @I3@ INDI", "1 NAME Cy / adams /"});
  MetUndated({"ADAMS", "Adams", "adams"});
  ASSERT_EQ(undated.waiting, 1);

  EstimateUndatedSurnames(program, tafel, store, undated);

  RewindNames(store);
  ASSERT_EQ(NextEntry(store).result, kStoreDone);
  EXPECT_EQ(SurnameText(CurrentEntry(store)), "ADAMS");
  EXPECT_EQ(NextEntry(store).result, kStoreEndOfWalk);
  EXPECT_EQ(tafel.SurnameTotal, 1);
  EXPECT_EQ(undated.estimated, 1);
  std::optional<NameEntry> adams = Stored("adams");
  ASSERT_TRUE(adams.has_value());
  EXPECT_EQ(adams->personCount, 3u);
  EXPECT_EQ(FieldText(adams->ancestorYear) + " " + FieldText(adams->descendantYear), "1835 1855");
  EXPECT_EQ(BearerLines("Adams"),
            (std::vector<std::string>{"@I1@ Al /ADAMS/ 1835 = death 1900 - 65",
                                      "@I2@ Bo /Adams/ 1855 = death 1920 - 65"}));
}

TEST_F(EstimateTest, SurnamesDeletedOrEstimatedOnceAreNeverOfferedAgain) {
  WriteGedcom("SMITH.GED", {"0 @I1@ INDI", "1 NAME Cy /Solo/", "0 @I2@ INDI", "1 NAME Di /Gone/",
                            "1 BAPM", "2 DATE 1820"});
  // Gone was stored once and deleted in the review.
  NoteDeletedSurname(undated, tafel.encoding, "Gone", false);
  MetUndated({"Solo", "Gone"});
  EXPECT_EQ(undated.waiting, 1);

  EstimateUndatedSurnames(program, tafel, store, undated);
  EXPECT_FALSE(Stored("Solo").has_value());  // no evidence
  EXPECT_FALSE(Stored("Gone").has_value());
  EXPECT_EQ(tafel.SurnameTotal, 0);

  // Merged again, the file brings nothing new to estimate.
  AddUndatedFile(undated, "C:SMITH.GED");
  MetUndated({"Solo", "Gone"});
  EXPECT_EQ(undated.waiting, 0);
}

TEST(EstimateFileNameTest, BesideTheTinyTafel) {
  EXPECT_EQ(EstimateFileName("C:SMITH.TT"), "C:SMITH.EST");
  EXPECT_EQ(EstimateFileName("C:\\TT\\A.TT"), "C:\\TT\\A.EST");
}

}  // namespace
}  // namespace kestro
