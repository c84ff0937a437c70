// GEDCOM archives: gedcom.ged read as a stream, a copy written with it
// replaced and every other entry as stored, and the archives refused.
#include "platform/gedzip.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "support/drive_fixture.h"
#include "support/zip_fixture.h"

namespace kestro {
namespace {

class GedzipTest : public DriveTest {
 protected:
  std::string ReadGedcom(const std::string& dosName) {
    GedzipInput input(disk, dosName);
    std::string data;
    char buffer[1000];
    for (std::size_t got; (got = input.Read(buffer, sizeof buffer)) > 0;) data.append(buffer, got);
    return data;
  }

  // The code a refused archive fails with, opening or reading it.
  int RefusalOf(const std::string& dosName) {
    try {
      ReadGedcom(dosName);
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }
};

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

const std::string kGedcom = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME J\xC3\xBCrgen /M\xC3\xBCller/\r\n0 TRLR\r\n";

TEST_F(GedzipTest, CopyReplacesGedcomAndKeepsEveryOtherEntryAsStored) {
  const std::string photo = RandomBytes(70000, 1);
  const std::string text(50000, 'x');
  WriteZipFixture(driveC / "FAMILY.GDZ",
                  {{"media/photo.jpg", photo, false},
                   {"gedcom.ged", kGedcom},
                   {"media/letter.txt", text, true},
                    {"media/gedcom.ged", "0 HEAD\r\n0 TRLR\r\n"}});
  EXPECT_EQ(ReadGedcom("FAMILY.GDZ"), kGedcom);

  const std::string copy = "0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n" + std::string(10000, 'y');
  WriteFile("COPY.TMP", copy);
  GedzipWriteCopy(disk, "FAMILY.GDZ", driveC / "COPY.TMP", "MFAMILY.GDZ");

  const std::vector<ZipStoredEntry> before = ReadZipFixture(driveC / "FAMILY.GDZ");
  const std::vector<ZipStoredEntry> after = ReadZipFixture(driveC / "MFAMILY.GDZ");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].name, before[i].name);
    if (i == 1) {
      EXPECT_EQ(after[i].data, copy);
      EXPECT_EQ(after[i].method, 8);  // deflated
      continue;
    }
    // Byte for byte as stored: the compressed data.
    EXPECT_EQ(after[i].method, before[i].method) << after[i].name;
    EXPECT_EQ(after[i].crc, before[i].crc) << after[i].name;
    EXPECT_TRUE(after[i].stored == before[i].stored) << after[i].name;
  }
  EXPECT_EQ(after[0].data, photo);
  EXPECT_EQ(after[2].data, text);
  EXPECT_EQ(ReadGedcom("MFAMILY.GDZ"), copy);
}

TEST_F(GedzipTest, RefusesArchivesWithoutAReadableGedcomFile) {
  WriteZipFixture(driveC / "GOOD.GDZ", {{"gedcom.ged", kGedcom + std::string(5000, 'z')}});
  std::string good = ReadFile("GOOD.GDZ");
  // The deflated data starts after the local header (30 bytes and the name).
  std::string damaged = good;
  damaged[30 + 10 + 20] = static_cast<char>(damaged[30 + 10 + 20] ^ 0x55);
  damaged[30 + 10 + 21] = static_cast<char>(damaged[30 + 10 + 21] ^ 0x55);
  WriteFile("DAMAGED.GDZ", damaged);
  WriteFile("CUT.GDZ", good.substr(0, good.size() / 2));
  WriteFile("TEXT.GDZ", kGedcom);
  WriteFile("EMPTY.GDZ", "");
  WriteZipFixture(driveC / "NOGED.GDZ", {{"GEDCOM.GED", kGedcom}, {"data/gedcom.ged", kGedcom}});
  WriteZipFixture(driveC / "LOCKED.GDZ", {{"gedcom.ged", kGedcom, true, "password"}});
  for (const char* name :
       {"DAMAGED.GDZ", "CUT.GDZ", "TEXT.GDZ", "EMPTY.GDZ", "NOGED.GDZ", "LOCKED.GDZ"}) {
    EXPECT_EQ(RefusalOf(name), kErrorArchiveRefused) << name;
  }
  EXPECT_EQ(RefusalOf("MISSING.GDZ"), kErrorFileNotFound);

  // An encrypted media file: gedcom.ged is read, but no copy is made.
  WriteZipFixture(driveC / "MEDIA.GDZ",
                  {{"gedcom.ged", kGedcom}, {"photo.jpg", "secret", true, "password"}});
  EXPECT_EQ(ReadGedcom("MEDIA.GDZ"), kGedcom);
  WriteFile("COPY.TMP", kGedcom);
  for (const char* name : {"MEDIA.GDZ", "LOCKED.GDZ", "NOGED.GDZ"}) {
    const auto code = [&](const std::function<void()>& step) {
      try {
        step();
      } catch (const RunTimeError& error) {
        return error.code;
      }
      return 0;
    };
    EXPECT_EQ(code([&] { GedzipCheckCopy(disk, name); }), kErrorArchiveRefused) << name;
    EXPECT_EQ(code([&] { GedzipWriteCopy(disk, name, driveC / "COPY.TMP", "MCOPY.GDZ"); }),
              kErrorArchiveRefused)
        << name;
    EXPECT_FALSE(FileExists("MCOPY.GDZ")) << name;
  }
}

// The resident memory of this process now, in KiB.
long ResidentKib() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A small archive whose gedcom.ged inflates to 64 MiB is read at the
// memory of a small file: the peak of a process that reads it to the end
// stays within a few MiB of where it started.
TEST_F(GedzipTest, ABombStreamsAtFlatMemory) {
  constexpr std::uint64_t kZeros = 64u << 20;
  WriteZipFixture(driveC / "BOMB.GDZ", {{"gedcom.ged", "0 HEAD\r\n", true, {}, kZeros}});
  ASSERT_LT(ReadFile("BOMB.GDZ").size(), 1u << 20);

  const long before = ResidentKib();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::uint64_t read = 0;
    try {
      GedzipInput input(disk, "BOMB.GDZ");
      char buffer[65536];
      for (std::size_t got; (got = input.Read(buffer, sizeof buffer)) > 0;) read += got;
    } catch (...) {
      _exit(2);
    }
    _exit(read == kZeros + 8 ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_LT(usage.ru_maxrss, before + 16 * 1024) << "KiB; before " << before;
}

}  // namespace
}  // namespace kestro
