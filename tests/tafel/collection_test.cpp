/*
 * Tests StartCollection, which scans a GEDCOM file into the surname store. For each surname the
 * store keeps the earliest and latest birth or christening years with their places and a count of
 * bearers; the program keeps surname and individual totals. Most tests write FAM.GED through the
 * fixture's Collect and read the store back with Entry, Has and ListedSurnames. A few open
 * GedcomInput themselves, to reach end lines, failures and very large files. The cases cover both
 * year styles, date forms, name and SURN rules, record and event boundaries, capitals and UTF-8,
 * long lines, counts past 16 bits and many store rounds.
 */
#include "tafel/collection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "collection_fixture.h"
#include "tafel/name_store.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

TEST_F(CollectionTest, YearStylesGiveTheYearOfABirth) {
  const std::vector<std::string> smith = {"0 @I1@ INDI", "1 NAME John /Smith/", "1 BIRT",
                                          "2 DATE 12 JAN 1850", "2 PLAC Boston, Suffolk, MA"};
  // A single dated bearer fills both the ancestor and the descendant fields with the same year and
  // place, and counts once in each total.
  tafel.YearAtEnd = true;
  Collect(smith);
  Stored entry = Entry("Smith");
  EXPECT_EQ(entry.ancestorYear, "1850");
  EXPECT_EQ(entry.descendantYear, "1850");
  EXPECT_EQ(entry.ancestorPlace, "Boston, Suffolk, MA");
  EXPECT_EQ(entry.descendantPlace, "Boston, Suffolk, MA");
  EXPECT_EQ(entry.count, 1u);
  EXPECT_EQ(tafel.SurnameTotal, 1);
  EXPECT_EQ(tafel.IndividualTotal, 1);

  // The year is read the same way without YearAtEnd; a later year of a known
  // surname moves the descendant year only.
  tafel.YearAtEnd = false;
  // Collect starts from a fresh store, so this run sees both Smiths again. 1870 is later than
  // 1850, so it moves only the descendant year and place.
  std::vector<std::string> twice = smith;
  twice.insert(twice.end(),
               {"0 @I2@ INDI", "1 NAME Jim /Smith/", "1 BIRT", "2 DATE 3 MAR 1870", "2 PLAC X"});
  Collect(twice);
  entry = Entry("Smith");
  EXPECT_EQ(entry.ancestorYear, "1850");
  EXPECT_EQ(entry.descendantYear, "1870");
  EXPECT_EQ(entry.descendantPlace, "X");
  EXPECT_EQ(entry.count, 2u);
}

TEST_F(CollectionTest, DateLineForms) {
  struct Case {
    bool yearAtEnd;
    std::string date;
    std::string year;  // empty: the surname is not stored
  };
  // Without YearAtEnd a year after a slash is read, but two digits or a question mark give no
  // year. With YearAtEnd a three-digit year is padded to four, as 850 to 0850, and an empty DATE
  // gives none.
  const std::vector<Case> cases = {
      {false, "2 DATE 1850", "1850"},
      {false, "2 DATE ABT/1850", "1850"},
      {false, "2 DATE 4/1850", "1850"},
      {false, "2 DATE 18", ""},
      {false, "2 DATE 185?", ""},
      {true, "2 DATE ABT 1850", "1850"},
      {true, "2 DATE 850", "0850"},
      {true, "2 DATE", ""},
  };
  for (const Case& c : cases) {
    tafel.YearAtEnd = c.yearAtEnd;
    Collect({"0 @I1@ INDI", "1 NAME A /Ames/", "1 BIRT", c.date});
    if (c.year.empty()) {
      EXPECT_FALSE(Has("Ames")) << c.date;
    } else {
      EXPECT_EQ(Entry("Ames").ancestorYear, c.year) << c.date;
    }
  }
}

TEST_F(CollectionTest, LongLinesAreReadWholeOrPassedOver) {
  // A 5000-character name and a 3,000,000-character NOTE must not stop the scan or shift the lines
  // after them; the place is cut to kPlaceSize characters.
  const std::string given(5000, 'g');
  Collect({"0 @I1@ INDI", "1 NAME " + given + " /Lee/", "1 NOTE " + std::string(3'000'000, 'n'),
           "1 BIRT", "2 DATE 1850", "2 PLAC " + std::string(5000, 'p')});
  EXPECT_EQ(Entry("Lee").ancestorYear, "1850");
  EXPECT_EQ(Entry("Lee").ancestorPlace, std::string(kPlaceSize, 'p'));
}

