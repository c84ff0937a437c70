#include "gedcom/gedcom_reader.h"

#include <random>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class GedcomReaderTest : public KestroTest {
 protected:
  // Every line of `bytes` read through the reader until it reports the end.
  std::vector<std::string> LinesOf(std::string_view bytes) {
    WriteFile("LINES.GED", bytes);
    InputFile file(disk, "LINES.GED");
    GedcomReader reader(file);
    std::vector<std::string> lines;
    endings_.clear();
    while (!reader.AtEnd()) {
      lines.emplace_back(reader.NextLine());
      endings_.emplace_back(reader.LastEnding());
    }
    return lines;
  }

  std::vector<std::string> endings_;  // of the lines LinesOf read
};

TEST_F(GedcomReaderTest, EndsLinesAtEveryKindOfEnding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"CR", "0 HEAD\r1 SOUR PAF\r", {"0 HEAD", "1 SOUR PAF"}},
      {"mixed", "0 HEAD\n1 SOUR\r\n1 NOTE\r0 TRLR\n\r", {"0 HEAD", "1 SOUR", "1 NOTE", "0 TRLR"}},
      {"CR LF", "0 HEAD\r\n1 SOUR PAF\r\n", {"0 HEAD", "1 SOUR PAF"}},
      {"CR LF LF", "0 HEAD\r\n\n1 SOUR PAF\r\n\n", {"0 HEAD", "1 SOUR PAF"}},
      {"LF", "0 HEAD\n1 SOUR PAF\n", {"0 HEAD", "1 SOUR PAF"}},
      {"LF CR", "0 HEAD\n\r1 SOUR PAF\n\r", {"0 HEAD", "1 SOUR PAF"}},
      {"LF LF is an empty line", "0 HEAD\n\n1 SOUR\n", {"0 HEAD", "", "1 SOUR"}},
      {"CR CR is an empty line", "0 HEAD\r\r1 SOUR\r", {"0 HEAD", "", "1 SOUR"}},
      {"last line without an ending", "0 HEAD\r\n0 TRLR", {"0 HEAD", "0 TRLR"}},
      {"empty file", "", {}},
      {"only an ending", "\r\n", {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.name;
    // Each line's own ending: the lines and their endings are the file.
    std::string again;
    for (std::size_t i = 0; i < c.lines.size(); ++i) again += c.lines[i] + endings_[i];
    EXPECT_EQ(again, c.bytes) << c.name;
  }
}

TEST_F(GedcomReaderTest, LongLinesComeWhole) {
  const std::string run(600, 'x');
  EXPECT_EQ(LinesOf(run + "\r\n1 NAME\r\n"), (std::vector<std::string>{run, "1 NAME"}));
  // Longer than the reader's buffer, and without an ending.
  const std::string huge(3'000'000, 'z');
  EXPECT_EQ(LinesOf("0 HEAD\n" + huge + "\n\r" + huge),
            (std::vector<std::string>{"0 HEAD", huge, huge}));
  EXPECT_EQ(endings_, (std::vector<std::string>{"\n", "\n\r", ""}));
}

// A reader that looks only at the start of lines passes over or streams the
// rest of a long one, or takes it whole when it wants it.
TEST_F(GedcomReaderTest, LineHeadsAndTheirRests) {
  const std::string rest(3'000'000, 'r');
  WriteFile("HEADS.GED", "1 NOTE " + rest + "\r\n2 CONT " + rest + "\n1 NAME " + rest +
                             "\r\r\n0 TRLR");
  InputFile file(disk, "HEADS.GED");
  GedcomReader reader(file);
  EXPECT_EQ(reader.NextLineHead(6), "1 NOTE");
  EXPECT_TRUE(reader.LineIsCut());
  // Passed over.
  EXPECT_EQ(reader.NextLineHead(6), "2 CONT");
  std::string streamed;
  reader.StreamRestOfLine([&](std::string_view piece) { streamed += piece; });
  EXPECT_EQ(streamed, " " + rest);
  EXPECT_EQ(reader.LastEnding(), "\n");
  EXPECT_EQ(reader.NextLineHead(6), "1 NAME");
  EXPECT_EQ(reader.WholeLine(), "1 NAME " + rest);
  EXPECT_EQ(reader.LastEnding(), "\r");
  EXPECT_EQ(reader.NextLineHead(6), "");
  EXPECT_EQ(reader.LastEnding(), "\r\n");
  EXPECT_EQ(reader.NextLineHead(6), "0 TRLR");
  EXPECT_FALSE(reader.LineIsCut());
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(GedcomReaderTest, ReadingPastTheEndFailsWith62) {
  WriteFile("SHORT.GED", "0 HEAD\r\n");
  InputFile file(disk, "SHORT.GED");
  GedcomReader reader(file);
  EXPECT_EQ(reader.NextLine(), "0 HEAD");
  EXPECT_TRUE(reader.AtEnd());
  try {
    reader.NextLine();
    FAIL() << "read past the end";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, 62);
  }
}

