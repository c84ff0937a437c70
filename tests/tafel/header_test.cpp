#include "tafel/header.h"

#include <optional>
#include <string>
#include <vector>

#include "header_fixture.h"
#include "tafel/collection.h"
#include "tafel/name_store.h"
#include "platform/disk_faults.h"

namespace kestro {
namespace {

TEST_F(SubmitterHeaderTest, HeaderFormTakesEveryFieldAndAsksOnlyTheComment) {
  // Enter at the comment, then the confirmation and the optional entries.
  ASSERT_EQ(Header(kHeaderForm, "\r" + std::string(kAcceptAndSkip)), -1);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(tafel.TinyTafelFile, "C:\\TT\\FAMILY.TT");
  EXPECT_EQ(device.frames.front().substr(0, 200).find("TINY TAFEL FILE GENERATION"), 0u);
  EXPECT_TRUE(SomeFrameHas("THE NAME OF THE TINY TAFEL FILE WILL BE C:\\TT\\FAMILY.TT"));
  EXPECT_EQ(tafel.SubmitterName, "John Smith");
  EXPECT_EQ(tafel.SubmitterStreet, "12 Main St");
  EXPECT_EQ(tafel.SubmitterCity, "Springfield");
  EXPECT_EQ(tafel.SubmitterState, " IL ");
  EXPECT_EQ(tafel.SubmitterZip, "62701");
  EXPECT_EQ(tafel.SubmitterPhone, "555-0100");
  EXPECT_TRUE(tafel.SubmitterMention);
  EXPECT_FALSE(tafel.YearAtEnd);
  EXPECT_TRUE(SomeFrameHas("Any Comments  ()"));
  EXPECT_FALSE(SomeFrameHas("What is your"));
  // The collection begins at the line that ends the header record.
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->Lines().LastLine(), "0 @I1@ INDI");
}

TEST_F(SubmitterHeaderTest, ExistingTinyTafelAsksAppendOrReplace) {
  // Only when the file exists; Enter and A append, R replaces, any other
  // key beeps and asks again.
  EXPECT_EQ(Header(kHeaderForm, "\r" + std::string(kAcceptAndSkip)), -1);
  EXPECT_FALSE(SomeFrameHas("exists"));
  EXPECT_FALSE(tafel.tinyTafelReplacesFile);
  WriteFile("TT/FAMILY.TT", "earlier\r\n");
  struct Case {
    const char* keys;
    bool replaces;
    int beeps;
  } cases[] = {{"\r", false, 0}, {"a", false, 0}, {"r", true, 0}, {"xR", true, 1}};
  for (const Case& c : cases) {
    device.beeps = 0;
    device.frames.clear();
    EXPECT_EQ(Header(kHeaderForm, c.keys + std::string("\r") + std::string(kAcceptAndSkip)), -1)
        << c.keys;
    EXPECT_EQ(tafel.tinyTafelReplacesFile, c.replaces) << c.keys;
    EXPECT_EQ(device.beeps, c.beeps) << c.keys;
    EXPECT_TRUE(SomeFrameHas("THE NAME OF THE TINY TAFEL FILE WILL BE C:\\TT\\FAMILY.TT\n"
                             "FAMILY.TT exists: (A)ppend another Tiny Tafel or (R)eplace it?"))
        << c.keys;
    EXPECT_EQ(ReadFile("TT/FAMILY.TT"), "earlier\r\n") << c.keys;  // nothing written yet
  }
}

TEST_F(SubmitterHeaderTest, TheCollectionReadsAfterTheHeaderAndPassesOverSubmitters) {
  ASSERT_EQ(Header("0 HEAD\r\n1 SUBM @U1@\r\n0 @I1@ INDI\r\n1 NAME A /Lee/\r\n1 BIRT\r\n"
                   "2 DATE 1850\r\n0 @U1@ SUBM\r\n1 NAME Sub /Mitter/\r\n1 BIRT\r\n"
                   "2 DATE 1900\r\n0 @I2@ INDI\r\n1 NAME B /Lee/\r\n0 TRLR\r\n",
                   "\r\r\r\r" + std::string(kAcceptAndSkip)),
            -1);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(tafel.SubmitterName, "Sub Mitter");  // without its surname slashes
  program.outputDirectory = "C:";
  StartCollection(program, tafel, store, *input);
  EXPECT_EQ(tafel.IndividualTotal, 2);
  EXPECT_EQ(tafel.SurnameTotal, 1);
}

TEST_F(SubmitterHeaderTest, OneOpeningServesTheSearchAndTheCollection) {
  // The mention test, the search (which reads the file again for the record
  // the header points to) and the collection read through one opening, in
  // a UTF-16 file as in an ASCII one.
  const std::string ascii =
      "0 HEAD\r\n1 SUBM @U1@\r\n0 @I1@ INDI\r\n1 NAME A /Lee/\r\n0 @U1@ SUBM\r\n"
      "1 NAME Sub /Mitter/\r\n0 @I2@ INDI\r\n1 NAME B /Lee/\r\n0 TRLR\r\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : ascii) utf16 += std::string{c, '\0'};
  for (const std::string& gedcom : {ascii, utf16}) {
    const long before = DiskOpenCount();
    ASSERT_EQ(Header(gedcom, "\r\r\r\r" + std::string(kAcceptAndSkip)), -1);
    EXPECT_EQ(DiskOpenCount() - before, 1) << gedcom.size();
    EXPECT_EQ(tafel.SubmitterName, "Sub Mitter");  // without its surname slashes
    program.outputDirectory = "C:";
    StartCollection(program, tafel, store, *input);
    EXPECT_EQ(tafel.IndividualTotal, 2) << gedcom.size();
    CloseNameStore(store);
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
    EXPECT_EQ(tafel.encoding, TafelEncoding::kUtf8);
    EXPECT_EQ(tafel.SubmitterName, c.wantName) << c.keys;
    EXPECT_TRUE(SomeFrameHas("\n" + c.wantName + "\n")) << c.keys;
  }
}

TEST_F(SubmitterHeaderTest, AnEndLineReadByTheSearchStillEndsTheCollection) {
  // The field sequence reads "0 TRLR" looking for the address line.
  ASSERT_EQ(Header("0 HEAD\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME A B\r\n0 TRLR\r\n",
                   "\r\r\r\r" + std::string(kAcceptAndSkip)),
            -1);
  ASSERT_TRUE(accepted);
  program.outputDirectory = "C:";
  StartCollection(program, tafel, store, *input);
  EXPECT_EQ(tafel.IndividualTotal, 0);
  EXPECT_FALSE(input->IsOpen());
}

TEST_F(SubmitterHeaderTest, MissingFileFailsWith53) {
  program.selectedGedcomFile = "C:NONE.GED";
  try {
    SubmitterHeader(program, tafel);
    FAIL() << "opened a missing file";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, 53);
  }
}

}  // namespace
}  // namespace kestro
