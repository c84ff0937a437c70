#include "tafel/submitter_header.h"

#include <optional>
#include <string>
#include <vector>

#include "support/kestro_test.h"
#include "tafel/collection.h"
#include "tafel/name_store.h"

namespace kestro {
namespace {

// Keys that take the confirmation with Enter and leave the five optional
// entries empty.
constexpr std::string_view kAcceptAndSkip = "\r\r\r\r\r\r";

// A header record in the form PAF 2.0 writes: the submitter inside the header.
constexpr std::string_view kHeaderForm =
    "0 HEAD\r\n1 SOUR PAF\r\n1 SUBM\r\n2 NAME John Smith\r\n2 ADDR 12 Main St\r\n"
    "2 CONT Springfield, IL 62701\r\n2 PHON 555-0100\r\n0 @I1@ INDI\r\n0 TRLR\r\n";

class SubmitterHeaderTest : public KestroTest {
 protected:
  SubmitterHeaderTest() { Choose(4, "C:", "C:\\TT\\", "FAMILY.GED"); }

  // Runs the header dialogue on `gedcom` with `keys`; the status of
  // RunDialogue (-1: the dialogue returned, -2: it wanted more keys).
  int Header(std::string_view gedcom, std::string_view keys) {
    WriteFile("FAMILY.GED", gedcom);
    Type(keys);
    input.reset();
    return RunDialogue([&] {
      input = SubmitterHeader(program);
      accepted = input.has_value();
    });
  }

  bool SomeFrameHas(std::string_view text) const {
    for (const std::string& frame : device.frames) {
      if (frame.find(text) != std::string::npos) return true;
    }
    return false;
  }

  bool accepted = false;
  std::optional<GedcomInput> input;  // what the dialogue gave the collection
  NameStore store{program};
};

TEST_F(SubmitterHeaderTest, HeaderFormTakesEveryFieldAndAsksOnlyTheComment) {
  // Enter at the comment, then the confirmation and the optional entries.
  ASSERT_EQ(Header(kHeaderForm, "\r" + std::string(kAcceptAndSkip)), -1);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(program.TinyTafelFile, "C:\\TT\\FAMILY.TT");
  EXPECT_EQ(device.frames.front().substr(0, 200).find("TINY TAFEL FILE GENERATION"), 0u);
  EXPECT_TRUE(SomeFrameHas("THE NAME OF THE TINY TAFEL FILE WILL BE C:\\TT\\FAMILY.TT"));
  EXPECT_EQ(program.SubmitterName, "John Smith");
  EXPECT_EQ(program.SubmitterStreet, "12 Main St");
  EXPECT_EQ(program.SubmitterCity, "Springfield");
  EXPECT_EQ(program.SubmitterState, " IL ");
  EXPECT_EQ(program.SubmitterZip, "62701");
  EXPECT_EQ(program.SubmitterPhone, "555-0100");
  EXPECT_TRUE(program.SubmitterMention);
  EXPECT_FALSE(program.YearAtEnd);
  EXPECT_TRUE(SomeFrameHas("Any Comments  ()"));
  EXPECT_FALSE(SomeFrameHas("What is your"));
  // The collection begins at the line that ends the header record.
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->Lines().LastLine(), "0 @I1@ INDI");
}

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
    program.SubmitterZip = "00000";
    const std::string gedcom =
        "0 HEAD\r\n1 SUBM\r\n2 NAME A B\r\n2 ADDR 1 Elm\r\n" + c.lines + "0 TRLR\r\n";
    ASSERT_EQ(Header(gedcom, c.keys + std::string(kAcceptAndSkip)), -1) << c.lines;
    EXPECT_EQ(program.SubmitterCity, c.city) << c.lines;
    EXPECT_EQ(program.SubmitterState, c.state) << c.lines;
    EXPECT_EQ(program.SubmitterZip, c.zip) << c.lines;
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

TEST_F(SubmitterHeaderTest, HelpShowsBothFormsWithAHighlightedOr) {
  ASSERT_EQ(Header("0 HEAD\r\n0 TRLR\r\n", "x"), 0);
  EXPECT_EQ(device.beeps, 1);
  const Screen& help = device.frameScreens.at(0);
  EXPECT_EQ(ScreenRowText(help, 1), "This gedcom file does not contain SUBMitter's data!");
  EXPECT_EQ(ScreenRowText(help, 7), "     0 @S1@ SUBM");
  EXPECT_EQ(ScreenRowText(help, 13), "          or");
  EXPECT_EQ(help.Row(12)[10].foreground, 10);
  EXPECT_EQ(help.Row(14)[0].foreground, program.foreground);
  EXPECT_EQ(ScreenRowText(help, 15), "For PAF version 2.0 gedcom files add:");
  EXPECT_EQ(ScreenRowText(help, 20), "     2 PHON number            <---");
  EXPECT_EQ(ScreenRowText(help, 23), "Press any key to continue...");
  EXPECT_TRUE(program.filesToClose.empty());
}

TEST_F(SubmitterHeaderTest, RecordFormTurnsYearAtEndOnAndAsksWhatIsMissing) {
  const std::string gedcom =
      "0 HEAD\r\n1 SOUR PAF\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME Jane Doe\r\n"
      "1 PHON 555-0100\r\n0 TRLR\r\n";
  // Street, city line, phone, comment, then the rest.
  ASSERT_EQ(
      Header(gedcom, "9 Oak Rd\rSalem,OR,97301\r555-0199\rHi\r" + std::string(kAcceptAndSkip)), -1);
  EXPECT_TRUE(program.YearAtEnd);
  EXPECT_EQ(program.SubmitterName, "Jane Doe");
  EXPECT_EQ(program.SubmitterStreet, "9 Oak Rd");
  EXPECT_EQ(program.SubmitterCity, "Salem");
  EXPECT_EQ(program.SubmitterPhone, "555-0199");
  EXPECT_EQ(program.SubmitterComment, "Hi");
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
    for (std::string* value : {&program.SubmitterName, &program.SubmitterStreet,
                               &program.SubmitterCity, &program.SubmitterState,
                               &program.SubmitterZip, &program.SubmitterPhone}) {
      value->clear();
    }
    ASSERT_EQ(Header(c.gedcom, c.keys + std::string(kAcceptAndSkip)), -1) << c.gedcom;
    EXPECT_EQ(program.SubmitterName, c.name) << c.gedcom;
    EXPECT_EQ(program.SubmitterStreet, c.street) << c.gedcom;
    EXPECT_EQ(program.SubmitterCity, c.city) << c.gedcom;
    EXPECT_EQ(program.SubmitterState, c.state) << c.gedcom;
    EXPECT_EQ(program.SubmitterZip, c.zip) << c.gedcom;
    EXPECT_EQ(program.SubmitterPhone, c.phone) << c.gedcom;
  }
}

