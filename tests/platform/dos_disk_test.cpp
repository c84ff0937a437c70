// The DOS file layer on a temporary drive C:: names, folders, listings, and
// the error codes its failures carry.
#include "platform/dos_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "disk_fixture.h"

namespace kestro {
namespace {

// DOS names reach host files whatever their case: a drive prefix, backslashes and a trailing
// backslash are all accepted, and ".." above the root stays at the root, so "C:\..\..\SMITH.GED"
// still finds smith.ged.
TEST_F(DosDiskTest, DosNamesFindHostFilesWithoutRegardToCase) {
  Put("smith.ged", "s");
  Put("Ged/Jones.Ged", "j");
  struct Case {
    const char* dosName;
    fs::path host;
  } cases[] = {
      {"SMITH.GED", "smith.ged"},          {"C:SMITH.GED", "smith.ged"},
      {"c:\\smith.ged", "smith.ged"},      {"C:\\GED\\JONES.GED", "Ged/Jones.Ged"},
      {"C:\\GED\\..\\SMITH.GED", "smith.ged"}, {"C:\\..\\..\\SMITH.GED", "smith.ged"},
      {"C:\\GED\\", "Ged"},                {"C:", ""},
  };
  // An empty host path stands for the root itself; root / "" would add a trailing separator and
  // fail the comparison.
  for (const Case& c : cases) {
    EXPECT_EQ(disk.Find(c.dosName), c.host.empty() ? root : root / c.host) << c.dosName;
  }
}

// With three spellings on disk, an exact match is taken first.
TEST_F(DosDiskTest, ExactSpellingWinsOverOtherCases) {
  Put("smith.ged", "lower");
  Put("SMITH.GED", "upper");
  Put("Smith.ged", "mixed");
  EXPECT_EQ(disk.Find("SMITH.GED"), root / "SMITH.GED");
  EXPECT_EQ(disk.Find("Smith.ged"), root / "Smith.ged");
  // No exact spelling: the first host name in byte order.
  EXPECT_EQ(disk.Find("sMITH.GED"), root / "SMITH.GED");
}

// Each failure maps to its own code: drives A, D and E are not ready, F is a device error, and a
// control byte in a name is kErrorOther.
TEST_F(DosDiskTest, FailuresCarryTheirCodes) {
  Put("SMITH.GED", "s");
  Put("FILE", "not a folder");
  struct Case {
    const char* what;
    std::function<void()> body;
    int code;
  } cases[] = {
      {"drive A", [&] { disk.Find("A:SMITH.GED"); }, kErrorDriveNotReady},
      {"drive d listing", [&] { disk.List("d:\\*.GED"); }, kErrorDriveNotReady},
      {"drive E writing", [&] { OutputFile(disk, "E:\\X.TXT", OutputFile::Mode::kReplace); },
       kErrorDriveNotReady},
      {"no drive F", [&] { disk.Find("F:SMITH.GED"); }, kErrorDeviceIo},
      {"missing file", [&] { disk.Find("JONES.GED"); }, kErrorFileNotFound},
      {"missing folder", [&] { disk.Find("C:\\NONE\\SMITH.GED"); }, kErrorPathNotFound},
      {"file as folder", [&] { disk.Find("C:\\FILE\\SMITH.GED"); }, kErrorPathNotFound},
      {"writing in missing folder",
       [&] { OutputFile(disk, "C:\\OUT\\X.TXT", OutputFile::Mode::kReplace); },
       kErrorPathNotFound},
      {"listing missing folder", [&] { disk.List("C:\\NONE\\*.GED"); }, kErrorPathNotFound},
      {"listing without match", [&] { disk.List("C:\\*.TXT"); }, kErrorFileNotFound},
      {"input missing", [&] { InputFile(disk, "NONE.GED"); }, kErrorFileNotFound},
      {"folder as input", [&] { fs::create_directory(root / "DIR"); InputFile(disk, "DIR"); },
       kErrorAccessDenied},
      {"delete missing", [&] { disk.Delete("NONE.GED"); }, kErrorFileNotFound},
      {"control code in name", [&] { disk.Find(std::string("A\x01.GED", 6)); }, kErrorOther},
  };
  // Each body is expected to fail; CodeOf gives the code it failed with.
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.body), c.code) << c.what;
}

TEST_F(DosDiskTest, ListingIsUpperCasedSortedEightThreeWithFolders) {
  Put("smith.ged", "");
  Put("Jones.GED", "");
  Put("toolongname.ged", "");
  Put("a.b.ged", "");
  Put(".hidden.ged", "");
  Put("notes.txt", "");
  Put("long notes.txt", "");
  fs::create_directory(root / "old.ged");
  // "C:*.GED" has no backslash after the drive, so it lists the current folder of C:.
  DosListing listing = disk.List("C:*.GED");
  std::vector<std::string> names;
  for (const DosListEntry& entry : listing.entries) {
    names.push_back(entry.name + (entry.isDirectory ? "/" : ""));
  }
  // Long GEDCOM names are listed under their aliases; other long names and
  // hidden files not at all.
  EXPECT_EQ(names, (std::vector<std::string>{"AB~1.GED", "JONES.GED", "OLD.GED/", "SMITH.GED",
                                             "TOOLON~1.GED"}));
  EXPECT_GT(listing.freeBytes, 0u);

  // "*" alone is DOS's: names without an extension only; "*.*" takes all.
  Put("README", "");
  // Only README has no extension, so "*" matches it alone.
  EXPECT_EQ(disk.List("C:\\*").entries.size(), 1u);
  // The five GED entries, NOTES.TXT and README make seven; "long notes.txt" and ".hidden.ged"
  // still stay out.
  EXPECT_EQ(disk.List("C:\\*.*").entries.size(), 7u);
  // '?' stands for one character, so only SMITH.GED matches.
  EXPECT_EQ(disk.List("C:\\S?ITH.*").entries.size(), 1u);
}

// Exists answers true only for files: a folder and a name on another drive both give false, and
// deleting a folder fails as a missing file.
TEST_F(DosDiskTest, DeleteAndExists) {
  Put("temp.dbd", "x");
  fs::create_directory(root / "FOLDER");
  EXPECT_TRUE(disk.Exists("TEMP.DBD"));
  EXPECT_FALSE(disk.Exists("FOLDER"));
  EXPECT_FALSE(disk.Exists("D:TEMP.DBD"));
  disk.Delete("TEMP.DBD");
  EXPECT_FALSE(fs::exists(root / "temp.dbd"));
  EXPECT_EQ(CodeOf([&] { disk.Delete("FOLDER"); }), kErrorFileNotFound);
}

TEST_F(DosDiskTest, HostNamesOutsideAsciiAreCp437) {
  // A DOS name byte 0x81 is u-umlaut: the host file is named in UTF-8, and
  // listed back as the CP437 byte.
  {
    // The scope closes the output before the host name is checked.
    OutputFile out(disk, "M\x81LLER.GED", OutputFile::Mode::kReplace);
  }
  EXPECT_TRUE(fs::exists(root / "M\xC3\xBCLLER.GED"));
  DosListing listing = disk.List("*.GED");
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].name, "M\x9ALLER.GED");  // folded to the capital
  // A lower-case name with the lower-case byte finds the same file.
  EXPECT_TRUE(disk.Exists("m\x81ller.ged"));
}

}  // namespace
}  // namespace kestro