TEST_F(CollectionTest, NameLinesAndTheQuoteRule) {
  Collect(People({{"1 NAME John Smith"},
                  {"1 NAME John /Smith"},
                  {"1 NAME Ann /\"Brown\"/", "1 BIRT", "2 DATE 1850"},
                  {"1 NAME Mary //"},
                  {"1 NAME Mary / /"},
                  {"1 NAME Kay /\"/"},
                  {"1 NAMEX /Odd/", "1 BIRT", "2 DATE 1900"}}));
  // Only the names with a pair of slashes count; "1 NAMEX" is no name.
  EXPECT_EQ(tafel.IndividualTotal, 4);
  EXPECT_EQ(ListedSurnames(), (std::vector<std::string>{"Brown"}));
  // The quotes around Brown are not part of the stored surname.
  EXPECT_FALSE(Has("\"Brown\""));
  EXPECT_EQ(tafel.SurnameTotal, 1);
}

TEST_F(CollectionTest, AnIndividualIsARecordCountedOnceNamedAndDatedByItsFirstLines) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int individuals;
    std::vector<std::string> listed;  // with their years
  };
  // Each case is its own fresh collection. The cases show that a record's first name fixes its
  // surname, even when the BIRT comes before it. A SURN supplies a surname only at level 2
  // straight under a slashless or empty NAME. A dated CHR counts when an earlier BIRT had no date.
  // Tags must match whole, only INDI records count, and an event's DATE must sit at level 2 before
  // the next level-1 line.
  const std::vector<Case> cases = {
      {"a married name after the birth is no second individual",
       {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 1850", "1 NAME Ann /Gray/",
        "0 @I2@ INDI", "1 NAME Bo /Lee/", "1 BIRT", "2 DATE 1860"},
       2,
       {"Lee 1850 1860"}},
      {"the birth dates the record wherever it stands",
       {"0 @I1@ INDI", "1 SEX F", "1 BIRT", "2 DATE 1850", "1 NAME Ann /Lee/", "1 NAME Ann /Gray/"},
       1,
       {"Lee 1850 1850"}},
      {"a name without slashes takes its own first SURN",
       {"0 @I1@ INDI", "1 NAME John Smith", "2 GIVN John", "2 SURN Smith", "2 SURN Other",
        "1 BIRT", "2 DATE 1850", "0 @I2@ INDI", "1 NAME Mary //", "2 SURN Jones", "1 CHR",
        "2 DATE 1860"},
       2,
       {"Jones 1860 1860", "Smith 1850 1850"}},
      {"a SURN below another line is no surname",
       {"0 @I1@ INDI", "1 NAME John Smith", "1 NOTE x", "2 SURN Smith", "1 BIRT", "2 DATE 1850"},
       0,
       {}},
      {"a bare birth, then a dated christening",
       {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 PLAC Home", "1 CHR", "2 DATE 1851",
        "2 PLAC Church", "1 BIRT", "2 DATE 1849"},
       1,
       {"Lee 1851 1851 Church"}},
      {"whole tags: an adult christening is no christening",
       {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 CHRA", "2 DATE 1870", "1 BIRTH", "2 DATE 1871"},
       1,
       {}},
      {"names in other records are no individuals",
       {"0 @S1@ SUBM", "1 NAME Sue /Sub/", "0 @R1@ REPO", "1 NAME Rita /Repo/", "1 BIRT",
        "2 DATE 1850", "0 @P1@ _LOC", "1 NAME Paris /Loc/", "0 @F1@ FAM", "1 NAME Fam /Fam/",
        "1 BIRT", "2 DATE 1850", "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 1850"},
       1,
       {"Lee 1850 1850"}},
      {"an event ends at the next level-1 line",
       {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "1 DEAT", "2 DATE 1900", "0 @I2@ INDI",
        "1 NAME Bo /Gray/", "1 BIRT", "2 SOUR @S1@", "3 DATE 1700", "2 DATE 1850"},
       2,
       {"Gray 1850 1850"}},
  };
  for (const Case& c : cases) {
    Collect(c.lines);
    EXPECT_EQ(tafel.IndividualTotal, c.individuals) << c.what;
    std::vector<std::string> listed;
    for (const std::string& surname : ListedSurnames()) {
      const Stored entry = Entry(surname);
      // Each listed line is the surname, its ancestor and descendant years and, when there is one,
      // the ancestor place.
      listed.push_back(surname + " " + entry.ancestorYear + " " + entry.descendantYear +
                       (entry.ancestorPlace.empty() ? "" : " " + entry.ancestorPlace));
    }
    EXPECT_EQ(listed, c.listed) << c.what;
  }
}

