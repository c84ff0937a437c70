// The DOS file layer on a temporary drive C:: names, folders, listings,
// record and text files, and the error codes its failures carry.
#include "platform/dos_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/disk_faults.h"
#include "platform/disk_files.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class DosDiskTest : public ::testing::Test {
 protected:
  DosDiskTest() : root(MakeFolder()), disk(root) {}
  ~DosDiskTest() override {
    ClearDiskFaults();
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
  }

  static fs::path MakeFolder() {
    std::random_device random;
    auto path = fs::temp_directory_path() /
                ("kestro-disk-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path);
    return path;
  }

  void Put(const std::string& relative, std::string_view bytes) {
    auto path = root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Get(const std::string& relative) {
    std::ifstream in(root / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The error code `body` fails with, or 0 when it succeeds.
  static int CodeOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }

  // Whether this program holds the file open: opening it again fails with 55.
  bool HeldOpen(std::string_view dosName) {
    return CodeOf([&] { InputFile(disk, dosName); }) == kErrorFileAlreadyOpen;
  }

  std::string ReadAll(InputFile& file) {
    std::string text;
    char buffer[7];
    while (std::size_t got = file.Read(buffer, sizeof buffer)) text.append(buffer, got);
    return text;
  }

  fs::path root;
  DosDisk disk;
};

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
  for (const Case& c : cases) {
    EXPECT_EQ(disk.Find(c.dosName), c.host.empty() ? root : root / c.host) << c.dosName;
  }
}

TEST_F(DosDiskTest, ExactSpellingWinsOverOtherCases) {
  Put("smith.ged", "lower");
  Put("SMITH.GED", "upper");
  Put("Smith.ged", "mixed");
  EXPECT_EQ(disk.Find("SMITH.GED"), root / "SMITH.GED");
  EXPECT_EQ(disk.Find("Smith.ged"), root / "Smith.ged");
  // No exact spelling: the first host name in byte order.
  EXPECT_EQ(disk.Find("sMITH.GED"), root / "SMITH.GED");
}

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
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.body), c.code) << c.what;
}

TEST_F(DosDiskTest, ErrnoTable) {
  struct Case {
    int error;
    bool missingFolder;
    int code;
  } cases[] = {
      {ENOENT, false, 53}, {ENOENT, true, 76}, {ENOTDIR, false, 76}, {EACCES, false, 75},
      {EPERM, false, 75},  {ENOSPC, false, 61}, {EROFS, false, 70},  {EIO, false, 57},
      {EMFILE, false, 67}, {ENFILE, false, 67}, {EINVAL, false, 51},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorCodeFromErrno(c.error, c.missingFolder), c.code) << c.error;
  }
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
  EXPECT_EQ(disk.List("C:\\*").entries.size(), 1u);
  EXPECT_EQ(disk.List("C:\\*.*").entries.size(), 7u);
  EXPECT_EQ(disk.List("C:\\S?ITH.*").entries.size(), 1u);
}

TEST_F(DosDiskTest, NewFilesAreNamedAsSpelledAndExistingOnesReplaced) {
  {
    OutputFile out(disk, "C:NEW.TXT", OutputFile::Mode::kReplace);
    out.WriteLine("one");
    out.Write("two");
    out.Close();
  }
  EXPECT_EQ(Get("NEW.TXT"), "one\r\ntwo");
  Put("old.txt", "long old contents");
  {
    OutputFile out(disk, "OLD.TXT", OutputFile::Mode::kReplace);
    out.WriteLine("x");
  }
  EXPECT_EQ(Get("old.txt"), "x\r\n");
  EXPECT_FALSE(fs::exists(root / "OLD.TXT"));
  {
    OutputFile out(disk, "OLD.TXT", OutputFile::Mode::kAppend);
    out.WriteLine("y");
  }
  EXPECT_EQ(Get("old.txt"), "x\r\ny\r\n");
}

