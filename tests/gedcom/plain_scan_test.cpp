// The search for plain lines, as the reader's NextPlainLines uses it, on
// every vector width.
#include "gedcom/plain_scan.h"

#include <random>
#include <span>
#include <string>
#include <vector>

#include "gedcom/gedcom_reader.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class PlainScanTest : public KestroTest {
 protected:
  // Every line of `bytes` read through the reader until it reports the end.
  std::vector<std::string> LinesOf(std::string_view bytes) {
    WriteFile("LINES.GED", bytes);
    InputFile file(disk, "LINES.GED");
    GedcomReader reader(file);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.NextLine());
    return lines;
  }
};

// Plain lines and the lines between them, written out with CR LF, give what
// the lines alone give; plain lines are plain, and the stop lines among them
// are exactly those that begin with a stop. On every vector width.
TEST_F(PlainScanTest, PlainLinesAndLinesWriteWhatLinesAlone) {
  std::mt19937 random(11);
  const char* starts[] = {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NAM", "1 NAMEX", "0 TRLR",
                          "0 T", "2 PLAC A, B, C", "2 PLA", "0 EO", "0 EOF", "0", "1 BIRT", "",
                          "2 DATE 1850"};
  const char* endings[] = {"\r", "\n", "\n\r", "\r\n\n"};
  std::string bytes;
  while (bytes.size() < 3'500'000) {
    bytes += starts[random() % std::size(starts)];
    const std::size_t length = random() % 50 == 0 ? 240 + random() % 30 : random() % 30;
    for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('a' + random() % 26);
    bytes += random() % 100 == 0 ? endings[random() % 4] : "\r\n";
  }
  bytes += "0 TRLR\r\n";
  std::string expected;
  for (const std::string& line : LinesOf(bytes)) expected += line + "\r\n";

  // Stops of three bytes or more and one stop of two are found by a quicker
  // search than more stops of two.
  const std::vector<std::vector<std::string_view>> stopSets = {
      {"1 NAME", "0 TRLR", "0 "}, {"2 PLAC", "0 EOF", "0 TRLR"}, {"0 ", "2 ", "1 NAME"}};
  for (const int width : {512, 256, 128}) {
    const PlainScanWidthLimit limit(width);
    for (const std::vector<std::string_view>& stops : stopSets) {
      SCOPED_TRACE(std::string(stops[0]) + " on " + std::to_string(width) + " bits");
      InputFile file(disk, "LINES.GED");
      GedcomReader reader(file);
      std::string written;
      std::size_t plainBytes = 0;
      std::vector<std::uint32_t> stopLines;
      for (;;) {
        const std::span<char> plain = reader.NextPlainLines(stops, stopLines);
        const std::string_view lines(plain.data(), plain.size());
        plainBytes += lines.size();
        std::size_t stopsSeen = 0;
        for (std::size_t at = 0; at < lines.size();) {
          const std::size_t end = lines.find("\r\n", at);
          ASSERT_NE(end, std::string_view::npos);
          const std::string_view line = lines.substr(at, end - at);
          EXPECT_LE(line.size(), GedcomReader::kMaxLine);
          EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos);
          bool stop = false;
          for (std::string_view text : stops) stop = stop || line.starts_with(text);
          if (stop) {
            ASSERT_LT(stopsSeen, stopLines.size()) << line;
            EXPECT_EQ(stopLines[stopsSeen++], at) << line;
          }
          at = end + 2;
        }
        EXPECT_EQ(stopsSeen, stopLines.size());
        written += lines;
        if (reader.AtEnd()) break;
        if (lines.empty()) {
          written += reader.NextLine();
          written += "\r\n";
        }
      }
      EXPECT_TRUE(written == expected);
      EXPECT_GT(plainBytes, bytes.size() / 2);
    }
  }
}

}  // namespace
}  // namespace kestro