TEST_F(CollectionTest, BearersWithoutADateAndCounts) {
  tafel.YearAtEnd = true;
  Collect(People({{"1 NAME A /Smith/", "1 SEX M"},
                  {"1 NAME B /Smith/", "1 BIRT", "2 DATE 1 JAN 1860"},
                  {"1 NAME C /Smith/", "1 DEAT", "2 DATE 1900"}}));
  // The first Smith has no birth; the third's death is passed over.
  EXPECT_EQ(tafel.IndividualTotal, 3);
  EXPECT_EQ(tafel.SurnameTotal, 1);
  Stored entry = Entry("Smith");
  // Two of the three count. As S7 in the waiting test shows, a bearer without a date met before
  // the surname's first dated one is not counted. So the two are the 1860 Smith and the later one,
  // whose death is passed over.
  EXPECT_EQ(entry.count, 2u);
  EXPECT_EQ(entry.ancestorYear, "1860");
  EXPECT_EQ(entry.descendantYear, "1860");
}

TEST_F(CollectionTest, EventReading) {
  struct Case {
    std::vector<std::string> lines;  // after "1 NAME A /Lee/"
    std::string year, place;
  };
  // Within an event, only level-2 lines count, and the event ends at the next level-1 line. The
  // first DATE decides, and an empty one gives no year even when a dated one follows. The first
  // PLAC is kept whether it comes before or after the date. A place without a date stores nothing.
  const std::vector<Case> cases = {
      {{"1 BIRT", "2 PLAC Boston"}, "", ""},
      {{"1 BIRT", "2 DATE 1850", "2 SOUR @S1@", "2 PLAC X"}, "1850", "X"},
      {{"1 BIRT", "2 _UID 5F3A", "2 DATE 1 JAN 1850", "2 SOUR @S1@", "3 PAGE p",
        "2 PLAC Boston, Suffolk, MA"},
       "1850",
       "Boston, Suffolk, MA"},
      {{"1 BIRT", "2 TYPE x", "2 PLAC Salem", "3 DATE 1700", "2 DATE 1850", "2 DATE 1860",
        "2 PLAC Other"},
       "1850",
       "Salem"},
      {{"1 BIRT", "2 SOUR @S1@", "1 DEAT", "2 DATE 1900", "2 PLAC Grave"}, "", ""},
      {{"1 BIRT", "2 DATE", "2 DATE 1850"}, "", ""},
      {{"1 CHR", "2 DATE 1851", "2 PLAC Church", "1 BIRT", "2 DATE 1850", "2 PLAC Home"},
       "1851",
       "Church"},
      {{"1 BIRT", "2 DATE 1850", "2 PLAC"}, "1850", ""},
      {{"1 SEX F", "1 BIRT", "2 DATE 1850", "2 PLAC Salem"}, "1850", "Salem"},
  };
  for (const Case& c : cases) {
    tafel.YearAtEnd = true;
    std::vector<std::string> lines = {"0 @I1@ INDI", "1 NAME A /Lee/"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    Collect(lines);
    std::string name;
    // The case's lines are joined only to name the case in a failure message.
    for (const std::string& line : c.lines) name += line + " | ";
    if (c.year.empty()) {
      EXPECT_FALSE(Has("Lee")) << name;
    } else {
      const Stored entry = Entry("Lee");
      EXPECT_EQ(entry.ancestorYear, c.year) << name;
      EXPECT_EQ(entry.ancestorPlace, c.place) << name;
    }
  }
}

TEST_F(CollectionTest, ExtremeYearsKeepTheFirstPlace) {
  tafel.YearAtEnd = true;
  // Equal years keep the place first stored. An earlier year that comes without a place keeps the
  // stored place. 0099 moves neither year, yet it counts its bearer among the five.
  Collect(People({{"1 NAME A /Ross/", "1 BIRT", "2 DATE 1850", "2 PLAC First"},
                  {"1 NAME B /Ross/", "1 BIRT", "2 DATE 1850", "2 PLAC Second"},
                  {"1 NAME C /Ross/", "1 BIRT", "2 DATE 1820"},
                  {"1 NAME D /Ross/", "1 CHR", "2 DATE 1900", "2 PLAC Late"},
                  {"1 NAME E /Ross/", "1 BIRT", "2 DATE 0099", "2 PLAC Never"}}));
  Stored entry = Entry("Ross");
  EXPECT_EQ(entry.ancestorYear, "1820");
  EXPECT_EQ(entry.ancestorPlace, "First");  // 1820 came without a place
  EXPECT_EQ(entry.descendantYear, "1900");
  EXPECT_EQ(entry.descendantPlace, "Late");
  EXPECT_EQ(entry.count, 5u);

  // A year of three digits is a year like any other; below 100 none.
  Collect(People({{"1 NAME A /Ross/", "1 BIRT", "2 DATE 1850"},
                  {"1 NAME B /Ross/", "1 BIRT", "2 DATE ABT 794", "2 PLAC Early"},
                  {"1 NAME C /Ross/", "1 BIRT", "2 DATE 0099"}}));
  // 794 is padded to 0794 and, being earlier than 1850, brings its place Early. 0099 changes
  // nothing.
  entry = Entry("Ross");
  EXPECT_EQ(entry.ancestorYear, "0794");
  EXPECT_EQ(entry.ancestorPlace, "Early");
  EXPECT_EQ(entry.descendantYear, "1850");
}

TEST_F(CollectionTest, OneSurnameWhateverItsCaseShownAsFirstReadAndProgressShowsEachNewOne) {
  Collect(People({{"1 NAME A /Smith/", "1 BIRT", "2 DATE 1850"},
                  {"1 NAME B /SMITH/", "1 BIRT", "2 DATE 1851"},
                  {"1 NAME C / smith\t/"},
                  {"1 NAME D //"},
                  {"1 NAME E /Ng/", "1 BIRT", "2 DATE 1900"}}));
  EXPECT_EQ(ListedSurnames(), (std::vector<std::string>{"Ng", "Smith"}));
  EXPECT_EQ(tafel.SurnameTotal, 2);
  const Stored smith = Entry("sMITH");
  // The bearer written with a space and a tab inside the slashes, and without a date, still joins
  // Smith, making three. The 1851 of the capitalised one is the latest year.
  EXPECT_EQ(smith.count, 3u);
  EXPECT_EQ(smith.descendantYear, "1851");
  EXPECT_EQ(Row(1), "PLEASE WAIT");
  // Row 3 is the progress line: Smith appears once, as first read, though it had three bearers,
  // and Ng once.
  EXPECT_EQ(Row(3), ".Smith....Ng");
}

TEST_F(CollectionTest, AUtf8SurnameIsKeyedByItsFullCapitalsAndHoldsSixteenCharacters) {
  Collect({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A /Straße/", "1 BIRT", "2 DATE 1850",
           "0 @I2@ INDI", "1 NAME B /STRASSE/", "1 BIRT", "2 DATE 1860", "0 @I3@ INDI",
           "1 NAME C /Batu Möngke Dayan/", "1 BIRT", "2 DATE 1450", "0 @I4@ INDI",
           "1 NAME D /batu möngke dayan khan/", "1 BIRT", "2 DATE 1480"});
  // Straße and STRASSE share one key because ß capitalises to SS. Both Batu names, cut at sixteen
  // characters, become one surname, shown as first read.
  EXPECT_EQ(ListedSurnames(), (std::vector<std::string>{"Batu Möngke Daya", "Straße"}));
  EXPECT_EQ(Entry("strasse").count, 2u);
  EXPECT_EQ(Entry("STRASSE").descendantYear, "1860");
  // Looking up the uncut capitalised name finds the same entry, so lookups are cut the same way as
  // stored names.
  const Stored batu = Entry("BATU MÖNGKE DAYAN");
  EXPECT_EQ(batu.count, 2u);
  EXPECT_EQ(batu.ancestorYear + " " + batu.descendantYear, "1450 1480");
}

TEST_F(CollectionTest, EndLines) {
  WriteFile("FAM.GED", "0 @I1@ INDI\r\n1 NAME A /Ames/\r\n1 BIRT\r\n2 DATE 1850\r\n0 EOF\r\n"
                       "0 @I2@ INDI\r\n1 NAME B /Bell/\r\n");
  {
    GedcomInput input(program, program.selectedGedcomFile);
    StartCollection(program, tafel, store, input);
  }
  // The scan stops at the 0 EOF line, so Bell after it is never counted.
  EXPECT_EQ(tafel.IndividualTotal, 1);

  // A file without an end line fails at its end, its last record collected.
  WriteFile("FAM.GED", "0 @I1@ INDI\r\n1 NAME A /Ames/\r\n0 @I2@ INDI\r\n1 NAME B /Bell/\r\n"
                       "1 BIRT\r\n2 DATE 1850");
  // Without an end line the scan runs off the end and throws RunTimeError with code 62. The record
  // read before that is still stored.
  GedcomInput unended(program, program.selectedGedcomFile);
  try {
    StartCollection(program, tafel, store, unended);
    FAIL() << "read past the end";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, 62);
  }
  EXPECT_EQ(tafel.IndividualTotal, 2);
  EXPECT_EQ(Entry("Bell").ancestorYear, "1850");
}