// An encoder sees every byte written, in order, a buffer at a time, and
// the file gets what it gives (here each piece doubled, the last marked).
TEST_F(DosDiskTest, AnEncoderConvertsEveryBufferAsItGoesOut) {
  std::string written;
  for (int i = 0; written.size() < 3 * 1024 * 1024; ++i) written += "line " + std::to_string(i) + "\r\n";
  {
    OutputFile out(disk, "ENC.TXT", OutputFile::Mode::kReplace);
    out.SetEncoder([](std::string_view bytes, bool last, std::string& encoded) {
      for (char c : bytes) encoded.append(2, c);
      if (last) encoded += "<end>";
    });
    out.Write(written);
    out.Close();
  }
  std::string expected;
  for (char c : written) expected.append(2, c);
  EXPECT_EQ(Get("ENC.TXT"), expected + "<end>");
}

TEST_F(DosDiskTest, InputReadsWholeFileInPieces) {
  std::string text(1000, 'a');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  Put("IN.GED", text);
  InputFile in(disk, "in.ged");
  EXPECT_EQ(ReadAll(in), text);
  EXPECT_EQ(in.Read(nullptr, 0), 0u);
}

TEST_F(DosDiskTest, FileOpenInThisProgramIsRefusedUntouched) {
  Put("SMITH.GED", "keep me");
  fs::create_directory(root / "GED");
  fs::create_symlink(root / "SMITH.GED", root / "GED" / "LINK.GED");
  {
    InputFile in(disk, "SMITH.GED");
    EXPECT_TRUE(HeldOpen("smith.ged"));
    EXPECT_TRUE(disk.SameFile("SMITH.GED", "C:\\GED\\LINK.GED"));
    EXPECT_EQ(CodeOf([&] { OutputFile(disk, "C:\\GED\\LINK.GED", OutputFile::Mode::kReplace); }),
              kErrorFileAlreadyOpen);
    EXPECT_EQ(CodeOf([&] { InputFile(disk, "SMITH.GED"); }), kErrorFileAlreadyOpen);
    EXPECT_EQ(CodeOf([&] { RecordFile(disk, "SMITH.GED", 72); }), kErrorFileAlreadyOpen);
    EXPECT_EQ(CodeOf([&] { disk.Delete("SMITH.GED"); }), kErrorFileAlreadyOpen);
  }
  EXPECT_EQ(Get("SMITH.GED"), "keep me");
  EXPECT_FALSE(HeldOpen("SMITH.GED"));
  EXPECT_FALSE(disk.SameFile("SMITH.GED", "NONE.GED"));
  InputFile again(disk, "SMITH.GED");  // closed files open again
}

TEST_F(DosDiskTest, RecordsBeyondOrCutByTheEndReadAsCodeZero) {
  {
    RecordFile file(disk, "KESTRO.CFN", 4);
    EXPECT_EQ(file.Read(1), std::string(4, '\0'));
    file.Write(2, "abcd");
  }
  EXPECT_EQ(Get("KESTRO.CFN"), std::string(4, '\0') + "abcd");
  Put("SHORT.DAT", "abcdef");
  RecordFile file(disk, "SHORT.DAT", 4);
  EXPECT_EQ(file.Read(1), "abcd");
  EXPECT_EQ(file.Read(2), std::string("ef\0\0", 4));
  EXPECT_EQ(file.Read(9), std::string(4, '\0'));
  EXPECT_EQ(CodeOf([&] { file.Read(0); }), kErrorIllegalArgument);
}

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

