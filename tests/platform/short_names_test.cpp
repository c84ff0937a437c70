// Long GEDCOM file names under their short aliases, on a real folder as
// drive C:: what the listing shows, and which file each alias opens.
#include "platform/short_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <utility>

#include "platform/disk_files.h"
#include "platform/dos_disk.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class ShortNamesTest : public ::testing::Test {
 protected:
  ShortNamesTest() : root(fs::temp_directory_path() / ("kestro-alias-" + Random())), disk(root) {
    fs::create_directories(root);
  }
  ~ShortNamesTest() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  static std::string Random() {
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
  }

  // Empties drive C: and fills it with files of these names, each holding
  // its own name.
  void Hold(const std::vector<std::string>& names) {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    for (const std::string& name : names) std::ofstream(root / name) << name;
  }

  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const DosListEntry& entry : disk.List("C:*.GED").entries) names.push_back(entry.name);
    return names;
  }

  std::string Opened(const std::string& dosName) {
    InputFile file(disk, dosName);
    char buffer[256];
    return std::string(buffer, file.Read(buffer, sizeof buffer));
  }

  fs::path root;
  DosDisk disk;
};

TEST_F(ShortNamesTest, LongNamesListedAndOpenedUnderTheirAliases) {
  struct Case {
    std::vector<std::string> files;
    // Listed name -> the file it opens, in listing order.
    std::vector<std::pair<std::string, std::string>> listed;
  } cases[] = {
      // Blanks and digits; lower case; punctuation and letters outside ASCII
      // dropped; no letter or digit at all.
      {{"Smith Family Tree 2026.ged"}, {{"SMITHF~1.GED", "Smith Family Tree 2026.ged"}}},
      {{"smith-family.ged"}, {{"SMITHF~1.GED", "smith-family.ged"}}},
      {{"O'Brien & Sons.GED", "\xC5\x81ukasz.Ged", "-- --.ged"},
       {{"GEDCOM~1.GED", "-- --.ged"}, {"OBRIEN~1.GED", "O'Brien & Sons.GED"},
        {"UKASZ~1.GED", "\xC5\x81ukasz.Ged"}}},
      // The same first six letters: numbered in the order of the long names.
      {{"smith-family.ged", "Smith Family Tree 2026.ged", "SMITH.GED"},
       {{"SMITH.GED", "SMITH.GED"},
        {"SMITHF~1.GED", "Smith Family Tree 2026.ged"},
        {"SMITHF~2.GED", "smith-family.ged"}}},
      // A real 8.3 name that looks like an alias keeps its name and number.
      {{"smithf~1.ged", "Smith Family.ged"},
       {{"SMITHF~1.GED", "smithf~1.ged"}, {"SMITHF~2.GED", "Smith Family.ged"}}},
      // Short stems; a second dot makes a name long.
      {{"Ann Lee.ged", "a.b.ged"}, {{"AB~1.GED", "a.b.ged"}, {"ANNLEE~1.GED", "Ann Lee.ged"}}},
  };
  for (const Case& c : cases) {
    Hold(c.files);
    std::vector<std::string> want;
    for (const auto& [alias, host] : c.listed) want.push_back(alias);
    EXPECT_EQ(Listed(), want) << c.files[0];
    for (const auto& [alias, host] : c.listed) {
      EXPECT_EQ(Opened("C:" + alias), host) << alias;
    }
  }
}

// GEDCOM archives get aliases too, numbered among their own ending.
TEST_F(ShortNamesTest, ArchivesGetAliasesOfTheirOwnEnding) {
  Hold({"Smith Family.gdz", "Smith Family.ged", "Smith Fam.GDZ", "Smith Notes.zip"});
  std::vector<std::string> names;
  for (const DosListEntry& entry : disk.List("C:*.GDZ").entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SMITHF~1.GDZ", "SMITHF~2.GDZ"}));
  EXPECT_EQ(Listed(), std::vector<std::string>{"SMITHF~1.GED"});
  EXPECT_EQ(Opened("C:SMITHF~1.GDZ"), "Smith Fam.GDZ");
  EXPECT_EQ(Opened("C:smithf~2.gdz"), "Smith Family.gdz");
  EXPECT_EQ(Opened("C:SMITHF~1.GED"), "Smith Family.ged");
}

TEST_F(ShortNamesTest, TenthAliasGivesALetterToItsNumber) {
  std::vector<std::string> files;
  for (char c = 'a'; c <= 'j'; ++c) files.push_back(std::string("Lincoln ") + c + ".ged");
  Hold(files);
  std::vector<std::string> listed = Listed();
  ASSERT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed[0], "LINCOL~1.GED");
  EXPECT_EQ(listed[8], "LINCOL~9.GED");
  EXPECT_EQ(listed[9], "LINCO~10.GED");
  EXPECT_EQ(Opened("C:LINCO~10.GED"), "Lincoln j.ged");
}

TEST_F(ShortNamesTest, OnlyVisibleLongGedcomFilesGetAliases) {
  Hold({"Long Notes.txt", ".hidden family.ged", "KEEP.GED"});
  fs::create_directory(root / "Old Trees.ged");
  EXPECT_EQ(Listed(), std::vector<std::string>{"KEEP.GED"});
  EXPECT_FALSE(disk.Exists("C:OLDTRE~1.GED"));
  EXPECT_FALSE(disk.Exists("C:HIDDEN~1.GED"));
}

TEST_F(ShortNamesTest, LongTinyTafelNamesGetAliasesOfTheirOwn) {
  // A Tafel and a GEDCOM file of one stem count apart; ".tt" with no letter
  // takes its own stem.
  Hold({"Smith Family.tt", "Smith Family.ged", "my tafel.TT", "-- --.tt", "SHORT.TT"});
  std::vector<std::string> tafels;
  for (const DosListEntry& entry : disk.List("C:*.TT").entries) tafels.push_back(entry.name);
  EXPECT_EQ(tafels, (std::vector<std::string>{"MYTAFE~1.TT", "SHORT.TT", "SMITHF~1.TT",
                                              "TAFEL~1.TT"}));
  EXPECT_EQ(Listed(), std::vector<std::string>{"SMITHF~1.GED"});
  EXPECT_EQ(Opened("C:smithf~1.tt"), "Smith Family.tt");
  EXPECT_EQ(Opened("C:MYTAFE~1.TT"), "my tafel.TT");
}

TEST_F(ShortNamesTest, AliasTypedInAnyCaseNamesTheLongFile) {
  Hold({"Smith Family Tree 2026.ged"});
  EXPECT_EQ(Opened("smithf~1.ged"), "Smith Family Tree 2026.ged");
  EXPECT_TRUE(disk.SameFile("C:SMITHF~1.GED", "Smith Family Tree 2026.ged"));
  // Writing to the alias replaces the long file, as DOS would.
  {
    OutputFile out(disk, "C:SMITHF~1.GED", OutputFile::Mode::kReplace);
    out.Write("new");
    out.Close();
  }
  EXPECT_EQ(Opened("C:SMITHF~1.GED"), "new");
  EXPECT_EQ(Listed(), std::vector<std::string>{"SMITHF~1.GED"});
}

}  // namespace
}  // namespace kestro