TEST_F(CollectionTest, CountsPassThe16BitRange) {
  tafel.YearAtEnd = true;
  std::string gedcom;
  // 33,000 bearers exceed the 32,767 of a signed 16-bit count, so both the total and the surname's
  // count must be held wider.
  for (int i = 0; i < 33'000; ++i) {
    gedcom += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME A /Many/\r\n1 BIRT\r\n2 DATE 1850\r\n";
  }
  WriteFile("FAM.GED", gedcom + "0 TRLR\r\n");
  {
    GedcomInput input(program, program.selectedGedcomFile);
    StartCollection(program, tafel, store, input);
  }
  EXPECT_EQ(tafel.IndividualTotal, 33'000);
  EXPECT_EQ(Entry("Many").count, 33'000u);
}

TEST_F(CollectionTest, VeryManySurnames) {
  // Enough surnames that the scan writes to the store in several rounds; each
  // one's second bearer comes long after its first.
  tafel.YearAtEnd = true;
  constexpr int kSurnames = 70'000;
  std::string gedcom;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kSurnames; ++i) {
      // Round 0 gives every surname 1800 and place P0; round 1 gives 1700 + i % 200 and place P1.
      gedcom += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME A /S" + std::to_string(i) +
                "/\r\n1 BIRT\r\n2 DATE " +
                std::to_string(round == 0 ? 1800 : 1700 + i % 200) + "\r\n2 PLAC P" +
                std::to_string(round) + "\r\n";
    }
  }
  WriteFile("FAM.GED", gedcom + "0 TRLR\r\n");
  {
    GedcomInput input(program, program.selectedGedcomFile);
    StartCollection(program, tafel, store, input);
  }
  EXPECT_EQ(tafel.SurnameTotal, kSurnames);
  // The picks straddle 65,536 entries. For i = 69,999 the second year is 1700 + 199 = 1899, so
  // 1800 stays the ancestor year with P0 and 1899 becomes the descendant. For i = 0 the second
  // year, 1700, is earlier and brings P1.
  for (int i : {0, 1, 65'535, 65'536, 69'999}) {
    const Stored entry = Entry("S" + std::to_string(i));
    EXPECT_EQ(entry.count, 2u) << i;
    const int second = 1700 + i % 200;
    EXPECT_EQ(entry.ancestorYear, std::to_string(std::min(1800, second))) << i;
    EXPECT_EQ(entry.descendantYear, std::to_string(std::max(1800, second))) << i;
    EXPECT_EQ(entry.ancestorPlace, second < 1800 ? "P1" : "P0") << i;
  }
}

TEST_F(CollectionTest, GedcomsDoubledAtIsOneInSurnamesAndPlaces) {
  // Pairs taken from the left, in ASCII and in a UTF-8 place long enough to
  // be cut between characters.
  const std::string longPlace = "Zürich @@ " + std::string(60, 'x');
  Collect({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A /At@@Home/", "1 BIRT", "2 DATE 1850",
           "2 PLAC Box @@@@ 12", "0 @I2@ INDI", "1 NAME B /Far/", "1 BIRT", "2 DATE 1860",
           "2 PLAC " + longPlace, "0 @I3@ INDI", "1 NAME C /at@home/", "1 CHR", "2 DATE 1840",
           "2 PLAC Lot @@@ 3"});
  // At@@Home and at@home are one surname whose key holds a single @. Its 1840 christening is the
  // earliest year, so Lot gives the ancestor place.
  const Stored at = Entry("AT@HOME");
  EXPECT_EQ(at.count, 2u);
  // Box @@@@ 12 halves to Box @@ 12. Lot @@@ 3 gives Lot @@ 3: the first pair becomes one @ and
  // the odd third is kept.
  EXPECT_EQ(at.descendantPlace, "Box @@ 12");
  EXPECT_EQ(at.ancestorPlace, "Lot @@ 3");
  // The pair is undone before the cut. Zürich @ then takes 10 bytes, ü being two, so the 55-byte
  // cut keeps 45 of the x's.
  EXPECT_EQ(Entry("Far").ancestorPlace, ("Zürich @ " + std::string(60, 'x')).substr(0, 55));
}

TEST_F(CollectionTest, SurnamesWaitForTheEstimateUntilABearerHasADateWhateverTheRound) {
  // Enough surnames for several rounds of writing to the store: one in 7
  // first met undated, one in 49 undated again long after; a few met undated
  // twice in one round.
  constexpr int kSurnames = 70'000;
  std::string gedcom;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kSurnames; ++i) {
      gedcom += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME A /S" + std::to_string(i) + "/\r\n";
      // A bearer gets no BIRT when i % 7 == 0 in the first round, or when i % 49 == 0 in the
      // second.
      if (i % (round == 0 ? 7 : 49) != 0) gedcom += "1 BIRT\r\n2 DATE 1850\r\n";
    }
  }
  for (const char* twice : {"0 @T1@ INDI\r\n1 NAME A /Twice/\r\n", "0 @T2@ INDI\r\n1 NAME B /TWICE/\r\n"})
    gedcom += twice;
  WriteFile("FAM.GED", gedcom + "0 TRLR\r\n");
  {
    GedcomInput input(program, program.selectedGedcomFile);
    StartCollection(program, tafel, store, input);
  }
  // Every multiple of 49 from 0 to 69,972 is undated in both rounds: (70,000 + 48) / 49 = 1,429
  // surnames, the ceiling of 70,000 / 49. None of them reaches the store.
  const int undatedTwice = (kSurnames + 48) / 49;
  EXPECT_EQ(tafel.SurnameTotal, kSurnames - undatedTwice);
  ASSERT_NE(store.undated, nullptr);
  // The waiting list holds those plus Twice, whose two undated bearers share one surname.
  EXPECT_EQ(store.undated->waiting, undatedTwice + 1);
  EXPECT_FALSE(Has("S0"));
  EXPECT_FALSE(Has("S69972"));
  // S7 was undated in round 0 and dated in round 1, so only the dated bearer is counted. S69993 is
  // a multiple of 7 but not of 49, and likewise counts 1.
  EXPECT_EQ(Entry("S7").count, 1u);
  EXPECT_EQ(Entry("S69993").count, 1u);
  EXPECT_EQ(Entry("S1").count, 2u);
}