TEST_F(DosDiskTest, WriteFaultsBecomeDiskFull) {
  // A full disk at the first write of a buffer, and a write that takes
  // nothing, both give 61; Close reports it, and the file opens again.
  for (int error : {ENOSPC, 0}) {
    InjectDiskFault(DiskOperation::kWrite, 1, error);
    OutputFile out(disk, "OUT.TXT", OutputFile::Mode::kReplace);
    out.WriteLine("line");
    EXPECT_EQ(CodeOf([&] { out.Close(); }), kErrorDiskFull) << error;
    EXPECT_FALSE(HeldOpen("OUT.TXT"));
  }
  // A full buffer (1 MiB) goes out while the next one fills; a full disk at
  // it, or at the last write, the one Close makes, is reported all the same,
  // and the new file is cut back to nothing.
  for (int nth : {1, 2}) {
    InjectDiskFault(DiskOperation::kWrite, nth, ENOSPC);
    const std::string line(1022, 'x');  // 1 KiB with CR LF
    EXPECT_EQ(CodeOf([&] {
                OutputFile out(disk, "BIG.TXT", OutputFile::Mode::kReplace);
                for (int i = 0; i < 1536; ++i) out.WriteLine(line);
                out.Close();
              }),
              kErrorDiskFull)
        << nth;
    EXPECT_EQ(fs::file_size(root / "BIG.TXT"), 0u);
    EXPECT_FALSE(HeldOpen("BIG.TXT"));
  }
  // Without faults every byte arrives, in order.
  {
    OutputFile out(disk, "BIG.TXT", OutputFile::Mode::kReplace);
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
      const std::string line(static_cast<std::size_t>(i % 700), static_cast<char>('a' + i % 26));
      out.WriteLine(line);
      expected += line + "\r\n";
    }
    out.Close();
    EXPECT_TRUE(Get("BIG.TXT") == expected);
  }
  InjectDiskFault(DiskOperation::kWrite, 1, EIO);
  EXPECT_EQ(CodeOf([&] { RecordFile(disk, "R.DAT", 2).Write(1, "ab"); }), kErrorDeviceIo);
  InjectDiskFault(DiskOperation::kRead, 1, EIO);
  Put("IN.GED", "x");
  InputFile in(disk, "IN.GED");
  char c;
  EXPECT_EQ(CodeOf([&] { in.Read(&c, 1); }), kErrorDeviceIo);
}

TEST_F(DosDiskTest, KeptPiecesGoOutInOrderWithTheCopiedOnes) {
  // Pieces written from where they stand, short and long ones, between
  // copied bytes and across full buffers; sent and settled at odd moments.
  std::vector<std::string> kept;
  for (int i = 0; i < 400; ++i) kept.emplace_back(static_cast<std::size_t>(i * 37 % 9000), 'k');
  const auto write = [&](OutputFile& out, std::string& expected) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const std::string copied(i % 5 == 0 ? 3000 : i % 11, static_cast<char>('a' + i % 26));
      out.Write(copied);
      out.WriteKept(kept[i]);
      expected += copied + kept[i];
      if (i % 3 == 0) out.Send();
      if (i % 50 == 0) out.Settle();
    }
  };
  {
    OutputFile out(disk, "KEPT.TXT", OutputFile::Mode::kReplace);
    std::string expected;
    write(out, expected);
    out.Close();
    EXPECT_TRUE(Get("KEPT.TXT") == expected);
  }
  // A full disk at a gathered write: 61, and nothing of the copy stays.
  for (int nth : {1, 3}) {
    InjectDiskFault(DiskOperation::kWrite, nth, ENOSPC);
    EXPECT_EQ(CodeOf([&] {
                OutputFile out(disk, "KEPT.TXT", OutputFile::Mode::kReplace);
                std::string expected;
                write(out, expected);
                out.Close();
              }),
              kErrorDiskFull)
        << nth;
    EXPECT_EQ(fs::file_size(root / "KEPT.TXT"), 0u) << nth;
    EXPECT_FALSE(HeldOpen("KEPT.TXT"));
  }
}

TEST_F(DosDiskTest, RefusedOpeningIsAccessDenied) {
  InjectDiskFault(DiskOperation::kOpen, 2, EACCES);
  RecordFile first(disk, "ONE.CFN", 72);
  EXPECT_EQ(CodeOf([&] { RecordFile(disk, "KESTRO.CFN", 72); }), kErrorAccessDenied);
  EXPECT_EQ(CodeOf([&] { RecordFile(disk, "KESTRO.CFN", 72); }), 0);  // one fault only
}

TEST_F(DosDiskTest, HostNamesOutsideAsciiAreCp437) {
  // A DOS name byte 0x81 is u-umlaut: the host file is named in UTF-8, and
  // listed back as the CP437 byte.
  {
    OutputFile out(disk, "M\x81LLER.GED", OutputFile::Mode::kReplace);
  }
  EXPECT_TRUE(fs::exists(root / "M\xC3\xBCLLER.GED"));
  DosListing listing = disk.List("*.GED");
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].name, "M\x9ALLER.GED");  // folded to the capital
  EXPECT_TRUE(disk.Exists("m\x81ller.ged"));
}

}  // namespace
}  // namespace kestro
