// The directory listing: four names to a row, folders marked, the free
// space below.
#include "common/directory_listing.h"

#include <filesystem>
#include <regex>
#include <string>

#include "support/kestro_test.h"

namespace kestro {
namespace {

class DirectoryListingTest : public KestroTest {
 protected:
  // The listing of C:\GED\*.GED alone, starting on row 1.
  void ListGed() {
    console.Clear();
    RunDialogue([&] { DirectoryListing(program, "C:\\GED\\*.GED"); });
  }
};

TEST_F(DirectoryListingTest, ListingFourToARowWithFolders) {
  for (const char* name : {"ANNA.GED", "BERT.GED", "CARL.GED"}) WriteFile(std::string("GED/") + name, "");
  ListGed();
  EXPECT_EQ(Row(2), "ANNA    .GED      BERT    .GED      CARL    .GED");
  EXPECT_EQ(CellAt(2, 19).glyph, U'B');
  EXPECT_EQ(CellAt(2, 37).glyph, U'C');
  EXPECT_TRUE(std::regex_match(Row(3), std::regex(" \\d+ Bytes free")));

  WriteFile("GED/DORA.GED", "");
  WriteFile("GED/EMIL.GED", "");
  std::filesystem::create_directories(driveC / "GED" / "OLD.GED");
  std::filesystem::create_directories(driveC / "GED" / "NOEXT");
  ListGed();
  EXPECT_EQ(Row(2), "ANNA    .GED      BERT    .GED      CARL    .GED      DORA    .GED");
  EXPECT_EQ(Row(3), "EMIL    .GED      OLD     .GED<DIR>");
  EXPECT_TRUE(std::regex_match(Row(4), std::regex(" \\d+ Bytes free")));

  // A name without an extension takes four blanks where ".EXT" would be.
  console.Clear();
  RunDialogue([&] { DirectoryListing(program, "C:\\GED\\*"); });
  EXPECT_EQ(Row(2), "NOEXT       <DIR>");
}

}  // namespace
}  // namespace kestro
