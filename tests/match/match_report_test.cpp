// The match report over Tafels held in memory: which pairs are listed and
// with what score, and the report's form (order, totals, best matches,
// deviations).
#include "match/match_report.h"

#include <gtest/gtest.h>

#include <regex>

namespace kestro {
namespace {

// One file of theirs for the helper below: the name appears in the report's headings and deviation
// sections, and the bytes are read whole with ReadTafelBytes.
struct TheirFile {
  std::string name;
  std::string bytes;
};

// The whole report of `yours` against the files, lines joined by "\n".
std::string Report(std::string_view yours, const std::vector<TheirFile>& theirs) {
  std::string text;
  // The sink adds "\n" after every line, the last one too, so each expected text ends in a newline
  // and the line walk below can rely on it.
  MatchReport report([&text](std::string_view line) {
    text += line;
    text += '\n';
  });
  {
    // Each file gets its own Deviations and reader, scoped to this block, so the deviations
    // reported under MINE.TT hold only what this reader found.
    Deviations deviations;
    TafelReader reader(report.YourVisitor(), deviations);
    ReadTafelBytes(yours, reader);
    report.EndYours("MINE.TT", deviations);
  }
  // Each file of theirs sits between BeginTheirs and EndTheirs, and the reader's Tafel and
  // surname-line totals go into the report's closing "Read ... in N files" line.
  for (const TheirFile& file : theirs) {
    report.BeginTheirs(file.name);
    Deviations deviations;
    TafelReader reader(report.TheirVisitor(), deviations);
    ReadTafelBytes(file.bytes, reader);
    report.EndTheirs(deviations, reader.tafels(), reader.surnameLines());
  }
  // Finish writes the totals line and then, when there are any, the best matches and each file's
  // deviations.
  report.Finish();
  return text;
}

// Overlapping or touching ranges of one surname score 5. Ranges only within 20 years score 4, as
// 1850 to 1870; at 1871 the pair is not listed. Sharing only a Soundex code needs a shared place
// and then scores 3.
TEST(MatchReportTest, PairsListedAndScored) {
  // Your line, their line, and the score listed (0: not listed).
  const struct {
    std::string_view what, yours, theirs;
    int score;
  } cases[] = {
      {"overlapping", "S530 1800 1850 Smith", "S530 1840 1900 Smith", 5},
      {"touching", "S530 1800 1850 Smith", "S530 1850 1900 SMITH", 5},
      {"20 years apart", "S530 1800 1850 Smith", "S530 1870 1900 Smith", 4},
      {"21 years apart", "S530 1800 1850 Smith", "S530 1871 1900 Smith", 0},
      {"???? on your side", "S530 ???? 1850 Smith", "S530 1860 1900 Smith", 4},
      {"???? on their side", "S530 1800 1850 Smith", "S530 1700 ???? Smith", 5},
      {"a bad year is not matched", "S530 1800 1850 Smith", "S530 18-0 1900 Smith", 0},
      {"a bad code still is", "S530 1800 1850 Smith", "s53  1800 1850 Smith", 5},
      {"interest marks, all four", "S530 1800*1850.Smith", "S530 1800:1850*Smith", 9},
      {"Soundex only, no place shared", "S530 1800 1850 Smith\\York, PA",
       "S530 1800 1850 Smyth\\Salem, OR", 0},
      {"Soundex only, a place shared", "S363 1800 1850 Stuart\\Perth, Scotland",
       "S363 1800 1850 Stewart/Dundee, Perth", 3},
      {"a place shared only after abbreviation", "S530 1800 1850 Smith\\Houston, Harris, Texas",
       "S530 1800 1850 Smyth\\Austin,TX", 3},
      {"the same surname and a place", "S530 1800 1850 Smith\\Perth", "S530 1800 1850 Smith/Perth",
       7},
      {"a NARA code meets ours", "A226 1800 1850 Ashcraft", "A261 1800 1850 ASHCRAFT", 5},
      {"a wrong code meets ours", "J225 1800 1850 Jackson", "X999 1800 1850 Jackson", 5},
      {"a particle", "D155 1800 1850 de MONTFORT", "M516 1800 1850 Montfort", 5},
      {"a particle, with d'", "A452 1800 1850 Alencon", "D452 1800 1850 d'Alencon", 5},
      {"two letterless surnames", "Z000 1800 1850 123\\Perth", "Z000 1800 1850 123\\Perth", 0},
      {"Zhou still matches", "Z000 1800 1850 Zhou", "Z000 1800 1850 \xE5\x91\xA8", 5},
      {"a letter outside ASCII", "M460 1800 1850 M\x81ller", "M460 1800 1850 Muller", 5},
  };
  // Matches a score line such as " 5  S530 ...". Their partner line begins with four blanks, so
  // its second character is no digit and it is never taken.
  const std::regex scoreLine("^([ 0-9][0-9])  ");
  for (const auto& c : cases) {
    const std::string report =
        Report(std::string(c.yours) + "\n", {{"THEIRS.TT", std::string(c.theirs) + "\n"}});
    std::smatch found;
    int score = 0;
    std::string_view rest = report;
    // Every line ends in '\n', so the last remove_prefix leaves rest empty and the loop ends.
    for (std::size_t end; !rest.empty(); rest.remove_prefix(end + 1)) {
      end = rest.find('\n');
      std::string line(rest.substr(0, end));
      if (std::regex_search(line, found, scoreLine)) {
        // Only the first score line counts; with none found the score stays 0, which is what an
        // unlisted pair expects.
        score = std::stoi(found[1]);
        break;
      }
    }
    EXPECT_EQ(score, c.score) << c.what << "\n" << report;
  }
}

// Only the Tafel "N Me" counts, as the count of 3 below shows; "N Old Me" adds nothing. FIRST.TT's
// Tafel 2, 1600 to 1700, is more than 20 years from 1800 and is not listed. Totals: 3 Tafels in
// FIRST.TT and 1 in SECOND.TT give 4; their 4, 1 and 1 surname lines plus SECOND.TT's 1 give 7.
TEST(MatchReportTest, TheWholeReport) {
  // Your last Tafel is yours; their Tafels in the order read, each with its
  // header lines and its matches by score, code, their surname and yours.
  const std::string yours =
      "N Old Me\nS530 1800 1850 Smith\nW\n"
      "N Me\nA Main St\nZ 2 ME\n"
      "S530 1800 1850 Smith\\Perth\n"
      "B620 1800*1850.van der Berg\n"
      "S530 1800 1850 Smyth\n"
      "W 01 Jan 2026\n \n";
  const std::string first =
      "N You\nA Elm St\nA Salem,OR,97301\nT 555\nS CIS\nB BBS\nC 8N1\nD 3.5\nF PAF\nR hi\n"
      "Z 4 YOU\n"
      "S530 1810 1860 Smyth\n"
      "B620 1820 1840 Berg\n"
      "S530 1700 1790 Smith/Perth\n"
      "S530 1860 1900 Smith\n"
      "W 02 Feb 2026\n \n"
      "N Nobody\nZ 9\nS530 1600 1700 Smith\n"
      "N Third\nS530 1600 1850 Smyth\nW\n";
  // "X" is a line of no known kind; the surname line then begins a Tafel that never gets a W line.
  const std::string second = "X\nS530 1800 1850 Smith\n";
  // NONE.TT is empty: it adds no Tafel and no heading, yet it is counted among the 3 files.
  EXPECT_EQ(Report(yours, {{"FIRST.TT", first}, {"SECOND.TT", second}, {"NONE.TT", ""}}),
            "MINE.TT, 3 surname lines\n"
            "\n"
            "FIRST.TT, Tafel 1\n"
            "N You\nA Elm St\nA Salem,OR,97301\nT 555\nS CIS\nB BBS\nC 8N1\nD 3.5\nF PAF\nR hi\n"
            " 7  B620 1800*1850.van der Berg\n"
            "    B620 1820 1840 Berg\n"
            " 6  S530 1800 1850 Smith\\Perth\n"
            "    S530 1700 1790 Smith/Perth\n"
            " 5  S530 1800 1850 Smyth\n"
            "    S530 1810 1860 Smyth\n"
            " 4  S530 1800 1850 Smith\\Perth\n"
            "    S530 1860 1900 Smith\n"
            "\n"
            "FIRST.TT, Tafel 3\n"
            "N Third\n"
            " 5  S530 1800 1850 Smyth\n"
            "    S530 1600 1850 Smyth\n"
            "\n"
            "SECOND.TT, Tafel 1\n"
            " 5  S530 1800 1850 Smith\\Perth\n"
            "    S530 1800 1850 Smith\n"
            "\n"
            "Read 4 Tafels with 7 surname lines in 3 files: 6 matches in 3 Tafels\n"
            "\n"
            "Best matches:\n"
            "FIRST.TT, Tafel 1\n"
            " 7  B620 1800*1850.van der Berg\n"
            "    B620 1820 1840 Berg\n"
            "FIRST.TT, Tafel 1\n"
            " 6  S530 1800 1850 Smith\\Perth\n"
            "    S530 1700 1790 Smith/Perth\n"
            "FIRST.TT, Tafel 1\n"
            " 5  S530 1800 1850 Smyth\n"
            "    S530 1810 1860 Smyth\n"
            "FIRST.TT, Tafel 3\n"
            " 5  S530 1800 1850 Smyth\n"
            "    S530 1600 1850 Smyth\n"
            "SECOND.TT, Tafel 1\n"
            " 5  S530 1800 1850 Smith\\Perth\n"
            "    S530 1800 1850 Smith\n"
            "FIRST.TT, Tafel 1\n"
            " 4  S530 1800 1850 Smith\\Perth\n"
            "    S530 1860 1900 Smith\n"
            "\n"
            "Deviations in MINE.TT: 1\n"
            "  lines 4-10: Z count 2, 3 surname lines\n"
            "\n"
            "Deviations in FIRST.TT: 2\n"
            "  lines 18-20: Z count 9, 1 surname line\n"
            "  lines 18-20: no W line\n"
            "\n"
            "Deviations in SECOND.TT: 2\n"
            "  line 1: no known kind\n"
            "  line 2: no W line\n");
}

// Each count of one takes the singular: line, Tafel, file, match.
TEST(MatchReportTest, SingularsAndAnEmptyRun) {
  EXPECT_EQ(Report("S530 1800 1850 Smith\nW\n", {{"A.TT", "S530 1800 1850 Smith\nW\n"}}),
            "MINE.TT, 1 surname line\n\nA.TT, Tafel 1\n 5  S530 1800 1850 Smith\n"
            "    S530 1800 1850 Smith\n\n"
            "Read 1 Tafel with 1 surname line in 1 file: 1 match in 1 Tafel\n\n"
            "Best matches:\nA.TT, Tafel 1\n 5  S530 1800 1850 Smith\n    S530 1800 1850 Smith\n");
  // With nothing read there is no best-matches section and no deviations section, not even a "no W
  // line" for an empty file of yours.
  EXPECT_EQ(Report("", {}),
            "MINE.TT, 0 surname lines\n\n"
            "Read 0 Tafels with 0 surname lines in 0 files: 0 matches in 0 Tafels\n");
}

// The best list holds 20. The 8 matches scoring 6, Tafels 3 to 24, come first; then the first 12
// of those scoring 5, in the order read. Ties are never reordered.
TEST(MatchReportTest, TwentyBestTiesInTheOrderListed) {
  // 25 Tafels of one match each: every third scores 6, the others 5.
  std::string theirs;
  for (int tafel = 1; tafel <= 25; ++tafel) {
    theirs += std::string("N\nS530 1800") + (tafel % 3 == 0 ? "*" : " ") + "1850 Smith\nW\n";
  }
  const std::string report = Report("S530 1800 1850 Smith\nW\n", {{"T.TT", theirs}});
  const std::string best = report.substr(report.find("Best matches:\n"));
  std::vector<int> listed;
  for (std::size_t at = best.find("Tafel "); at != std::string::npos;
       at = best.find("Tafel ", at + 1)) {
    // Skipping the six characters of "Tafel " leaves the number, which stoi reads up to the
    // newline.
    listed.push_back(std::stoi(best.substr(at + 6)));
  }
  EXPECT_EQ(listed, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 1, 2, 4, 5, 7, 8, 10, 11, 13,
                                      14, 16, 17}));
}

