// The Tiny Tafel writer: the file, the screen and printer copies, the missing
// years and the long-line count.
#include "tafel/output_writer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/printer.h"
#include "tafel_fixture.h"

namespace kestro {
namespace {

// Fixture whose Header fills the submitter fields and whose Write runs the writer inside a
// dialogue.
class TinyTafelWriterTest : public TafelTest {
 protected:
  // These fields become the N, A, T, S and R lines. The second A line joins city, state and zip
  // with commas.
  void Header() {
    tafel.SubmitterName = "John Smith";
    tafel.SubmitterStreet = "12 Elm St";
    tafel.SubmitterCity = "Salem";
    tafel.SubmitterState = "OR";
    tafel.SubmitterZip = "97301";
    tafel.SubmitterPhone = "503-555-0100";
    tafel.CommService = "CompuServe";
    tafel.SubmitterComment = "Smith research";
  }

  // The count starts at -1, so a dialogue that never reaches the writer's return shows up as -1.
  std::int64_t Write(const TinyTafelOptions& options) {
    std::int64_t longLines = -1;
    EXPECT_EQ(RunDialogue([&] { longLines = WriteTinyTafel(program, tafel, store, options); }), -1);
    return longLines;
  }
};

// Exactly kPlaceSize (55) characters: 13 + 15 + 9 + 14 + 4.
constexpr std::string_view kFullPlace = "Mount Vernon,Fairfax County,Virginia,United States, NAm";

TEST_F(TinyTafelWriterTest, WritesTheGoldenTinyTafel) {
  // A store with marks, missing places and years, a leading-blank place, a
  // surname with a blank, one with an apostrophe and one line over 80.
  Header();
  ASSERT_EQ(kFullPlace.size(), kPlaceSize);
  // The leading blank in the surname stays, so its line has two blanks after the years. The line
  // order J, L, O, S, V, W, Z follows the four-character codes.
  Store({.surname = " LEADING", .ancestorYear = "0700", .descendantYear = "1750", .count = 1});
  Store({.surname = "JONES", .ancestorYear = "1820", .descendantYear = "1900",
         .ancestorInterest = '*', .descendantInterest = '.', .ancestorPlace = "York, PA",
         .descendantPlace = "Salem, OR", .count = 12});
  Store({.surname = "O'NEIL", .ancestorYear = "1750", .descendantYear = "1801",
         .ancestorPlace = " Cork", .count = 3});
  // "ABT " is not a year, so the writer asks for SMITH's ancestor year. ZED's blank descendant
  // year is asked for too.
  Store({.surname = "SMITH", .ancestorYear = "ABT ", .descendantYear = "1890"});
  Store({.surname = "VAN DYKE", .ancestorYear = "1700", .descendantYear = "1750",
         .ancestorInterest = ':', .descendantInterest = ':', .count = 4});
  Store({.surname = "WASHINGTON", .ancestorYear = "1732", .descendantYear = "1799",
         .ancestorPlace = std::string(kFullPlace),
         .descendantPlace = "Mount Vernon,Fairfax,Virginia", .count = 1});
  Store({.surname = "ZED", .ancestorYear = "1900", .descendantYear = "    ", .count = 1});

  // A year of 0100 or more is written as stored (LEADING's 0700). SMITH's
  // ancestor year: 185, 0099 and +850 refused, 1850 taken. ZED's descendant
  // year: 1850 is before 1900 and refused, the same year taken.
  Type("185\r0099\r+850\r1850\r1850\r1900\r");
  // The printer hands each job to a shell that writes it to printed.txt in the test drive.
  const auto job = std::filesystem::path(driveC) / "printed.txt";
  Printer printer({"sh", "-c", "cat > '" + job.string() + "'"});
  program.printer = &printer;

  // Only WASHINGTON's line is long: 25 characters up to the surname, a backslash and the
  // 55-character place already make 81. JONES's line is 42.
  EXPECT_EQ(Write({.includeCount = true, .includeAncestorPlace = true,
                   .includeDescendantPlace = true, .print = true}),
            1);

  // An interest mark or a blank follows each year. A backslash comes before the ancestor place and
  // a slash before the descendant place, and each place appears only when it is stored. The count
  // comes last after a blank.
  const std::string surnameLines =
      "J520 1820*1900.JONES\\York, PA/Salem, OR 12\r\n"
      "L352 0700 1750  LEADING 1\r\n"
      "O540 1750 1801 O'NEIL\\ Cork 3\r\n"
      "S530 1850 1890 SMITH 2\r\n"
      "V532 1700:1750:VAN DYKE 4\r\n"
      "W252 1732 1799 WASHINGTON\\" + std::string(kFullPlace) +
      "/Mount Vernon,Fairfax,Virginia 1\r\n"
      "Z300 1900 1900 ZED 1\r\n";
  // Z 7 counts the seven surname lines and names the database, SMITH.
  EXPECT_EQ(ReadFile("SMITH.TT"),
            "N John Smith\r\n"
            "A 12 Elm St\r\n"
            "A Salem,OR,97301\r\n"
            "T 503-555-0100\r\n"
            "S CompuServe\r\n"
            "R Smith research\r\n"
            "Z 7 SMITH\r\n" +
                surnameLines +
                "W 05 Jul 1990\r\n"
                " \r\n");
  // One beep each for 185, 0099 and +850 at SMITH, and one for ZED's 1850, which is earlier than
  // its 1900.
  EXPECT_EQ(device.beeps, 4);
  EXPECT_TRUE(ScreenHasRow("Descendant birth year must be later or the same as ancestor year."));
  EXPECT_TRUE(ScreenHasRow("You must enter a descendant birth year for Z300  1900  ZED"));

  // The printer got every line but the closing blank one, and the store
  // kept its own years.
  std::ifstream in(job);
  std::ostringstream printed;
  printed << in.rdbuf();
  std::string expected = "N John Smith\nA 12 Elm St\nA Salem,OR,97301\nT 503-555-0100\n"
                         "S CompuServe\nR Smith research\nZ 7 SMITH\n";
  for (char c : surnameLines) {
    if (c != '\r') expected += c;
  }
  expected += "W 05 Jul 1990\n";
  EXPECT_EQ(printed.str(), expected);
  // The writer closes the store, so it must be prepared and opened again before it can be read
  // back. The typed 1850 went only to the file.
  EXPECT_EQ(store.file, nullptr);  // every file closed
  PrepareNameStore(store);
  OpenNameStore(store);
  EXPECT_EQ(FieldText(Stored("SMITH")->ancestorYear), "ABT ");
}

// A year below 0100 counts as missing. The prompt shows code and surname, and the finished line is
// shown after the answer.
TEST_F(TinyTafelWriterTest, AskingForTheAncestorYearShowsCodeAndSurname) {
  Store({.surname = "SMITH", .ancestorYear = "0099", .descendantYear = "1890"});
  Type("0794\r");
  Write({});
  EXPECT_TRUE(ScreenHasRow("You must enter an ancestor birth year for S530  SMITH"));
  EXPECT_TRUE(ScreenHasRow("Enter year (YYYY)"));
  EXPECT_TRUE(ScreenHasRow("S530 0794 1890 SMITH"));
}

// The bytes C3 96 are UTF-8 for Ö, and the prompt must show that letter rather than the two bytes.
TEST_F(TinyTafelWriterTest, TheYearQuestionShowsAUtf8SurnameDecoded) {
  tafel.encoding = TafelEncoding::kUtf8;
  Store({.surname = "\xC3\x96" "berg", .ancestorYear = "1850", .descendantYear = "0099"});
  Type("1900\r");
  Write({});
  EXPECT_TRUE(ScreenHasRow("You must enter a descendant birth year for O162  1850  \u00D6berg"))
      << ScreenNow();
}

// With places and count off, each line is code, the years and the surname. 1800 and 1900 are the
// fixture's default years.
TEST_F(TinyTafelWriterTest, WithoutPlacesOrCountTheLinesAreShort) {
  Store({.surname = "JONES", .ancestorPlace = "York, PA", .descendantPlace = "Salem, OR"});
  Write({.includeCount = false, .includeAncestorPlace = false,
         .includeDescendantPlace = false});
  EXPECT_NE(ReadFile("SMITH.TT").find("\r\nJ520 1800 1900 JONES\r\nW "), std::string::npos);
}

// Without the replace flag, a second write appends a whole second Tiny Tafel. The store is
// reopened each time because the writer closes it.
TEST_F(TinyTafelWriterTest, AnEmptyStoreWrittenTwiceAppendsTwoTinyTafelsOrReplaces) {
  // Empty values still give their N, A and T lines; empty optional ones none.
  const std::string once = "N \r\nA \r\nA ,,\r\nT \r\nZ 0 SMITH\r\nW 05 Jul 1990\r\n \r\n";
  Write({});
  EXPECT_EQ(ReadFile("SMITH.TT"), once);
  PrepareNameStore(store);
  OpenNameStore(store);
  Write({});
  EXPECT_EQ(ReadFile("SMITH.TT"), once + once);
  // R at the announcement: the file afresh.
  tafel.tinyTafelReplacesFile = true;
  PrepareNameStore(store);
  OpenNameStore(store);
  Write({});
  EXPECT_EQ(ReadFile("SMITH.TT"), once);
}

// Called outside RunDialogue so the RunTimeError reaches the test. A spooler that cannot be
// started gives kErrorDeviceIo.
TEST_F(TinyTafelWriterTest, PrintingWithoutASpoolerIsError57) {
  Printer printer({"kestro-no-such-spooler"});
  program.printer = &printer;
  int code = 0;
  try {
    WriteTinyTafel(program, tafel, store, {.print = true});
  } catch (const RunTimeError& error) {
    code = error.code;
  }
  EXPECT_EQ(code, kErrorDeviceIo);
}

// "C:\GEN\SMITH.GED" gives "\GEN\SMITH": the first two characters are dropped and the text stops
// at the first dot. With under two characters before the dot, the bare file name up to its dot is
// used, so ".GED" gives "".
TEST(DatabaseNameTest, TakesTheFullNameFromItsThirdCharacterToTheFirstDot) {
  struct Case {
    const char* full;
    const char* file;
    const char* name;
  } cases[] = {
      {"C:SMITH.GED", "SMITH.GED", "SMITH"},
      {"C:\\GEN\\SMITH.GED", "SMITH.GED", "\\GEN\\SMITH"},
      // Fewer than two characters before the dot: the bare file name.
      {"X.GED", "X.GED", "X"},
      {".GED", ".GED", ""},
  };
  for (const Case& c : cases) {
    // Each case builds its own console, disk and program so that no selection carries over.
    TestConsoleDevice device;
    Console console(device);
    DosDisk disk(std::filesystem::temp_directory_path());
    Program program(console, disk);
    program.selectedGedcomFile = c.full;
    program.selectedFileName = c.file;
    EXPECT_EQ(DatabaseName(program), c.name) << c.full;
  }
}

TEST(DateLineTest, TheDayKeepsItsLeadingZero) {
  // The input is month, day, year: 07-05-1990 is 5 July, written with the day first and its
  // leading zero.
  EXPECT_EQ(DateLine("07-05-1990"), "W 05 Jul 1990");
  EXPECT_EQ(DateLine("12-31-2026"), "W 31 Dec 2026");
}

}  // namespace
}  // namespace kestro