TEST_F(SubmitterHeaderTest, TheCollectionReadsAfterTheHeaderAndPassesOverSubmitters) {
  ASSERT_EQ(Header("0 HEAD\r\n1 SUBM @U1@\r\n0 @I1@ INDI\r\n1 NAME A /Lee/\r\n1 BIRT\r\n"
                   "2 DATE 1850\r\n0 @U1@ SUBM\r\n1 NAME Sub /Mitter/\r\n1 BIRT\r\n"
                   "2 DATE 1900\r\n0 @I2@ INDI\r\n1 NAME B /Lee/\r\n0 TRLR\r\n",
                   "\r\r\r\r" + std::string(kAcceptAndSkip)),
            -1);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(program.SubmitterName, "Sub /Mitter/");
  program.outputDirectory = "C:";
  StartCollection(program, store, *input);
  EXPECT_EQ(program.IndividualTotal, 2);
  EXPECT_EQ(program.SurnameTotal, 1);
}

TEST_F(SubmitterHeaderTest, ConfirmationKeys) {
  struct Case {
    std::string key;
    bool edits;  // the full header edit runs before the question comes again
  };
  const std::vector<Case> cases = {
      {"\r", false}, {"y", false}, {"Y", false}, {"n", true}, {"q", true}};
  for (const Case& c : cases) {
    device.frames.clear();
    // When the key leads to the edit: five Enters keep every value, then Y.
    const std::string keys = "\r" + c.key + (c.edits ? "\r\r\r\r\ry" : "") + "\r\r\r\r\r";
    ASSERT_EQ(Header(kHeaderForm, keys), -1) << c.key;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(SomeFrameHas("What is your (submitter's) full Name  (John Smith)"), c.edits) << c.key;
    EXPECT_EQ(program.SubmitterName, "John Smith");
    EXPECT_EQ(program.SubmitterZip, "62701");
  }
}

TEST_F(SubmitterHeaderTest, EscAtTheConfirmationClosesTheFile) {
  ASSERT_EQ(Header(kHeaderForm, "\r\x1b"), -1);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(program.filesToClose.empty());
}

