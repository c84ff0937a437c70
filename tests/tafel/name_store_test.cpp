#include "tafel/name_store.h"

#include <fstream>

#include "platform/run_time_error.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

// A store in C:\TT\, with helpers to fill the current entry and walk.
class NameStoreTest : public KestroTest {
 protected:
  // The folder must exist before Open; a missing folder fails with kErrorPathNotFound, as
  // FailuresReachTheErrorHandler shows.
  NameStoreTest() { std::filesystem::create_directories(driveC / "TT"); }

  TafelEncoding encoding = TafelEncoding::kCp437;
  // The store shares the program's disk and console, so messages it prints can be read back with
  // Row.
  NameStore store{program.disk, "C:\\TT\\", program.console, encoding};

  // expected is kStoreDone for a new or replaced pair and kStoreExists when a closed pair is found
  // again.
  void Open(int expected = kStoreDone) {
    PrepareNameStore(store);
    ASSERT_EQ(OpenNameStore(store), expected);
  }

  // Stores an entry for `surname` with a year and a count.
  int Store(std::string_view surname, std::string_view year = "1850",
            std::uint32_t count = 1) {
    NameEntry& entry = CurrentEntry(store);
    // StoreEntry writes whatever the current entry holds, so it is reset first and no field from
    // an earlier find or store carries over.
    entry = NameEntry{};
    SetField(entry.surname, surname);
    SetField(entry.ancestorYear, year);
    SetField(entry.descendantYear, year);
    SetField(entry.ancestorPlace, "Salem");
    SetField(entry.descendantPlace, "Boston");
    // count becomes the entry's person count.
    return StoreEntry(store, count);
  }

  // The walk from the start: each key with its record number.
  std::vector<std::pair<std::string, long>> Walk() {
    std::vector<std::pair<std::string, long>> walked;
    RewindNames(store);
    // Any result other than kStoreDone ends the walk; NextName gives the key and record number
    // without loading the entry.
    for (auto next = NextName(store); next.result == kStoreDone; next = NextName(store))
      walked.emplace_back(next.key, next.recordNumber);
    return walked;
  }

  std::vector<std::string> WalkedKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, number] : Walk()) keys.push_back(key);
    return keys;
  }

  // The key of an ASCII surname: its first 16 characters in capitals.
  static std::string Key(std::string_view surname) {
    std::string key(surname.substr(0, std::min<std::size_t>(surname.size(), 16)));
    // Only ASCII a to z are raised by 32, so "Smith" gives "SMITH" and other bytes pass unchanged.
    for (char& c : key) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return key;
  }

  static std::string Bytes(const NameEntry& entry) {
    // Copying the packed array into a string lets the tests compare byte ranges with substr.
    auto bytes = NameEntryBytes(entry);
    return std::string(bytes.data(), bytes.size());
  }

  // Returns the code of a thrown RunTimeError, or 0 when work throws none; other exception types
  // pass through.
  int ErrorCodeOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }
};

TEST_F(NameStoreTest, EntryBytesFollowTheRecordLayout) {
  NameEntry entry;
  entry.ancestorInterest = '*';
  SetField(entry.surname, "Smith");
  entry.descendantInterest = ':';
  SetField(entry.ancestorYear, "1850");
  SetField(entry.descendantYear, "1901");
  SetField(entry.ancestorPlace, "Salem, MA");
  SetField(entry.descendantPlace, "Boston");
  // Four distinct bytes show the byte order of the stored count.
  entry.personCount = 0x01020304;
  std::string bytes = Bytes(entry);
  // 4 reserved, 1 interest, 64 surname, 1 interest, 4 and 4 years, 55 and 55 places, 4 count and 1
  // trailing byte make 193.
  ASSERT_EQ(bytes.size(), 193u);
  EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(4, 1), "*");
  EXPECT_EQ(bytes.substr(5, 64), "Smith" + std::string(59, ' '));
  // The descendant interest comes right after the surname, ahead of both years.
  EXPECT_EQ(bytes.substr(69, 9), ":18501901");
  EXPECT_EQ(bytes.substr(78, 55), "Salem, MA" + std::string(46, ' '));
  EXPECT_EQ(bytes.substr(133, 55), "Boston" + std::string(49, ' '));
  // The count comes out lowest byte first, followed by a space.
  EXPECT_EQ(bytes.substr(188), std::string("\x04\x03\x02\x01 ", 5));
  auto array = NameEntryBytes(entry);
  // Bytes to entry and back give the same bytes.
  EXPECT_EQ(Bytes(NameEntryFromBytes(array)), bytes);
}

