/*
 * Checks ReadUndatedBearers, which reads a GEDCOM file and reports, in file order, each individual
 * whose surname the filter accepts and who has no birth date of its own. Each report carries the
 * individual's id, name, place and a birth estimate drawn from family records. ReadSolo wraps a
 * body into a file with header and trailer, reads it asking only about Solo, and turns each report
 * into a Read row. The first test runs one case per row of evidence; the second checks which
 * individuals are reported at all.
 */
#include "tafel/family_links.h"

#include <string>
#include <vector>

#include "support/kestro_test.h"

namespace kestro {
namespace {

// What the reading gave for one individual of the surname Solo.
struct Read {
  std::string id;
  int year = 0;  // 0: no estimate
  std::string evidence;
  // The NAME value as written, slashes included.
  std::string name;
  // Place of the first birth or christening.
  std::string place;
};

class FamilyLinksTest : public KestroTest {
 protected:
  FamilyLinksTest() { Choose(4, "C:", "C:", "FAM.GED"); }

  // Reads the records of `body` (CR LF endings added), asking about Solo.
  std::vector<Read> ReadSolo(const std::string& body) {
    std::string gedcom = "0 HEAD\r\n";
    std::size_t start = 0;
    while (start < body.size()) {
      // With no further newline, find gives npos, so substr takes the rest and start jumps to the
      // end. A body ending in a newline adds no empty line, since the loop stops once start
      // reaches the size.
      const std::size_t end = body.find('\n', start);
      gedcom += body.substr(start, end - start) + "\r\n";
      start = end == std::string::npos ? body.size() : end + 1;
    }
    WriteFile("FAM.GED", gedcom + "0 TRLR\r\n");
    GedcomInput input(program, "C:FAM.GED");
    std::vector<Read> read;
    // TEMP.DBL is the scratch path handed to the reader; the filter accepts only the exact
    // spelling Solo.
    ReadUndatedBearers(
        TafelEncoding::kCp437, input, driveC / "TEMP.DBL",
        [](std::string_view surname) { return surname == "Solo"; },
        [&read](const UndatedBearer& bearer) {
          // Year and evidence stay 0 and empty when the bearer has no estimate.
          Read r{bearer.id, 0, "", bearer.name, bearer.place};
          if (bearer.estimate) {
            r.year = bearer.estimate->year;
            r.evidence = bearer.estimate->evidence;
          }
          read.push_back(r);
        });
    // The reader must close the input and remove its scratch file itself, in every case.
    EXPECT_FALSE(input.IsOpen());
    EXPECT_FALSE(FileExists("TEMP.DBL"));
    return read;
  }
};

TEST_F(FamilyLinksTest, EachRowOfEvidenceFromItsRecords) {
  struct Case {
    const char* scene;
    const char* records;  // @I1@ is Ann /Solo/, the individual asked about
    int year;
    const char* evidence;
  };
  // Worked: Ann is third of four children, and @I2@ and @I3@ are both one place away, so the first
  // listed, @I2@, gives 1830 + 2. Two places later gives 1840 - 4 = 1836. Only the first MARR of
  // each family counts, so 1850 and 1840 compete and 1840 - 23 = 1817. Families may come before or
  // after the individuals they name.
  const Case cases[] = {
      {"own first baptism",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 BAPM\n2 DATE 3 MAY 1820\n1 BAPM\n2 DATE 1830", 1820,
       "baptism 1820"},
      {"the nearest dated sibling, the one listed first of two",
       "0 @F1@ FAM\n1 CHIL @I9@\n1 CHIL @I2@\n1 CHIL @I1@\n1 CHIL @I3@\n"
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMC @F1@\n"
       "0 @I9@ INDI\n1 NAME Al /Other/\n1 BIRT\n2 DATE 1810\n"
       "0 @I2@ INDI\n1 NAME Bo /Other/\n1 BIRT\n2 DATE 1830\n"
       "0 @I3@ INDI\n1 NAME Cy /Other/\n1 CHR\n2 DATE 1840",
       1832, "sibling @I2@ born 1830 + 2"},
      {"a sibling two places later",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMC @F1@\n"
       "0 @I3@ INDI\n1 NAME Cy /Other/\n1 BIRT\n2 DATE 1840\n"
       "0 @F1@ FAM\n1 CHIL @I1@\n1 CHIL @I2@\n1 CHIL @I3@",
       1836, "sibling @I3@ born 1840 - 4"},
      {"mother before father, of the first FAMC family",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMC @F1@\n1 FAMC @F2@\n"
       "0 @I7@ INDI\n1 NAME Eve /Other/\n1 BIRT\n2 DATE 1800\n"
       "0 @I6@ INDI\n1 NAME Al /Other/\n1 BIRT\n2 DATE 1790\n"
       "0 @I8@ INDI\n1 NAME Zed /Other/\n1 BIRT\n2 DATE 1700\n"
       "0 @F1@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I1@\n"
       "0 @F2@ FAM\n1 WIFE @I8@\n1 CHIL @I1@",
       1823, "mother @I7@ born 1800 + 23"},
      {"father alone",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMC @F1@\n"
       "0 @I6@ INDI\n1 NAME Al /Other/\n1 BIRT\n2 DATE 1790\n"
       "0 @F1@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I1@\n"
       "0 @I7@ INDI\n1 NAME Eve /Other/",
       1820, "father @I6@ born 1790 + 30"},
      {"the earliest first marriage of the FAMS families",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMS @F1@\n1 FAMS @F2@\n"
       "0 @F1@ FAM\n1 WIFE @I1@\n1 MARR\n2 DATE 1850\n1 MARR\n2 DATE 1800\n"
       "0 @F2@ FAM\n1 WIFE @I1@\n1 MARR\n2 PLAC Dover\n2 DATE 1840",
       1817, "marriage 1840 - 23"},
      {"children of every FAMS family",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMS @F1@\n1 FAMS @F2@\n"
       "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I4@\n"
       "0 @F2@ FAM\n1 WIFE @I1@\n1 CHIL @I5@\n1 CHIL @I6@\n"
       "0 @I4@ INDI\n1 NAME A /Other/\n1 BIRT\n2 DATE 1860\n"
       "0 @I5@ INDI\n1 NAME B /Other/\n1 BIRT\n2 DATE 1850\n"
       "0 @I6@ INDI\n1 NAME C /Other/\n1 BIRT\n2 DATE 1915",
       1835, "child @I5@ born 1850 - 25, moved to 1835 by child @I6@ born 1915 - 80"},
      {"the spouse of the first FAMS family with another partner",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n"
       "0 @F1@ FAM\n1 WIFE @I1@\n"
       "0 @F2@ FAM\n1 HUSB @I5@\n1 WIFE @I1@\n"
       "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I1@\n"
       "0 @I5@ INDI\n1 NAME Bo /Other/\n1 BIRT\n2 DATE ABT 1830\n"
       "0 @I6@ INDI\n1 NAME Cy /Other/\n1 BIRT\n2 DATE 1700",
       1830, "spouse @I5@ born 1830"},
      {"an undated spouse is no evidence, and no later one is taken",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMS @F2@\n1 FAMS @F3@\n"
       "0 @F2@ FAM\n1 HUSB @I5@\n1 WIFE @I1@\n"
       "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I1@\n"
       "0 @I5@ INDI\n1 NAME Bo /Other/\n"
       "0 @I6@ INDI\n1 NAME Cy /Other/\n1 BIRT\n2 DATE 1700",
       0, ""},
      {"own death", "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 DEAT\n2 DATE 1900\n1 BURI\n2 DATE 1950",
       1835, "death 1900 - 65"},
      {"a burial where the death has no year",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 DEAT Y\n1 BURI\n2 DATE 1900", 1835, "burial 1900 - 65"},
      {"contradicting bounds",
       "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMC @F1@\n1 DEAT\n2 DATE 1905\n"
       "0 @I7@ INDI\n1 NAME Eve /Other/\n1 BIRT\n2 DATE 1900\n"
       "0 @F1@ FAM\n1 WIFE @I7@\n1 CHIL @I1@",
       0, ""},
      {"no evidence", "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 BIRT\n2 PLAC Dover", 0, ""},
  };
  for (const Case& c : cases) {
    const std::vector<Read> read = ReadSolo(c.records);
    // Only @I1@ bears Solo in each case, so exactly one report comes back.
    ASSERT_EQ(read.size(), 1u) << c.scene;
    EXPECT_EQ(read[0].id, "@I1@") << c.scene;
    EXPECT_EQ(read[0].year, c.year) << c.scene;
    EXPECT_EQ(read[0].evidence, c.evidence) << c.scene;
  }
}

TEST_F(FamilyLinksTest, TheIndividualsOfTheSurnameInFileOrder) {
  // A GEDCOM 7 name without slashes gives its surname by SURN; the place is
  // that of the first birth or christening; names elsewhere are no
  // individuals, and a dated bearer is not asked about.
  const std::vector<Read> read = ReadSolo(
      "0 @S1@ SUBM\n1 NAME Sub /Solo/\n"
      "0 @I2@ INDI\n1 NAME Bo Solo\n2 SURN Solo\n1 NAME Bo /Solo/\n1 CHR\n2 PLAC Kent\n"
      "1 BIRT\n2 PLAC Dover\n"
      "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 BAPM\n2 DATE 1820\n"
      "0 @I3@ INDI\n1 NAME Cy /Solo/\n1 BIRT\n2 DATE 1850\n"
      "0 @I4@ INDI\n1 NAME Di /Other/\n1 NAME Di /Solo/");
  // @S1@ is no individual, @I3@ has a birth date, and @I4@'s first NAME gives Other, so only @I2@
  // and @I1@ come back.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].id, "@I2@");
  // The first NAME is kept even though it has no slashes and a later NAME does.
  EXPECT_EQ(read[0].name, "Bo Solo");
  // The CHR place comes first in the record, so Dover under BIRT is passed over.
  EXPECT_EQ(read[0].place, "Kent");
  EXPECT_EQ(read[0].year, 0);
  EXPECT_EQ(read[1].id, "@I1@");
  EXPECT_EQ(read[1].name, "Ann /Solo/");
  // A baptism date does not make a bearer dated; it gives the estimate instead.
  EXPECT_EQ(read[1].year, 1820);
}

}  // namespace
}  // namespace kestro