TEST_F(SubmitterHeaderTest, HeaderEditAnswers) {
  struct Case {
    std::string name, city;  // typed at the name and city prompts
    std::string wantName, wantCity, wantState, wantZip;
  };
  const std::vector<Case> cases = {
      {"Smith, John", "", "Smith", "Springfield", " IL ", "62701"},
      {"\"Smith, John\"", "Springfield", "Smith, John", "Springfield", "", ""},
      {"", "Boston, MA, 02101", "John Smith", "Boston", "MA", "02101"},
  };
  for (const Case& c : cases) {
    const std::string keys = "\rn" + c.name + "\r\r" + c.city + "\r\r\ry\r\r\r\r\r";
    ASSERT_EQ(Header(kHeaderForm, keys), -1) << c.name;
    EXPECT_EQ(program.SubmitterName, c.wantName) << c.name;
    EXPECT_EQ(program.SubmitterCity, c.wantCity) << c.city;
    EXPECT_EQ(program.SubmitterState, c.wantState) << c.city;
    EXPECT_EQ(program.SubmitterZip, c.wantZip) << c.city;
  }
}

TEST_F(SubmitterHeaderTest, TypedValuesOfAUtf8FileKeepTheirLetters) {
  // Keys are CP437 (0x81 is \xC3\xBC, 0x84 is \xC3\xA4); a UTF-8 file's
  // Tiny Tafel keeps them as UTF-8, whether typed for a file that names no
  // submitter or typed over the file's values.
  const std::string noName =
      "0 HEAD\r\n1 CHAR UTF-8\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 PHON 1\r\n0 TRLR\r\n";
  const std::string named =
      "0 HEAD\r\n1 CHAR UTF-8\r\n1 SUBM\r\n2 NAME \xC3\x85sa Lund\r\n0 TRLR\r\n";
  struct Case {
    std::string gedcom, keys, wantName;
  } const cases[] = {
      {noName, "M\x81ller\rSt\rA,B,C\r1\r\r", "M\xC3\xBCller"},
      {named, "\r\r\r\rnJ\x84ger\r\r\r\r\r", "J\xC3\xA4ger"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Header(c.gedcom, c.keys + std::string(kAcceptAndSkip)), -1) << c.keys;
    EXPECT_TRUE(program.tinyTafelInUtf8);
    EXPECT_EQ(program.SubmitterName, c.wantName) << c.keys;
    EXPECT_TRUE(SomeFrameHas("\n" + c.wantName + "\n")) << c.keys;
  }
}

TEST_F(SubmitterHeaderTest, CommentOfAtMost37Characters) {
  const std::string fits(37, 'c');
  const std::string tooLong(38, 'd');
  // 37 characters are taken; at the edit, 38 are refused with a beep and the
  // prompt comes again, keeping the comment.
  ASSERT_EQ(Header(kHeaderForm, fits + "\rn\r\r\r\r" + tooLong + "\r\ry\r\r\r\r\r"), -1);
  EXPECT_EQ(program.SubmitterComment, fits);
  EXPECT_EQ(device.beeps, 1);
}

TEST_F(SubmitterHeaderTest, OptionalEntriesWithP) {
  // p at the service asks it again; P at the bulletin board goes back to it.
  ASSERT_EQ(Header(kHeaderForm, "\r\rp\rCIS/1\rP\rCIS/2\rRoots BBS\r2400/B/X\r3/MS-DOS/720\rPAF\r"),
            -1);
  EXPECT_EQ(program.CommService, "CIS/2");
  EXPECT_EQ(program.BulletinBoard, "Roots BBS");
  EXPECT_EQ(program.CommSettings, "2400/B/X");
  EXPECT_EQ(program.DisketteFormat, "3/MS-DOS/720");
  EXPECT_EQ(program.FileFormat, "PAF");
  EXPECT_TRUE(SomeFrameHas("or P <Enter> to back to Previous prompt"));

  program.CommService = "old";
  ASSERT_EQ(Header(kHeaderForm, "\r" + std::string(kAcceptAndSkip)), -1);
  for (const std::string* entry :
       {&program.CommService, &program.BulletinBoard, &program.CommSettings,
        &program.DisketteFormat, &program.FileFormat}) {
    EXPECT_EQ(*entry, "");
  }
}

TEST_F(SubmitterHeaderTest, AnEndLineReadByTheSearchStillEndsTheCollection) {
  // The field sequence reads "0 TRLR" looking for the address line.
  ASSERT_EQ(Header("0 HEAD\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME A B\r\n0 TRLR\r\n",
                   "\r\r\r\r" + std::string(kAcceptAndSkip)),
            -1);
  ASSERT_TRUE(accepted);
  program.outputDirectory = "C:";
  StartCollection(program, store, *input);
  EXPECT_EQ(program.IndividualTotal, 0);
  EXPECT_FALSE(input->IsOpen());
}

TEST_F(SubmitterHeaderTest, MissingFileFailsWith53) {
  program.selectedGedcomFile = "C:NONE.GED";
  try {
    SubmitterHeader(program);
    FAIL() << "opened a missing file";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, 53);
  }
}

}  // namespace
}  // namespace kestro