TEST_F(NameStoreTest, EmptyStoreWalksToTheEndAtOnceWithABlankKey) {
  Open();
  RewindNames(store);
  // A second call shows that the end of the walk persists.
  for (int call = 0; call < 2; ++call) {
    NextNameResult next = NextName(store);
    EXPECT_EQ(next.result, kStoreEndOfWalk);
    EXPECT_EQ(next.key, std::string(16, ' '));
  }
  // NextEntry ends the same way on an empty store.
  EXPECT_EQ(NextEntry(store).result, kStoreEndOfWalk);
}

TEST_F(NameStoreTest, KeysAreTheSixteenCharactersInCapitalsWalkedInByteOrder) {
  struct Case {
    std::vector<std::string> stored;
    std::vector<std::string> walked;
  };
  // Case and surrounding blanks do not make a new key; keys walk in byte order, so space comes
  // before apostrophe and letters; a byte above 127 stays as it is while the letters around it are
  // raised.
  const std::vector<Case> cases = {
      {{"Smith", "SMITH", " smith\t"}, {"SMITH"}},
      {{"Smithe", "SMITH", "SMITHE", "smith"}, {"SMITH", "SMITHE"}},
      {{"O'NEIL", "ONEIL", "O NEIL", "\xA5" "and\xA3"},
       {"O NEIL", "O'NEIL", "ONEIL", "\xA5" "AND\xA3"}},
      {{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPWXYZ"}, {"ABCDEFGHIJKLMNOP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.front());
    // Each case starts from removed files, so no key of an earlier case carries over.
    RemoveNameStoreFiles(store);
    Open();
    for (const auto& surname : c.stored) EXPECT_EQ(Store(surname), kStoreDone);
    EXPECT_EQ(WalkedKeys(), c.walked);
  }
  // The last case's long surnames share one entry, under their first 16
  // characters.
  // (The collection stores a surname cut to those; the store keeps what it is given.)
  ASSERT_EQ(FindEntry(store, "abcdefghijklmnopanything"), kStoreDone);
  EXPECT_EQ(SurnameText(CurrentEntry(store)), "ABCDEFGHIJKLMNOPWXYZ");
}

TEST_F(NameStoreTest, StoringAgainOverwritesTheSameRecordFromTwoOn) {
  Open();
  // Record 1 belongs to the store itself, so Smith gets record 2 and Jones record 3.
  ASSERT_EQ(Store("Smith", "1850", 1), kStoreDone);
  ASSERT_EQ(Store("Jones", "1700", 1), kStoreDone);
  ASSERT_EQ(FindEntry(store, "Smith"), kStoreDone);
  SetField(CurrentEntry(store).ancestorYear, "1790");
  // Storing a present key rewrites its record in place: Smith keeps record 2 and takes year 1790
  // and count 2.
  ASSERT_EQ(StoreEntry(store, 2), kStoreDone);
  EXPECT_EQ(Walk(), (std::vector<std::pair<std::string, long>>{{Key("Jones"), 3},
                                                               {Key("Smith"), 2}}));
  // Clearing the entry first makes the checked values come from the file.
  CurrentEntry(store) = NameEntry{};
  ASSERT_EQ(FindEntry(store, "Smith"), kStoreDone);
  EXPECT_EQ(FieldText(CurrentEntry(store).ancestorYear), "1790");
  EXPECT_EQ(CurrentEntry(store).personCount, 2u);
}

TEST_F(NameStoreTest, CountsAboveTheOldSixteenBitLimitSurvive) {
  Open();
  // Values at and past the 16-bit boundaries up to the 32-bit maximum; each store rewrites the one
  // Smith record.
  for (std::uint32_t count : {32'767u, 32'768u, 65'536u, 1'000'000u, 4'294'967'295u}) {
    ASSERT_EQ(Store("Smith", "1850", count), kStoreDone);
    CurrentEntry(store) = NameEntry{};
    ASSERT_EQ(FindEntry(store, "Smith"), kStoreDone);
    EXPECT_EQ(CurrentEntry(store).personCount, count);
  }
}

TEST_F(NameStoreTest, FindingAnAbsentSurnameLeavesTheCurrentEntryByteForByte) {
  Open();
  Store("Smith");
  NameEntry& entry = CurrentEntry(store);
  // Every field gets a value a load would overwrite, so any partial load would change the bytes.
  entry.reserved = {'r', 'e', 's', 'v'};
  entry.ancestorInterest = '.';
  SetField(entry.surname, "Jones");
  SetField(entry.ancestorPlace, "somewhere odd");
  entry.personCount = 77;
  const std::string before = Bytes(entry);
  const auto reserved = entry.reserved;
  EXPECT_EQ(FindEntry(store, "Jones"), kStoreKeyNotFound);
  // A prefix of a stored key does not match: lookup is on the whole folded key.
  EXPECT_EQ(FindEntry(store, "Smit"), kStoreKeyNotFound);
  EXPECT_EQ(Bytes(CurrentEntry(store)), before);
  EXPECT_EQ(CurrentEntry(store).reserved, reserved);
}

TEST_F(NameStoreTest, WalkPositionFollowsTheLastKeyGiven) {
  Open();
  for (auto surname : {"Adams", "Brown", "Clark", "Davis"}) Store(surname);
  struct Case {
    const char* step;
    std::function<int(NameStore&)> run;
    int result;
    std::string next;  // the key NextName gives afterwards
  };
  // Each step starts from the position the step before left; a failed find, update or delete still
  // moves the walk to where its key would stand, so "Bz" and "Ca" lead to Clark and "Ab" to Adams.
  const std::vector<Case> cases = {
      {"find of a present key", [](NameStore& p) { return FindEntry(p, "Brown"); }, kStoreDone,
       Key("Clark")},
      {"find of an absent key", [](NameStore& p) { return FindEntry(p, "Bz"); }, kStoreKeyNotFound,
       Key("Clark")},
      {"update of an absent key", [](NameStore& p) { return UpdateEntry(p, "Ca"); },
       kStoreKeyNotFound, Key("Clark")},
      {"delete of an absent key", [](NameStore& p) { return DeleteEntry(p, "Ab"); },
       kStoreKeyNotFound, Key("Adams")},
      {"store", [](NameStore& p) {
         // The new key comes from the current entry's surname; its other fields are whatever
         // earlier steps left there.
         SetField(CurrentEntry(p).surname, "Baker");
         return StoreEntry(p, 1);
       }, kStoreDone, Key("Brown")},
      {"rewind", [](NameStore& p) {
         RewindNames(p);
         return kStoreDone;
       }, kStoreDone, Key("Adams")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(c.run(store), c.result);
    EXPECT_EQ(NextName(store).key, c.next);
  }
  // NextName leaves the current entry alone; NextEntry loads it.
  SetField(CurrentEntry(store).surname, "untouched");
  RewindNames(store);
  // After the rewind NextName gives Adams and moves the walk on.
  NextName(store);
  EXPECT_EQ(SurnameText(CurrentEntry(store)), "untouched");
  // NextEntry continues from that position, gives Baker and loads it into the current entry.
  EXPECT_EQ(NextEntry(store).key, Key("Baker"));
  EXPECT_EQ(SurnameText(CurrentEntry(store)), "Baker");
  // At the end the walk stays at the end.
  while (NextName(store).result == kStoreDone) {
  }
  // Once the end is reached, each further call returns kStoreEndOfWalk.
  EXPECT_EQ(NextName(store).result, kStoreEndOfWalk);
}

TEST_F(NameStoreTest, DeletingEveryEntryDuringAWalkVisitsEachOnce) {
  Open();
  std::vector<std::string> stored;
  // Keys are stored in ascending order, so the expected visit order equals the insertion order.
  for (int i = 0; i < 300; ++i) {
    stored.push_back(Key("Name" + std::to_string(1000 + i)));
    Store(stored.back());
  }
  std::vector<std::string> visited;
  RewindNames(store);
  for (auto next = NextEntry(store); next.result == kStoreDone; next = NextEntry(store)) {
    visited.push_back(next.key);
    // Deleting the entry just visited must not make the next NextEntry skip or repeat a key.
    ASSERT_EQ(DeleteEntry(store, next.key), kStoreDone);
  }
  EXPECT_EQ(visited, stored);
  EXPECT_TRUE(Walk().empty());
}

TEST_F(NameStoreTest, UpdateOverwritesOnlyAPresentKey) {
  Open();
  Store("Smith");
  ASSERT_EQ(FindEntry(store, "Smith"), kStoreDone);
  CurrentEntry(store).ancestorInterest = '*';
  EXPECT_EQ(UpdateEntry(store, "Smith"), kStoreDone);
  // Update never inserts: the absent key is refused and the walk still holds one entry.
  EXPECT_EQ(UpdateEntry(store, "Jones"), kStoreKeyNotFound);
  EXPECT_EQ(Walk().size(), 1u);
  ASSERT_EQ(FindEntry(store, "Smith"), kStoreDone);
  EXPECT_EQ(CurrentEntry(store).ancestorInterest, '*');
}

TEST_F(NameStoreTest, FreedRecordsAreReusedMostRecentFirst) {
  Open();
  for (auto surname : {"Adams", "Brown", "Clark"}) Store(surname);  // records 2, 3, 4
  ASSERT_EQ(DeleteEntry(store, "Adams"), kStoreDone);
  ASSERT_EQ(DeleteEntry(store, "Clark"), kStoreDone);
  EXPECT_EQ(DeleteEntry(store, "Clark"), kStoreKeyNotFound);
  // Freed records are reused last freed first: Evans takes Clark's 4, Fox takes Adams's 2, and
  // Gray gets the new record 5.
  for (auto surname : {"Evans", "Fox", "Gray"}) Store(surname);
  EXPECT_EQ(Walk(), (std::vector<std::pair<std::string, long>>{
                        {Key("Brown"), 3}, {Key("Evans"), 4}, {Key("Fox"), 2}, {Key("Gray"), 5}}));
}

TEST_F(NameStoreTest, ReadingRecordsThatHoldNoLiveEntry) {
  Open();
  Store("Adams", "1801");
  Store("Brown", "1802");
  ASSERT_EQ(DeleteEntry(store, "Brown"), kStoreDone);
  struct Case {
    long record;
    std::string surname;  // the surname field read
    std::string year;     // the ancestor year read
  };
  const std::vector<Case> cases = {
      {2, "Adams", "1801"},
      {3, "Brown", "1802"},             // freed: as it was when freed
      {4, std::string(64, '\0'), std::string(4, '\0')},   // beyond the end
      {9999, std::string(64, '\0'), std::string(4, '\0')},
      {0, std::string(64, '\0'), std::string(4, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    ReadEntry(store, c.record);
    EXPECT_EQ(SurnameText(CurrentEntry(store)), c.surname);
    EXPECT_EQ(FieldText(CurrentEntry(store).ancestorYear), c.year);
  }
  // Record 1 is the facility's own: it reads without failing.
  ReadEntry(store, 1);
  // Record 1 holds the store's own data, so its bytes are not all zero.
  EXPECT_NE(Bytes(CurrentEntry(store)), std::string(kNameEntrySize, '\0'));
}

TEST_F(NameStoreTest, ReopenedPairKeepsItsEntriesAndRecordNumbers) {
  Open();
  // Clark gets 2, Adams 3 and Brown 4; deleting Adams frees record 3 before the close.
  for (auto surname : {"Clark", "Adams", "Brown"}) Store(surname, "1777", 5);
  DeleteEntry(store, "Adams");
  const auto before = Walk();
  CloseNameStore(store);
  EXPECT_TRUE(FileExists("TT/TEMP.DBI"));
  EXPECT_TRUE(FileExists("TT/TEMP.DBD"));
  // kStoreExists reports that the earlier pair was found and kept.
  Open(kStoreExists);
  EXPECT_EQ(Walk(), before);
  ASSERT_EQ(FindEntry(store, "Brown"), kStoreDone);
  EXPECT_EQ(CurrentEntry(store).personCount, 5u);
  EXPECT_EQ(FieldText(CurrentEntry(store).ancestorYear), "1777");
  Store("Evans");
  // Brown keeps record 4 after the reopen.
  EXPECT_EQ(Walk().front(), std::make_pair(Key("Brown"), 4L));
  ASSERT_EQ(FindEntry(store, "Evans"), kStoreDone);
  // Evans reuses record 3, freed before the close, so the free records outlast a close and reopen.
  EXPECT_EQ(Walk()[2], std::make_pair(Key("Evans"), 3L));  // the freed record
}

TEST_F(NameStoreTest, RemovedFilesGiveANewCollectionAnEmptyStore) {
  Open();
  Store("Smith");
  RemoveNameStoreFiles(store);
  EXPECT_FALSE(FileExists("TT/TEMP.DBI"));
  EXPECT_FALSE(FileExists("TT/TEMP.DBD"));
  RemoveNameStoreFiles(store);  // nothing to remove is no failure
  Open();
  EXPECT_TRUE(Walk().empty());
  Store("Jones");
  EXPECT_EQ(Walk().front().second, 2);
}

TEST_F(NameStoreTest, DamagedLeftoverPairIsReplacedByAnEmptyStore) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"TT/TEMP.DBI", "not an index at all"},
      {"TT/TEMP.DBI", std::string(12288, '\xff')},
      {"TT/TEMP.DBD", "short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + (": " + c.bytes.substr(0, 20)));
    RemoveNameStoreFiles(store);
    Open();
    Store("Smith");
    CloseNameStore(store);
    WriteFile(c.file, c.bytes);
    // A damaged pair opens with kStoreDone, the result of a new empty store, not kStoreExists.
    Open(kStoreDone);
    EXPECT_TRUE(Walk().empty());
    Store("Jones");
    EXPECT_EQ(Walk(), (std::vector<std::pair<std::string, long>>{{Key("Jones"), 2}}));
  }
}

TEST_F(NameStoreTest, DamagedIndexDuringADeletionIsShownOnTheConsole) {
  Open();
  Store("Doomed");
  Store("Other");
  CloseNameStore(store);
  Open(kStoreExists);
  // Break the flags of the index pages that hold the key, under the open store.
  std::string bytes = ReadFile("TT/TEMP.DBI");
  // The index is scanned in 4096-byte pages, and only pages that contain the key are changed.
  for (std::size_t at = 0; at + 4096 <= bytes.size(); at += 4096) {
    if (bytes.substr(at, 4096).find(Key("Doomed")) != std::string::npos) {
      bytes[at + 10] = 0;
      bytes[at + 11] = 0;
    }
  }
  {
    // Opened for both input and output so the file is overwritten in place rather than truncated,
    // while the store still has it open.
    std::fstream out(driveC / "TT" / "TEMP.DBI", std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The cursor is placed so that the store's message lands on row 3.
  console.Locate(3, 1);
  EXPECT_NE(DeleteEntry(store, "Doomed"), kStoreDone);
  EXPECT_EQ(Row(3), "INDEX FILE CORRUPTION");
}

// Two runs on one output folder: the pair in use by one is refused to the
// other, which neither opens, empties nor deletes it.
TEST_F(NameStoreTest, APairInUseIsRefusedToAnotherStore) {
  Open();
  Store("Smith");
  NameStore other(program.disk, "C:\\TT\\", program.console, encoding);
  // Removal is refused for a pair in use by another store, without an error.
  RemoveNameStoreFiles(other);  // left alone
  // Both locking and opening fail with kErrorWriteProtected, and the first store's entries stay as
  // they were.
  EXPECT_EQ(ErrorCodeOf([&] { LockNameStoreFiles(other); }), kErrorWriteProtected);
  EXPECT_EQ(ErrorCodeOf([&] { OpenNameStore(other); }), kErrorWriteProtected);
  EXPECT_EQ(WalkedKeys(), std::vector<std::string>{Key("Smith")});
  // Once the first lets the pair go with its files, the other may start.
  RemoveNameStoreFiles(store);
  EXPECT_FALSE(FileExists("TT/TEMP.DBI"));
  EXPECT_EQ(OpenNameStore(other), kStoreDone);
}

TEST_F(NameStoreTest, FailuresReachTheErrorHandler) {
  PrepareNameStore(store);
  // Before Open, finds and stores throw kErrorFileNotOpen.
  EXPECT_EQ(ErrorCodeOf([&] { FindEntry(store, "Smith"); }), kErrorFileNotOpen);
  EXPECT_EQ(ErrorCodeOf([&] { StoreEntry(store, 1); }), kErrorFileNotOpen);
  // A missing folder on C: gives kErrorPathNotFound, while the A: drive gives kErrorDriveNotReady.
  store.folder = "C:\\MISSING\\";
  EXPECT_EQ(ErrorCodeOf([&] { OpenNameStore(store); }), kErrorPathNotFound);
  store.folder = "A:";
  EXPECT_EQ(ErrorCodeOf([&] { OpenNameStore(store); }), kErrorDriveNotReady);
}

}  // namespace
}  // namespace kestro