// Lines crossing the buffer's edges come out as a byte-by-byte reading of the
// same file gives them.
TEST_F(GedcomReaderTest, LargeFileMatchesAByteByByteReading) {
  std::mt19937 random(7);
  std::string bytes;
  const char* endings[] = {"\r", "\r\n", "\n", "\n\r", "\r\n\n"};
  while (bytes.size() < 3'500'000) {
    const std::size_t length = random() % 40 == 0 ? random() % 700 : random() % 60;
    for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('A' + random() % 26);
    bytes += endings[random() % 5];
  }
  std::vector<std::string> expected;
  std::string line;
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      expected.push_back(line);
      line.clear();
      ++i;
      if (c == '\n' && i < bytes.size() && bytes[i] == '\r') ++i;
      if (bytes[i - 1] == '\r') {
        while (i < bytes.size() && bytes[i] == '\n') ++i;
      }
    } else {
      line += c;
      ++i;
    }
  }
  if (!line.empty()) expected.push_back(line);
  const std::vector<std::string> lines = LinesOf(bytes);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << i;
  std::string again;
  for (std::size_t i = 0; i < lines.size(); ++i) again += lines[i] + endings_[i];
  EXPECT_TRUE(again == bytes);
}

// A line that ends on the last byte of the reader's 1 MiB buffer leaves the
// rest of its ending to the next block.
TEST_F(GedcomReaderTest, EndingsSplitAtTheBufferEdge) {
  std::string filler;
  for (int i = 0; i < 10483; ++i) filler += std::string(98, 'x') + "\r\n";
  filler += std::string(18, 'x') + "\r\n";
  ASSERT_EQ(filler.size(), 1048320u);
  const std::string full(255, 'y');
  struct Case {
    std::string ending;
    std::vector<std::string> after;  // the lines after the 255-byte one
  };
  const std::vector<Case> cases = {
      {"\r\n\n", {"next"}},
      {"\n\r\n", {"next"}},
      {"\n\n", {"", "next"}},
      {"\r\r", {"", "next"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = LinesOf(filler + full + c.ending + "next\r\n");
    ASSERT_EQ(lines.size(), 10485 + c.after.size()) << c.ending.size();
    EXPECT_EQ(lines[10484], full);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10485, lines.end()), c.after)
        << c.ending.size();
  }
}

TEST_F(GedcomReaderTest, AtEndLeavesTheLastLineIntact) {
  // The only line fills nearly the buffer's edge region; asking for the end
  // must not overwrite it.
  std::string bytes(1 << 20, '\n');
  bytes.replace(0, 8, "0 HEAD\r\n");
  bytes += "\r0 TRLR";
  WriteFile("EDGE.GED", bytes);
  InputFile file(disk, "EDGE.GED");
  GedcomReader reader(file);
  std::string_view head = reader.NextLine();
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(head, "0 HEAD");
}

TEST(GedcomValueTest, TakesTheTextFromTheEighthCharacter) {
  EXPECT_EQ(GedcomValue("1 NAME John /Smith/"), "John /Smith/");
  EXPECT_EQ(GedcomValue("2 PLAC "), "");
  EXPECT_EQ(GedcomValue("2 PLAC"), "");
  EXPECT_EQ(GedcomValue("1 NAME"), "");
  EXPECT_EQ(GedcomValue(""), "");
}

}  // namespace
}  // namespace kestro
