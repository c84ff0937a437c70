// The files of the DOS disk: text written and replaced or appended, read in
// pieces, fixed-size records, and a writing that fails or stops part-way
// leaving the earlier file byte for byte and nothing beside it.
#include "platform/disk_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "disk_fixture.h"
#include "platform/disk_faults.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEarlier = "N Old\r\nW 1 Jan 1990\r\n \r\n";

// The names in drive C:'s folder.
std::set<std::string> Names(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) names.insert(entry.path().filename());
  return names;
}

// How a write of 1.5 MiB of lines ends (a buffer goes out at 1 MiB, the rest
// at Close).
enum class End { kFullAtFirstBuffer, kFullAtClose, kDiscard, kWithoutClose };

TEST_F(DosDiskTest, UnfinishedOutputLeavesTheEarlierFileAsItWas) {
  const std::string line(1022, 'x');
  for (bool earlier : {true, false}) {
    for (auto mode : {OutputFile::Mode::kAppend, OutputFile::Mode::kReplace}) {
      for (End end : {End::kFullAtFirstBuffer, End::kFullAtClose, End::kDiscard,
                      End::kWithoutClose}) {
        const std::string what = std::string(earlier ? "earlier file, " : "no earlier file, ") +
                                 (mode == OutputFile::Mode::kAppend ? "append, " : "replace, ") +
                                 "end " + std::to_string(static_cast<int>(end));
        if (earlier) Put("SMITH.TT", kEarlier);
        if (end == End::kFullAtFirstBuffer) InjectDiskFault(DiskOperation::kWrite, 1, ENOSPC);
        if (end == End::kFullAtClose) InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
        int code = 0;
        try {
          OutputFile out(disk, "SMITH.TT", mode);
          for (int i = 0; i < 1536; ++i) out.WriteLine(line);
          if (end == End::kDiscard) out.Discard();
          if (end != End::kWithoutClose) out.Close();
        } catch (const RunTimeError& error) {
          code = error.code;
        }
        ClearDiskFaults();
        const bool full = end == End::kFullAtFirstBuffer || end == End::kFullAtClose;
        EXPECT_EQ(code, full ? kErrorDiskFull : 0) << what;
        if (earlier) {
          EXPECT_EQ(Get("SMITH.TT"), kEarlier) << what;
          EXPECT_EQ(Names(root), std::set<std::string>{"SMITH.TT"}) << what;
        } else {
          EXPECT_EQ(Names(root), std::set<std::string>{}) << what;
        }
        fs::remove(root / "SMITH.TT");
      }
    }
  }
}

// The finished file takes the earlier one's place and its permissions; an
// append follows the earlier contents, also when they fill several buffers.
TEST_F(DosDiskTest, ClosedOutputTakesTheEarlierFilesPlace) {
  std::string large;
  while (large.size() < 3 * 1024 * 1024) large += "A123 1800 1900 SMITH\r\n";
  for (const std::string& earlier : {std::string(kEarlier), large}) {
    Put("SMITH.TT", earlier);
    fs::permissions(root / "SMITH.TT", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read);
    OutputFile out(disk, "SMITH.TT", OutputFile::Mode::kAppend);
    out.WriteLine("N New");
    out.Close();
    EXPECT_TRUE(Get("SMITH.TT") == earlier + "N New\r\n") << earlier.size();
    EXPECT_EQ(fs::status(root / "SMITH.TT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    OutputFile again(disk, "SMITH.TT", OutputFile::Mode::kReplace);
    again.WriteLine("N Only");
    again.Close();
    EXPECT_EQ(Get("SMITH.TT"), "N Only\r\n");
    EXPECT_EQ(Names(root), std::set<std::string>{"SMITH.TT"});
  }
}

// A record file (KESTRO.CFN) changes whole at Commit: the records not
// written, and bytes beyond the last record, stay as they were.
TEST_F(DosDiskTest, RecordFileChangesOnlyAtCommit) {
  Put("KESTRO.CFN", "aaaabbbbccccdd");
  {
    RecordFile file(disk, "KESTRO.CFN", 4);
    file.Write(2, "BBBB");
    EXPECT_EQ(file.Read(2), "BBBB");
    EXPECT_EQ(Get("KESTRO.CFN"), "aaaabbbbccccdd");  // nothing before Commit
  }
  EXPECT_EQ(Get("KESTRO.CFN"), "aaaabbbbccccdd");  // nor without it
  RecordFile file(disk, "KESTRO.CFN", 4);
  file.Write(2, "BBBB");
  InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
  EXPECT_THROW(file.Commit(), RunTimeError);
  EXPECT_EQ(Get("KESTRO.CFN"), "aaaabbbbccccdd");
  file.Commit();
  EXPECT_EQ(Get("KESTRO.CFN"), "aaaaBBBBccccdd");
  EXPECT_EQ(file.Read(2), "BBBB");
  EXPECT_EQ(Names(root), std::set<std::string>{"KESTRO.CFN"});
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
    out.Close();
  }
  EXPECT_EQ(Get("old.txt"), "x\r\n");
  EXPECT_FALSE(fs::exists(root / "OLD.TXT"));
  {
    OutputFile out(disk, "OLD.TXT", OutputFile::Mode::kAppend);
    out.WriteLine("y");
    out.Close();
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
    file.Commit();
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
  // and no file of that name appears.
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
    EXPECT_FALSE(fs::exists(root / "BIG.TXT"));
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
  EXPECT_EQ(CodeOf([&] {
              RecordFile file(disk, "R.DAT", 2);
              file.Write(1, "ab");
              file.Commit();
            }),
            kErrorDeviceIo);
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
  std::string whole;
  {
    OutputFile out(disk, "KEPT.TXT", OutputFile::Mode::kReplace);
    write(out, whole);
    out.Close();
    EXPECT_TRUE(Get("KEPT.TXT") == whole);
  }
  // A full disk at a gathered write: 61, and the copy before stays whole.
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
    EXPECT_TRUE(Get("KEPT.TXT") == whole) << nth;
    EXPECT_FALSE(HeldOpen("KEPT.TXT"));
  }
}

}  // namespace
}  // namespace kestro
