// The output options, the passes they call and the TMS compatibility report.
#include "tafel/output_options.h"

#include "tafel_fixture.h"

namespace kestro {
namespace {

// Fixture whose Ask helper types the keys for the whole options dialogue and gives back the
// options it chose.
class OutputOptionsTest : public TafelTest {
 protected:
  TinyTafelOptions Ask(std::string_view keys) {
    Type(keys);
    TinyTafelOptions options;
    // The dialogue must return -1 from RunDialogue, as every dialogue here that simply returns
    // does; the tests that run OutputOptionsAndReport, which ends the program, expect 0 instead.
    EXPECT_EQ(RunDialogue([&] { options = AskOutputOptions(program, tafel, store); }), -1);
    return options;
  }
};

// Six Enters answer the six questions: state abbreviation, count, ancestor place, descendant
// place, printing and names of interest only. The defaults are abbreviate, no count, both places,
// no printing and every name.
TEST_F(OutputOptionsTest, EnterAtEveryQuestionTakesTheDefaults) {
  Store({.surname = "JONES", .ancestorPlace = "Town,County,Ohio"});
  Store({.surname = "SMITH"});
  const TinyTafelOptions options = Ask("\r\r\r\r\r\r");
  EXPECT_FALSE(options.includeCount);
  EXPECT_TRUE(options.includeAncestorPlace);
  EXPECT_TRUE(options.includeDescendantPlace);
  EXPECT_FALSE(options.print);
  // State names abbreviated, every surname kept.
  EXPECT_EQ(PlaceFieldText(Stored("JONES")->ancestorPlace), "Town,County,OH");
  EXPECT_TRUE(Stored("SMITH"));
  EXPECT_EQ(tafel.SurnameTotal, 2);
  EXPECT_EQ(device.beeps, 0);
  const std::string screen = ScreenNow();
  // The questions are matched as one block, so they must appear in this order, each with its
  // default letter echoed after the Enter.
  for (const char* shown :
       {"NOTE - TMS does not accept surname count!\n"
        "Do you want TINY TAFEL to include count for surnames (y or N)? N\n\n"
        "Do you want to include ancestor Place-of-birth (Y or n)? Y\n\n"
        "Do you want to include descendant Place-of-birth (Y or n)? Y\n\n"
        "Do you want to PRINT results to your printer (y or N)?\n"
        "If you select (Y)es then your printer must be on-line!! N\n\n"
        "Do you want Tiny Tafel to contain ONLY those names\n"
        "for which an Interest level is indicated (y or N)? N\n"}) {
    EXPECT_NE(screen.find(shown), std::string::npos) << screen;
  }
}

// JONES has an interest mark of '.', and SMITH has none, so the only-interest answer keeps just
// JONES.
TEST_F(OutputOptionsTest, XAnswersTheAnyKeyQuestionsButNotThePlaceQuestions) {
  Store({.surname = "JONES", .ancestorInterest = '.', .ancestorPlace = "Town,County,Ohio"});
  Store({.surname = "SMITH"});
  // X: no abbreviation; y: count; X beeps at the place question, then n;
  // Enter; x: no printing; y: only names of interest.
  const TinyTafelOptions options = Ask("XyXn\rxy");
  EXPECT_TRUE(options.includeCount);
  EXPECT_FALSE(options.includeAncestorPlace);
  EXPECT_TRUE(options.includeDescendantPlace);
  EXPECT_FALSE(options.print);
  // The one beep is the X at the ancestor place question; the X at the abbreviation question and
  // the x at the print question are taken as answers.
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(PlaceFieldText(Stored("JONES")->ancestorPlace), "Town,County,Ohio");
  EXPECT_FALSE(Stored("SMITH"));
  // Dropping SMITH lowers the surname total from 2 to 1.
  EXPECT_EQ(tafel.SurnameTotal, 1);
  // The question was asked again on the same line; the first screen shows
  // the key itself for the abbreviation question.
  EXPECT_NE(device.frames[1].find("Do you want to abbreviate STATE names in Tiny Tafel (Y or n)? X"),
            std::string::npos);
  // After the beep the question text follows the first one directly, with no line break between
  // them.
  EXPECT_NE(device.frames[3].find("\nDo you want to include ancestor Place-of-birth (Y or n)? "
                                  "Do you want"),
            std::string::npos);
}

// The arguments are three long lines and the count included; each gives its own paragraph, with
// the file name taken from tafel.TinyTafelFile.
TEST_F(OutputOptionsTest, TheReportNamesLongLinesAndTheCount) {
  tafel.TinyTafelFile = "C:SMITH.TT";
  ReportTmsCompatibility(program, tafel, 3, true);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), " 3  lines in your Tiny Tafel are more than 80 characters.");
  EXPECT_EQ(Row(3), "You should use an editor to shorten those lines in C:SMITH.TT");
  EXPECT_EQ(Row(4), "to be TMS compatible.");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(6), "C:SMITH.TT includes surname count.");
  EXPECT_EQ(Row(7), "You must remove surname count to be TMS compatible!");
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(Row(9), "You can now print or edit/print C:SMITH.TT");
  EXPECT_EQ(Row(10), "OR send C:SMITH.TT to your genealogist friends.");
}

// The file name here is the fixture's own, since this test sets none. With zero long lines and no
// count, both warnings are left out.
TEST_F(OutputOptionsTest, WithShortLinesAndNoCountTheReportIsTheClosingLines) {
  ReportTmsCompatibility(program, tafel, 0, false);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), "You can now print or edit/print C:SMITH.TT");
  EXPECT_EQ(Row(3), "OR send C:SMITH.TT to your genealogist friends.");
  EXPECT_EQ(Row(4), "");
}

// ADAMS, BROWN and CLARK each write code, years and surname (20 characters), then a backslash, 50
// x's, a slash and 50 more, which is 122 characters. DAVIS has no descendant place, so its line
// stops at 71, and the count is 3.
TEST_F(OutputOptionsTest, ThreeLongLinesAreCountedAndTheProgramEnds) {
  const std::string longPlace(50, 'x');
  for (const char* surname : {"ADAMS", "BROWN", "CLARK", "DAVIS"}) {
    Store({.surname = surname, .ancestorPlace = longPlace,
           .descendantPlace = surname[0] == 'D' ? "" : longPlace});
  }
  Type("\r\r\r\r\r\r");
  EXPECT_EQ(RunDialogue([&] { OutputOptionsAndReport(program, tafel, store); }), 0);
  EXPECT_NE(ScreenNow().find(" 3  lines in your Tiny Tafel are more than 80 characters."),
            std::string::npos);
  EXPECT_EQ(ScreenNow().find("includes surname count"), std::string::npos);
  // Ending the program removes the scratch pair of name store files.
  EXPECT_FALSE(FileExists("TEMP.DBI"));
  EXPECT_FALSE(FileExists("TEMP.DBD"));
}

// Five Enters take the defaults and y asks for names of interest only. JONES has no mark, so no
// surname line is written.
TEST_F(OutputOptionsTest, OnlyNamesOfInterestWithNoMarksLeavesAnEmptyTinyTafel) {
  Store({.surname = "JONES"});
  Type("\r\r\r\r\ry");
  EXPECT_EQ(RunDialogue([&] { OutputOptionsAndReport(program, tafel, store); }), 0);
  // The header lines still appear, with Z 0 for no surnames, then the date line and the closing
  // line of one blank.
  EXPECT_EQ(ReadFile("SMITH.TT"), "N \r\nA \r\nA ,,\r\nT \r\nZ 0 SMITH\r\nW 05 Jul 1990\r\n \r\n");
}

}  // namespace
}  // namespace kestro
