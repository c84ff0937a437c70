/*
 * Tests a pair of files, an index IX mapping fixed-length keys in byte order to record numbers and
 * a data file DA of fixed-length records whose record 1 is a header. The fixture makes a scratch
 * folder per test, pads keys with spaces, and builds records whose first four bytes are zero. Add
 * takes a new record, writes it, then inserts its key; Walk steps through the keys by passing back
 * the last key returned. The tests cover record numbering and reuse, reopening, a child that dies
 * without closing, damaged files, and the run-time error codes of file-system failures and full
 * disks.
 */
#include "platform/keyed_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/disk_faults.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// A letter followed by a number ("K42"); built by appending, which g++ 12
// does not mistake for an overlapping copy.
std::string Numbered(char letter, long number) {
  std::string text(1, letter);
  text += std::to_string(number);
  return text;
}

// Every test uses 8-byte keys and 40-byte records.
constexpr std::size_t kKey = 8;
constexpr std::size_t kRecord = 40;

// A scratch folder holding the pair IX (index) and DA (data).
class KeyedFileTest : public ::testing::Test {
 protected:
  // Two random numbers in the folder name keep concurrent runs apart.
  KeyedFileTest() {
    std::random_device random;
    folder = std::filesystem::temp_directory_path() /
             ("kestro-keyed-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    index = folder / "IX";
    data = folder / "DA";
  }
  ~KeyedFileTest() override {
    // The pair is destroyed before its files are removed.
    file.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string Key(std::string_view text) {
    std::string key(text);
    // Short text is padded with spaces and long text is cut, so "SMITHE" becomes "SMITHE  ".
    key.resize(kKey, ' ');
    return key;
  }
  static std::string Record(std::string_view text) {
    // The first 4 bytes are the facility's: zero in a live record.
    std::string record(kRecord, '.');
    record.replace(0, 4, 4, '\0');
    // The text starts at offset 4, after the zeroed link bytes, and the rest of the record stays
    // '.'.
    record.replace(4, text.size(), text);
    return record;
  }
  std::string Read(long number) {
    // Filling with '?' shows whether ReadRecord wrote every byte; the tests that expect zeros
    // depend on this.
    std::string bytes(kRecord, '?');
    file->ReadRecord(number, bytes.data());
    return bytes;
  }
  void CreateFresh() {
    ASSERT_EQ(KeyedFile::Create(index, data, kKey, kRecord, file), kKeyedDone);
  }
  // Adds a key with a record holding `text`; gives the record number.
  std::uint32_t Add(std::string_view key, std::string_view text) {
    std::uint32_t number = file->NewRecord();
    EXPECT_EQ(file->WriteRecord(number, Record(text)), kKeyedDone);
    EXPECT_EQ(file->Insert(Key(key), number), kKeyedDone) << key;
    return number;
  }
  // An empty "after" starts at the first key; the walk ends at the first result that is not
  // kKeyedDone.
  std::vector<std::string> Walk() {
    std::vector<std::string> keys;
    std::string key;
    std::uint32_t number = 0;
    std::string after;
    while (file->Next(after, key, number) == kKeyedDone) {
      keys.push_back(key);
      after = key;
    }
    return keys;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path folder, index, data;
  std::unique_ptr<KeyedFile> file;
};

// Record 1 is the header, so the first record handed out is 2.
TEST_F(KeyedFileTest, FreshPairNumbersFromTwoAndKeepsHeaderInRecordOne) {
  CreateFresh();
  EXPECT_EQ(file->recordCount(), 1u);
  EXPECT_EQ(Add("B", "second"), 2u);
  EXPECT_EQ(Add("A", "first"), 3u);
  std::uint32_t number = 0;
  ASSERT_EQ(file->Find(Key("A"), number), kKeyedDone);
  EXPECT_EQ(number, 3u);
  EXPECT_EQ(Read(3), Record("first"));
  EXPECT_EQ(file->Find(Key("C"), number), kKeyedNotFound);
  EXPECT_EQ(file->Insert(Key("A"), 2), kKeyedDuplicateKey);
  // Record 1 is the facility's own; nothing may write over it or past the end.
  EXPECT_EQ(Read(1).substr(4, 8), "KESTROKF");
  EXPECT_EQ(file->WriteRecord(1, Record("x")), kKeyedBadRecord);
  EXPECT_EQ(file->WriteRecord(4, Record("x")), kKeyedBadRecord);
  // Reads past the end, at 0 or at a negative number give zeros rather than failing.
  EXPECT_EQ(Read(4), std::string(kRecord, '\0'));
  EXPECT_EQ(Read(0), std::string(kRecord, '\0'));
  EXPECT_EQ(Read(-7), std::string(kRecord, '\0'));
  file->Close();
  // The header plus two records.
  EXPECT_EQ(std::filesystem::file_size(data), 3 * kRecord);
}

// A refused create leaves the output null, the index byte for byte unchanged, and the data file at
// the header plus SMITH's record.
TEST_F(KeyedFileTest, CreateRefusesAnExistingIndexAndLeavesItWhole) {
  CreateFresh();
  Add("SMITH", "kept");
  file->Close();
  std::string before = Bytes(index);
  std::unique_ptr<KeyedFile> second;
  EXPECT_EQ(KeyedFile::Create(index, data, kKey, kRecord, second), kKeyedExists);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Bytes(index), before);
  EXPECT_EQ(std::filesystem::file_size(data), 2 * kRecord);
}

TEST_F(KeyedFileTest, WalkIsInByteOrderAndStepsPastRemovedKeys) {
  CreateFresh();
  for (auto key : {"Smith", "SMITHE", "SMITH", "smith", "A"}) Add(key, key);
  // Keys are compared as padded bytes: "SMITH   " comes before "SMITHE  " because a space (0x20)
  // is less than 'E', and "SMITHE" before "Smith" because 'M' is less than 'm'.
  EXPECT_EQ(Walk(), (std::vector<std::string>{Key("A"), Key("SMITH"), Key("SMITHE"),
                                               Key("Smith"), Key("smith")}));
  // The position is a key, so removing the key just returned loses nothing.
  std::string key;
  std::uint32_t number = 0;
  ASSERT_EQ(file->Next(Key("SMITH"), key, number), kKeyedDone);
  EXPECT_EQ(key, Key("SMITHE"));
  EXPECT_EQ(file->Delete(Key("SMITHE")), kKeyedDone);
  ASSERT_EQ(file->Next(Key("SMITHE"), key, number), kKeyedDone);
  EXPECT_EQ(key, Key("Smith"));
  // Nothing follows the last key.
  EXPECT_EQ(file->Next(Key("smith"), key, number), kKeyedEnd);
  // A key already removed is not found a second time.
  EXPECT_EQ(file->Delete(Key("SMITHE")), kKeyedNotFound);
}

TEST_F(KeyedFileTest, FreedRecordsAreReusedMostRecentFirstBeforeTheFileGrows) {
  CreateFresh();
  // A to D take records 2 to 5; deleting B frees record 3 and then D frees record 5.
  for (auto key : {"A", "B", "C", "D"}) Add(key, key);  // records 2 to 5
  ASSERT_EQ(file->Delete(Key("B")), kKeyedDone);
  ASSERT_EQ(file->Delete(Key("D")), kKeyedDone);
  // A freed record keeps its content but for the link in its first 4 bytes.
  EXPECT_EQ(Read(5).substr(4), Record("D").substr(4));
  // The record freed last (5) is reused first, then 3, and only then does the file grow to 6.
  EXPECT_EQ(Add("E", "E"), 5u);
  EXPECT_EQ(Add("F", "F"), 3u);
  EXPECT_EQ(Add("G", "G"), 6u);
  // A reused record is overwritten in full, link bytes included.
  EXPECT_EQ(Read(5), Record("E"));
}

TEST_F(KeyedFileTest, ReopenedPairKeepsKeysRecordsAndFreeList) {
  CreateFresh();
  for (auto key : {"A", "B", "C"}) Add(key, key);
  ASSERT_EQ(file->Delete(Key("A")), kKeyedDone);
  file->Close();
  // Reopened the way the store does it: the refused create, then the open.
  ASSERT_EQ(KeyedFile::Create(index, data, kKey, kRecord, file), kKeyedExists);
  ASSERT_EQ(KeyedFile::Open(index, file), kKeyedDone);
  // The lengths come from the stored pair, since Open takes none.
  EXPECT_EQ(file->keyLength(), kKey);
  EXPECT_EQ(file->recordLength(), kRecord);
  EXPECT_EQ(Walk(), (std::vector<std::string>{Key("B"), Key("C")}));
  std::uint32_t number = 0;
  ASSERT_EQ(file->Find(Key("C"), number), kKeyedDone);
  EXPECT_EQ(number, 4u);
  EXPECT_EQ(Read(4), Record("C"));
  // A's freed record 2 survived the reopen and is handed out before the file grows past B=3 and
  // C=4 to 5.
  EXPECT_EQ(Add("D", "D"), 2u);
  EXPECT_EQ(Add("E", "E"), 5u);
}

TEST_F(KeyedFileTest, ManyEntriesSurviveCommitsCacheEvictionAndReopening) {
  // More records than the write-back cache holds and more keys than one
  // transaction takes.
  constexpr std::uint32_t kCount = 140'000;
  CreateFresh();
  // 7919 shares no factor with 140000, so i*7919 % kCount visits every number once and the keys
  // arrive in scattered order; i*7919 stays below about 1.1e9, inside uint32_t.
  auto keyOf = [](std::uint32_t i) { return Key(Numbered('K', i * 7919 % kCount)); };
  for (std::uint32_t i = 0; i < kCount; ++i) {
    std::uint32_t number = file->NewRecord();
    ASSERT_EQ(file->WriteRecord(number, Record(keyOf(i))), kKeyedDone);
    ASSERT_EQ(file->Insert(keyOf(i), number), kKeyedDone);
  }
  file->Close();
  ASSERT_EQ(KeyedFile::Open(index, file), kKeyedDone);
  // One more than the entries, for the header record.
  EXPECT_EQ(file->recordCount(), kCount + 1);
  for (std::uint32_t i = 0; i < kCount; i += 997) {
    std::uint32_t number = 0;
    ASSERT_EQ(file->Find(keyOf(i), number), kKeyedDone) << i;
    // Records were taken in insertion order from 2, so entry i holds record i + 2.
    EXPECT_EQ(number, i + 2);
    EXPECT_EQ(Read(number), Record(keyOf(i)));
  }
}

TEST_F(KeyedFileTest, CrashLeavesEveryCommittedKeyOnItsOwnData) {
  // A child stores and overwrites entries, then dies without closing.
  CreateFresh();
  file->Close();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<KeyedFile> crashing;
    KeyedFile::Open(index, crashing);
    // 10000 steps over 6000 keys: the first 6000 add new entries and the remaining 4000 overwrite
    // existing records.
    for (int i = 0; i < 10'000; ++i) {
      std::string key = Key(Numbered('N', i % 6000));
      std::uint32_t number = 0;
      if (crashing->Find(key, number) == kKeyedDone) {
        crashing->WriteRecord(number, Record(key + "again"));
      } else {
        number = crashing->NewRecord();
        crashing->WriteRecord(number, Record(key));
        crashing->Insert(key, number);
      }
      if (i == 7000) crashing->Delete(Key("N17"));
    }
    // _exit skips destructors, so the pair is never closed or committed at the end.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(KeyedFile::Open(index, file), kKeyedDone);
  std::vector<std::string> keys = Walk();
  EXPECT_GE(keys.size(), 4096u);  // the first commit made it
  for (const auto& key : keys) {
    std::uint32_t number = 0;
    ASSERT_EQ(file->Find(key, number), kKeyedDone);
    // Both the first write and the "again" overwrite begin with the key at offset 4, so a mismatch
    // means the key reaches another entry's record.
    EXPECT_EQ(Read(number).substr(4, kKey), key) << "key points at another key's data";
  }
}

TEST_F(KeyedFileTest, DamagedLeftoversAreReportedNotFollowed) {
  struct Case {
    const char* damage;
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> apply;
  };
  const std::vector<Case> cases = {
      {"empty index", [](const auto& ix, const auto&) { Put(ix, ""); }},
      {"short index", [](const auto& ix, const auto&) { Put(ix, Bytes(ix).substr(0, 100)); }},
      {"index cut after its headers",
       [](const auto& ix, const auto&) { Put(ix, Bytes(ix).substr(0, 8192)); }},
      {"index of text", [](const auto& ix, const auto&) { Put(ix, std::string(20000, 'x')); }},
      {"index zeroed",
       [](const auto& ix, const auto&) { Put(ix, std::string(Bytes(ix).size(), '\0')); }},
      {"index is a folder",
       [](const auto& ix, const auto&) {
         std::filesystem::remove(ix);
         std::filesystem::create_directory(ix);
       }},
      {"data file missing", [](const auto&, const auto& da) { std::filesystem::remove(da); }},
      {"data file empty", [](const auto&, const auto& da) { Put(da, ""); }},
      {"data header garbage",
       [](const auto&, const auto& da) {
         std::string bytes = Bytes(da);
         bytes.replace(0, kRecord, std::string(kRecord, 'z'));
         Put(da, bytes);
       }},
      {"data header counts four billion records",
       [](const auto&, const auto& da) {
         std::string bytes = Bytes(da);
         bytes.replace(12, 4, "\xff\xff\xff\xf0");
         Put(da, bytes);
       }},
      {"data header counts fewer records than keys point at",
       [](const auto&, const auto& da) {
         std::string bytes = Bytes(da);
         bytes[12] = 2;
         Put(da, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    // remove_all also clears the folder that the "index is a folder" case leaves behind.
    std::filesystem::remove_all(index);
    std::filesystem::remove_all(data);
    CreateFresh();
    for (auto key : {"A", "B", "C"}) Add(key, key);
    file->Close();
    c.apply(index, data);
    // Each damage must be reported as kKeyedDamaged, not followed.
    EXPECT_EQ(KeyedFile::Open(index, file), kKeyedDamaged);
    file.reset();
  }
}

TEST_F(KeyedFileTest, RandomlyDamagedIndexNeverBringsTheProgramDown) {
  CreateFresh();
  for (int i = 0; i < 3000; ++i) Add(Numbered('R', i), "r");
  file->Close();
  const std::string good = Bytes(index);
  std::mt19937 random(4);
  // A fixed seed repeats the same damage on every run; each round flips 1 to 5 random bytes to
  // random values.
  for (int round = 0; round < 40; ++round) {
    std::string bad = good;
    for (int flips = 0; flips < 1 + round % 5; ++flips)
      bad[random() % bad.size()] = static_cast<char>(random());
    Put(index, bad);
    int opened = KeyedFile::Open(index, file);
    // Open may accept the damage or report it, but nothing else.
    ASSERT_TRUE(opened == kKeyedDone || opened == kKeyedDamaged) << round;
    if (opened == kKeyedDone) {
      std::size_t walked = Walk().size();
      // A walk through a damaged tree must finish and may not yield more keys than were stored.
      EXPECT_LE(walked, 3000u);
      file.reset();
    }
  }
}

TEST_F(KeyedFileTest, DamagedTreeMetDuringADeletionIsReported) {
  CreateFresh();
  for (auto key : {"DOOMED", "OTHER"}) Add(key, key);
  file->Close();
  ASSERT_EQ(KeyedFile::Open(index, file), kKeyedDone);
  // Break the page flags of every index page holding the key, behind the
  // open pair's back (the map shows the file as it is now).
  std::string bytes = Bytes(index);
  const std::size_t page = 4096;
  // Bytes 10 and 11 are cleared in each 4096-byte page that contains the padded key.
  for (std::size_t at = 0; at + page <= bytes.size(); at += page) {
    if (bytes.substr(at, page).find(Key("DOOMED")) != std::string::npos) {
      bytes[at + 10] = 0;
      bytes[at + 11] = 0;
    }
  }
  {
    // Opened for input and output, the stream writes in place without truncating, so the open pair
    // sees the altered pages.
    std::fstream out(index, std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(file->Delete(Key("DOOMED")), kKeyedIndexCorruption);
}

TEST_F(KeyedFileTest, FileSystemFailuresAndClosedPairsAreRunTimeErrors) {
  // Gives 0 when the work throws nothing.
  auto codeOf = [](const std::function<void()>& work) {
    try {
      work();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  };
  EXPECT_EQ(codeOf([&] { KeyedFile::Create(folder / "NO" / "IX", data, kKey, kRecord, file); }),
            kErrorPathNotFound);
  EXPECT_EQ(codeOf([&] { KeyedFile::Create(index, folder / "NO" / "DA", kKey, kRecord, file); }),
            kErrorPathNotFound);
  // A failed create must leave no index behind.
  EXPECT_FALSE(std::filesystem::exists(index)) << "a half-made pair stays behind";
  // A device or a FIFO is no data file: refused at once, never waited on.
  if (std::filesystem::exists("/dev/full")) {
    // /dev/full as the data file is refused as a bad file mode, with no index made.
    EXPECT_EQ(codeOf([&] { KeyedFile::Create(index, "/dev/full", kKey, kRecord, file); }),
              kErrorBadFileMode);
    EXPECT_FALSE(std::filesystem::exists(index));
  }
  CreateFresh();
  file->Close();
  // The real data file is moved aside and a FIFO takes its name; the data file is put back
  // afterwards.
  std::filesystem::rename(data, folder / "KEPT");
  ASSERT_EQ(::mkfifo(data.c_str(), 0600), 0);
  EXPECT_EQ(codeOf([&] { KeyedFile::Open(index, file); }), kErrorBadFileMode);
  std::filesystem::remove(data);
  std::filesystem::rename(folder / "KEPT", data);
  std::uint32_t number = 0;
  // Find on the pair closed before the FIFO swap is a run-time error, not a result code.
  EXPECT_EQ(codeOf([&] { file->Find(Key("A"), number); }), kErrorFileNotOpen);
  KeyedFile::RemovePair(index, data);
  EXPECT_FALSE(std::filesystem::exists(index));
  EXPECT_FALSE(std::filesystem::exists(data));
  // A second removal, with nothing left, must not throw.
  KeyedFile::RemovePair(index, data);  // nothing left to remove is no failure
}

TEST_F(KeyedFileTest, FullDiskUnderEitherFileIsDiskFullAndSparesWhatWasCommitted) {
  // A commit writes the data file's cache first (the first write), then the
  // index's pages (the second); a write that takes no bytes is a full disk too.
  struct Case {
    const char* where;
    int nth;
    int error;
  };
  const Case cases[] = {{"data file", 1, ENOSPC}, {"data file", 1, 0},
                        {"index", 2, ENOSPC},     {"index", 2, 0}};
  for (const Case& c : cases) {
    CreateFresh();
    Add("KEPT", "kept");
    // KEPT is committed before the fault, so it must survive the failed commit of LATER.
    file->Commit();
    Add("LATER", "later");
    InjectDiskFault(DiskOperation::kWrite, c.nth, c.error);
    int code = 0;
    try {
      file->Commit();
    } catch (const RunTimeError& error) {
      code = error.code;
    }
    // Faults are cleared before any assertion, so the reopen and later cases write normally.
    ClearDiskFaults();
    EXPECT_EQ(code, kErrorDiskFull) << c.where << ", error " << c.error;
    // The failed pair is dropped before the files are reopened from disk.
    file.reset();
    ASSERT_EQ(KeyedFile::Open(index, file), kKeyedDone) << c.where << ", error " << c.error;
    std::uint32_t number = 0;
    ASSERT_EQ(file->Find(Key("KEPT"), number), kKeyedDone) << c.where;
    EXPECT_EQ(Read(number), Record("kept")) << c.where;
    file.reset();
    // Removing the pair lets the next case's CreateFresh succeed instead of meeting kKeyedExists.
    KeyedFile::RemovePair(index, data);
  }
}

}  // namespace
}  // namespace kestro