TEST_F(CollectionTest, LeftoverScratchPairDoesNotLeakIntoANewCollection) {
  tafel.YearAtEnd = true;
  Collect({"0 @I1@ INDI", "1 NAME A /Old/", "1 BIRT", "2 DATE 1850"});
  ASSERT_TRUE(FileExists("TEMP.DBI"));
  // An interrupted run leaves the pair behind, its lock gone with it; the
  // next run starts afresh.
  CloseNameStore(store);
  store.lock.reset();
  // A second Program on the same disk, with output to C:, meets the pair the first one left.
  Program next(console, disk);
  next.outputDirectory = "C:";
  TinyTafelState nextTafel;
  nextTafel.YearAtEnd = true;
  NameStore nextStore(disk, next.outputDirectory, console, nextTafel.encoding);
  WriteFile("FAM.GED", "0 @I1@ INDI\r\n1 NAME A /New/\r\n1 BIRT\r\n2 DATE 1900\r\n0 TRLR\r\n");
  {
    GedcomInput input(next, "C:FAM.GED");
    StartCollection(next, nextTafel, nextStore, input);
  }
  // Old is gone and the walk finds exactly one name, so the leftover pair was discarded rather
  // than reopened.
  EXPECT_NE(FindEntry(nextStore, "Old"), kStoreDone);
  EXPECT_EQ(FindEntry(nextStore, "New"), kStoreDone);
  RewindNames(nextStore);
  EXPECT_EQ(NextName(nextStore).result, kStoreDone);
  EXPECT_EQ(NextName(nextStore).result, kStoreEndOfWalk);
}

