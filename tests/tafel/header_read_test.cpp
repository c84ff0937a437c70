// Reading the submitter from the selected file: where the values stand, the
// city line, and the test for a submitter.
#include <string>
#include <vector>

#include "header_fixture.h"

namespace kestro {
namespace {

TEST_F(SubmitterHeaderTest, CityLineRules) {
  struct Case {
    std::string lines;  // what follows "2 ADDR"
    std::string keys;   // answers before the confirmation
    std::string city, state, zip;
  };
  const std::vector<Case> cases = {
      {"2 CONT Springfield, IL 62701\r\n2 PHON 1\r\n", "\r", "Springfield", " IL ", "62701"},
      // No zip: the zip code keeps what it had.
      {"2 CONT Springfield, IL\r\n2 PHON 1\r\n", "\r", "Springfield", " IL", "00000"},
      // A second continuation line holds the zip code.
      {"2 CONT Springfield, IL\r\n2 CONT 62701\r\n2 PHON 1\r\n", "\r", "Springfield", " IL",
       "62701"},
      // A continuation line that is only its tag gives an empty zip code.
      {"2 CONT Springfield, IL\r\n2 CONT\r\n2 PHON 1\r\n", "\r", "Springfield", " IL", ""},
      // No comma: asked from the city prompt on (city, phone, comment).
      {"2 CONT Springfield IL\r\n2 PHON 1\r\n", "Boston,MA,02101\r\r\r", "Boston", "MA", "02101"},
  };
  for (const Case& c : cases) {
    tafel.SubmitterZip = "00000";
    const std::string gedcom =
        "0 HEAD\r\n1 SUBM\r\n2 NAME A B\r\n2 ADDR 1 Elm\r\n" + c.lines + "0 TRLR\r\n";
    ASSERT_EQ(Header(gedcom, c.keys + std::string(kAcceptAndSkip)), -1) << c.lines;
    EXPECT_EQ(tafel.SubmitterCity, c.city) << c.lines;
    EXPECT_EQ(tafel.SubmitterState, c.state) << c.lines;
    EXPECT_EQ(tafel.SubmitterZip, c.zip) << c.lines;
  }
}

TEST_F(SubmitterHeaderTest, MentionTestLooksAtTheFirstTenLines) {
  struct Case {
    std::string gedcom;
    bool helped;
  };
  std::string header = "0 HEAD\r\n";
  for (int i = 0; i < 9; ++i) header += "1 NOTE x\r\n";
  const std::vector<Case> cases = {
      {"0 HEAD\r\n1 SOUR X\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME A\r\n0 TRLR\r\n", false},
      // Past line 10: the header's own lines and the record right after it
      // count, a record after another record does not.
      {header + "1 NOTE y\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME A B\r\n0 TRLR\r\n", false},
      {header + "0 @S1@ SUBM\r\n1 NAME A B\r\n0 TRLR\r\n", false},
      {header + "0 @I1@ INDI\r\n0 @S1@ SUBM\r\n1 NAME A B\r\n0 TRLR\r\n", true},
      // Six lines and no submitter: the help, not a failure at the end.
      {"0 HEAD\r\n1 SOUR X\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n1 SEX M\r\n0 TRLR\r\n", true},
  };
  for (const Case& c : cases) {
    device.frames.clear();
    // A key for the help's pause, else a name and the rest of the dialogue.
    const int status = Header(c.gedcom, "x\r\r\r\r\r\r\r\r\r\r\r\r");
    EXPECT_EQ(status, c.helped ? 0 : -1) << c.gedcom;
    EXPECT_EQ(SomeFrameHas("This gedcom file does not contain SUBMitter's data!"), c.helped)
        << c.gedcom;
  }
}

TEST_F(SubmitterHeaderTest, RecordFormTurnsYearAtEndOnAndAsksWhatIsMissing) {
  const std::string gedcom =
      "0 HEAD\r\n1 SOUR PAF\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME Jane Doe\r\n"
      "1 PHON 555-0100\r\n0 TRLR\r\n";
  // Street, city line, phone, comment, then the rest.
  ASSERT_EQ(
      Header(gedcom, "9 Oak Rd\rSalem,OR,97301\r555-0199\rHi\r" + std::string(kAcceptAndSkip)), -1);
  EXPECT_TRUE(tafel.YearAtEnd);
  EXPECT_EQ(tafel.SubmitterName, "Jane Doe");
  EXPECT_EQ(tafel.SubmitterStreet, "9 Oak Rd");
  EXPECT_EQ(tafel.SubmitterCity, "Salem");
  EXPECT_EQ(tafel.SubmitterPhone, "555-0199");
  EXPECT_EQ(tafel.SubmitterComment, "Hi");
  EXPECT_TRUE(SomeFrameHas("What is your Street Address  ()"));
}

TEST_F(SubmitterHeaderTest, SubmitterTakenWhereTodaysFilesPutIt) {
  struct Case {
    std::string gedcom;
    std::string keys;  // answers before the confirmation
    std::string name, street, city, state, zip, phone;
  };
  std::string longHeader = "0 HEAD\r\n";
  for (int i = 0; i < 12; ++i) longHeader += "1 NOTE x\r\n";
  const std::string record =
      "0 @U1@ SUBM\r\n1 NAME Ann Lee\r\n1 ADDR 9 Oak Rd\r\n2 CITY Salem\r\n2 STAE OR\r\n"
      "2 POST 97301\r\n2 CTRY USA\r\n1 PHON 555-0199\r\n";
  const std::vector<Case> cases = {
      // "1 SUBM" on line 14, its record right after the header.
      {longHeader + "1 SUBM @U1@\r\n" + record + "0 TRLR\r\n", "\r", "Ann Lee", "9 Oak Rd",
       "Salem", "OR", "97301", "555-0199"},
      // The record at the end of the file; a source's name is not the
      // submitter's.
      {"0 HEAD\r\n1 SOUR X\r\n2 NAME Y\r\n2 CORP Z\r\n3 ADDR W\r\n1 SUBM @U1@\r\n"
       "0 @I1@ INDI\r\n1 NAME A /B/\r\n" + record + "0 TRLR\r\n",
       "\r", "Ann Lee", "9 Oak Rd", "Salem", "OR", "97301", "555-0199"},
      // The first pointer that leads to a record counts.
      {"0 HEAD\r\n1 SUBM @NONE@\r\n1 SUBM @U2@\r\n1 SUBM @U1@\r\n0 @I1@ INDI\r\n" + record +
           "0 @U2@ SUBM\r\n1 NAME Bo Ek\r\n0 TRLR\r\n",
       "\r\r\r\r", "Bo Ek", "", "", "", "", ""},
      // A continuation line with a comma, then the parts of the address.
      {"0 HEAD\r\n1 SUBM @U1@\r\n0 @U1@ SUBM\r\n1 NAME C D\r\n1 ADDR 1 Elm\r\n"
       "2 CONT Springfield, IL\r\n2 POST 62701\r\n1 PHON 5\r\n0 TRLR\r\n",
       "\r", "C D", "1 Elm", "Springfield", " IL", "62701", "5"},
      // Only a source names anything: the full edit asks from the name on.
      {"0 HEAD\r\n1 SOUR PAF\r\n2 NAME Ancestral File\r\n1 SUBM\r\n0 TRLR\r\n",
       "Eve Ho\r\r\r\r\r", "Eve Ho", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    for (std::string* value : {&tafel.SubmitterName, &tafel.SubmitterStreet, &tafel.SubmitterCity,
                               &tafel.SubmitterState, &tafel.SubmitterZip, &tafel.SubmitterPhone}) {
      value->clear();
    }
    ASSERT_EQ(Header(c.gedcom, c.keys + std::string(kAcceptAndSkip)), -1) << c.gedcom;
    EXPECT_EQ(tafel.SubmitterName, c.name) << c.gedcom;
    EXPECT_EQ(tafel.SubmitterStreet, c.street) << c.gedcom;
    EXPECT_EQ(tafel.SubmitterCity, c.city) << c.gedcom;
    EXPECT_EQ(tafel.SubmitterState, c.state) << c.gedcom;
    EXPECT_EQ(tafel.SubmitterZip, c.zip) << c.gedcom;
    EXPECT_EQ(tafel.SubmitterPhone, c.phone) << c.gedcom;
  }
}

}  // namespace
}  // namespace kestro
