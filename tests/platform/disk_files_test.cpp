// The files of the DOS disk: text written and replaced or appended, read in
// pieces, fixed-size records, and a writing that fails part-way leaving
// nothing half-written.
#include "platform/disk_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "disk_fixture.h"
#include "platform/disk_faults.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class OutputFaultTest : public ::testing::Test {
 protected:
  OutputFaultTest() : root(MakeFolder()), disk(root) {}
  ~OutputFaultTest() override {
    ClearDiskFaults();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  static fs::path MakeFolder() {
    std::random_device random;
    auto path = fs::temp_directory_path() /
                ("kestro-output-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path);
    return path;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Writes 1.5 MiB of lines (a buffer goes out at 1 MiB, the rest at Close,
  // where the disk is full) and gives the failure's code.
  int WriteUntilFull(OutputFile::Mode mode) {
    InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
    OutputFile out(disk, "SMITH.TT", mode);
    std::string line(1022, 'x');
    for (int i = 0; i < 1536; ++i) out.WriteLine(line);
    try {
      out.Close();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }
  fs::path root;
  DosDisk disk;
};

// Guards against a half-written Tiny Tafel staying appended to the one
// before it after error 61.
TEST_F(OutputFaultTest, FailedAppendLeavesTheFileAsItWas) {
  std::ofstream(root / "SMITH.TT", std::ios::binary) << "N Old\r\nW 1 Jan 1990\r\n \r\n";
  EXPECT_EQ(WriteUntilFull(OutputFile::Mode::kAppend), kErrorDiskFull);
  EXPECT_EQ(Read("SMITH.TT"), "N Old\r\nW 1 Jan 1990\r\n \r\n");
}

TEST_F(OutputFaultTest, FailedReplaceLeavesNoHalfFile) {
  EXPECT_EQ(WriteUntilFull(OutputFile::Mode::kReplace), kErrorDiskFull);
  EXPECT_EQ(fs::file_size(root / "SMITH.TT"), 0u);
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

}  // namespace
}  // namespace kestro