TEST(MatchReportTest, ControlCharactersShowAsGlyphs) {
  // Tab, escape, DEL and a two-byte UTF-8 control each become a printable glyph; the ordinary
  // UTF-8 letter at the end passes through unchanged.
  EXPECT_EQ(ReportText("a\tb\x1B[2Jc\x7F" "d\xC2\x9B" "e\xC3\xA4"),
            "a\xE2\x97\x8B" "b\xE2\x86\x90[2Jc\xE2\x8C\x82" "d\xEF\xBF\xBD" "e\xC3\xA4");
  // An escape in a file name or a surname line must not reach the report text either.
  const std::string report = Report("S530 1800 1850 Smith\x1B\n", {{"\x1B.TT", "S530 1800 1850 Smith\x1B\n"}});
  EXPECT_EQ(report.find('\x1B'), std::string::npos) << report;
}

// A file that cannot be read adds nothing to the "0 files" total, but it still gets its own
// deviation section.
TEST(MatchReportTest, UnreadableFilesAreDeviations) {
  std::string text;
  MatchReport report([&text](std::string_view line) { text += std::string(line) + "\n"; });
  Deviations none;
  report.EndYours("MINE.TT", none);
  report.Unreadable("LOCKED.TT");
  report.Finish();
  EXPECT_EQ(text,
            "MINE.TT, 0 surname lines\n\n"
            "Read 0 Tafels with 0 surname lines in 0 files: 0 matches in 0 Tafels\n\n"
            "Deviations in LOCKED.TT: 1\n  cannot be read\n");
}

}  // namespace
}  // namespace kestro