// Every file of the corpus of real GEDCOM files, scanned from its first line
// in both year styles: the store, the totals and the list agree.
TEST_F(CollectionTest, CorpusFilesScanConsistently) {
  const char* named = std::getenv("KESTRO_CORPUS");
  const char* source = std::getenv("KESTRO_SOURCE_DIR");
  if (named == nullptr && source == nullptr) GTEST_SKIP() << "no corpus named";
  // KESTRO_CORPUS wins when set; otherwise the corpus is looked for beside the source folder.
  const std::filesystem::path corpus =
      named != nullptr ? std::filesystem::path(named)
                       : std::filesystem::path(source) / ".." / "shared" / "corpus";
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(corpus)) {
    // The extension comparison is exact, so only files ending in upper-case .GED are taken.
    if (item.path().extension() != ".GED") continue;
    ++files;
    std::ifstream in(item.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteFile("FAM.GED", bytes);
    // Each StartCollection begins a fresh store, so the one store serves every file and both
    // styles.
    for (bool yearAtEnd : {false, true}) {
      const std::string name = item.path().filename().string() + (yearAtEnd ? " at end" : "");
      tafel.YearAtEnd = yearAtEnd;
      {
        GedcomInput input(program, program.selectedGedcomFile);
        StartCollection(program, tafel, store, input);
      }
      std::int64_t stored = 0;
      std::int64_t counted = 0;
      RewindNames(store);
      while (NextEntry(store).result == kStoreDone) {
        ++stored;
        counted += CurrentEntry(store).personCount;
      }
      EXPECT_EQ(stored, tafel.SurnameTotal) << name;
      // The counts may fall short of the total, since individuals whose surname is never stored
      // still count as individuals.
      EXPECT_LE(counted, tafel.IndividualTotal) << name;
    }
  }
  // More than ten files are required, so a nearly empty corpus folder fails rather than passing
  // with nothing checked.
  EXPECT_GT(files, 10);
}

// A selected file in UTF-8 makes a UTF-8 store: the 16-byte key and the
// 55-byte place are cut between characters, never inside one.
TEST_F(CollectionTest, AUtf8FileKeepsWholeCharactersInItsFields) {
  // The place plus ", " fills exactly 55 bytes, and Γ would need two more. The cut therefore falls
  // before Γ, and Trimmed drops the space.
  const std::string place = "Αθήνα, Αττική, Ελλάδα, Ευρώπη";  // 53 bytes
  Collect({"0 @I1@ INDI", "1 NAME A /Παπαδόπουλος/", "1 BIRT", "2 DATE 1850",
           "2 PLAC " + place + ", Γη"});
  // The file has no CHAR line, yet the store still becomes UTF-8.
  EXPECT_EQ(tafel.encoding, TafelEncoding::kUtf8);
  EXPECT_EQ(ListedSurnames(), std::vector<std::string>{"Παπαδόπουλος"});
  EXPECT_EQ(Entry("Παπαδόπουλος").ancestorPlace, place + ",");
}

}  // namespace
}  // namespace kestro
