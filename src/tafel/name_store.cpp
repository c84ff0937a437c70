/*
 * Keeps one record per distinct surname in a keyed index-and-data pair, with its folded key,
 * lookups, inserts, rewrites, deletions and a walk in key order. NameEntryBytes and
 * NameEntryFromBytes convert between the in-memory entry and the 193-byte record. Every operation
 * passes through the NameStore's shared state: the open file, the lock, the current entry with its
 * record number, and the walk position. OpenNameStore must run first, since OpenStore throws for
 * any entry operation on a store without a file. RemoveNameStoreFiles deletes the pair and drops
 * the lock.
 */
#include "tafel/name_store.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "common/high_byte.h"
#include "platform/keyed_file.h"
#include "platform/run_time_error.h"
#include "platform/unicode_text.h"
#include "tafel/tafel_text.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

// The scratch pair's names in the output folder.
constexpr char kIndexName[] = "TEMP.DBI";
// The lock is taken on this file's path, so this is also the file a fresh lock may create empty.
constexpr char kDataName[] = "TEMP.DBD";

// The store for an operation on its files: refused with 52 before
// OpenNameStore, so that nothing is silently lost.
NameStore& OpenStore(NameStore& store) {
  // Throws rather than returning a result code, so a caller's result checks never see this case.
  if (store.file == nullptr) throw RunTimeError{kErrorFileNotOpen};
  return store;
}

// The folder string is joined to the name as is, with no separator added.
std::string DosNameOf(const NameStore& store, const char* name) { return store.folder + name; }

std::filesystem::path PathOf(const NameStore& store, const char* name) {
  return store.disk.PathForWriting(DosNameOf(store, name));
}

// Checking first means a missing file never reaches Delete.
void DeleteIfPresent(const DosDisk& disk, const std::string& dosName) {
  if (disk.Exists(dosName)) disk.Delete(dosName);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a byte begins a UTF-8 character (it is no continuation byte).
bool BeginsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The start of UTF-8 text of at most `limit` bytes that ends between two
// characters.
std::size_t Utf8CutLength(std::string_view text, std::size_t limit) {
  // This also keeps text[limit], read below, inside the text.
  if (text.size() <= limit) return text.size();
  // This steps back from the byte just past the cut. With limit 64 and a two-byte character at
  // 63..64, text[64] is a continuation byte, so the cut falls at 63, before that character.
  std::size_t size = limit;
  while (size > 0 && !BeginsCharacter(text[size])) --size;
  return size;
}

// The key of the current entry's surname.
std::string_view CurrentKey(NameStore& store, SurnameKey& key) {
  // The returned view points into the caller's `key`, which must outlive it.
  const std::string surname = SurnameText(store.current);
  return {key.data(), SurnameKeyOf(store.encoding, surname, key)};
}

void SetPosition(NameStore& store, std::string_view key) {
  store.position.assign(key);
  // Each lookup, add, store, update and delete moves the walk here, so a following NextName
  // continues after that key.
  store.belowAll = false;
}

// Where the record's first 192 bytes lie in NameEntry just as in the file
// (fields without gaps, a little-endian count at 188), an entry is copied in
// one piece: this runs for each surname of a collection.
constexpr bool kEntryIsItsBytes =
    std::endian::native == std::endian::little && offsetof(NameEntry, surname) == 5 &&
    offsetof(NameEntry, ancestorYear) == 70 && offsetof(NameEntry, ancestorPlace) == 78 &&
    offsetof(NameEntry, descendantPlace) == 133 && offsetof(NameEntry, personCount) == 188 &&
    offsetof(NameEntry, estimated) == 192;
// The mark of an estimated entry in byte 192.
constexpr char kEstimatedMark = '~';

}  // namespace

std::array<char, kNameEntrySize> NameEntryBytes(const NameEntry& entry) {
  std::array<char, kNameEntrySize> bytes;
  if constexpr (kEntryIsItsBytes) {
    std::memcpy(bytes.data(), &entry, 192);
    bytes[192] = entry.estimated ? kEstimatedMark : ' ';
    return bytes;
  }
  // The field widths total 188 bytes (4+1+64+1+4+4+55+55), followed by the 4 count bytes and the
  // mark.
  char* at = bytes.data();
  auto put = [&at](const char* field, std::size_t width) {
    std::memcpy(at, field, width);
    at += width;
  };
  put(entry.reserved.data(), entry.reserved.size());
  put(&entry.ancestorInterest, 1);
  put(entry.surname.data(), entry.surname.size());
  put(&entry.descendantInterest, 1);
  put(entry.ancestorYear.data(), entry.ancestorYear.size());
  put(entry.descendantYear.data(), entry.descendantYear.size());
  put(entry.ancestorPlace.data(), entry.ancestorPlace.size());
  put(entry.descendantPlace.data(), entry.descendantPlace.size());
  // This writes the low byte first. For a count of 300 (0x12C) the bytes are 2C 01 00 00.
  for (int i = 0; i < 4; ++i) *at++ = static_cast<char>(entry.personCount >> (8 * i) & 0xFF);
  *at = entry.estimated ? kEstimatedMark : ' ';
  return bytes;
}

NameEntry NameEntryFromBytes(const std::array<char, kNameEntrySize>& bytes) {
  NameEntry entry;
  if constexpr (kEntryIsItsBytes) {
    // Any byte other than '~' in position 192 reads as not estimated.
    std::memcpy(static_cast<void*>(&entry), bytes.data(), 192);
    entry.estimated = bytes[192] == kEstimatedMark;
    return entry;
  }
  const char* at = bytes.data();
  auto get = [&at](char* field, std::size_t width) {
    std::memcpy(field, at, width);
    at += width;
  };
  get(entry.reserved.data(), entry.reserved.size());
  get(&entry.ancestorInterest, 1);
  get(entry.surname.data(), entry.surname.size());
  get(&entry.descendantInterest, 1);
  get(entry.ancestorYear.data(), entry.ancestorYear.size());
  get(entry.descendantYear.data(), entry.descendantYear.size());
  get(entry.ancestorPlace.data(), entry.ancestorPlace.size());
  get(entry.descendantPlace.data(), entry.descendantPlace.size());
  entry.personCount = 0;
  // `at` stands on byte 188. Reading 2C 01 00 00 from at[3] down gives 0, 0, 0x01 and then 0x12C,
  // which is 300.
  for (int i = 3; i >= 0; --i)
    entry.personCount = entry.personCount << 8 | static_cast<unsigned char>(at[i]);
  entry.estimated = at[4] == kEstimatedMark;
  return entry;
}

void PrepareNameStore(NameStore& store) {
  // The lock and the opened flag stay as they are.
  store.file.reset();
  store.belowAll = true;
}

void LockNameStoreFiles(NameStore& store) {
  // A lock that has lost its hold is replaced; the old object is destroyed before a new one is
  // made on the same path.
  if (store.lock != nullptr && store.lock->StillHeld()) return;
  store.lock.reset();
  store.lock = std::make_unique<FileLock>(PathOf(store, kDataName));
}

void ReleaseUnusedNameStoreLock(NameStore& store) {
  // Nothing happens without a lock. Once OpenNameStore has run, the pair holds this run's data and
  // must stay.
  if (store.lock == nullptr || store.opened) return;
  // Only a data file that this lock itself created is deleted; a file that existed before is left.
  if (store.lock->Created() && store.lock->StillHeld()) {
    try {
      DeleteIfPresent(store.disk, DosNameOf(store, kDataName));
    } catch (const RunTimeError&) {
      // An empty scratch file left behind harms nothing.
    }
  }
  // The lock is dropped even when the deletion failed.
  store.lock.reset();
}

int OpenNameStore(NameStore& store) {
  // The flag is set before anything below can throw, so ReleaseUnusedNameStoreLock leaves the data
  // file alone after a failed open.
  store.opened = true;
  store.file.reset();
  LockNameStoreFiles(store);
  const auto index = PathOf(store, kIndexName);
  const auto data = PathOf(store, kDataName);

  int result = KeyedFile::Create(index, data, kSurnameKeySize, kNameEntrySize, store.file);
  if (result == kKeyedExists) {
    int opened = KeyedFile::Open(index, store.file);
    // A pair whose key or record length differs from the surname store's is treated like a damaged
    // one.
    if (opened == kKeyedDone && (store.file->keyLength() != kSurnameKeySize ||
                                 store.file->recordLength() != kNameEntrySize))
      opened = kKeyedDamaged;
    if (opened != kKeyedDone) {
      // A damaged leftover (or another kind of pair) is scratch: start anew,
      // on a new data file locked afresh.
      store.file.reset();
      // The lock goes before RemovePair and is taken again afterwards, which may create the new
      // data file empty.
      store.lock.reset();
      KeyedFile::RemovePair(index, data);
      LockNameStoreFiles(store);
      result = KeyedFile::Create(index, data, kSurnameKeySize, kNameEntrySize, store.file);
    }
  }
  // Each open restarts the walk below all keys.
  store.belowAll = true;
  // The facility's existing-pair code is given as kStoreExists; other codes, such as 0 from a
  // fresh create, pass through.
  return result == kKeyedExists ? kStoreExists : result;
}

void CloseNameStore(NameStore& store) {
  store.file.reset();
  // The undated table closes with the pair; the lock is kept.
  if (store.undated != nullptr) store.undated->table.reset();
}

void RemoveNameStoreFiles(NameStore& store) {
  store.file.reset();
  const DosDisk& disk = store.disk;
  // The estimate's files are this run's once it has started a collection.
  auto removeEstimateFiles = [&store, &disk] {
    if (store.undated == nullptr) return;
    store.undated->table.reset();
    for (const char* name : {kUndatedFileName, kLinksFileName}) {
      DeleteIfPresent(disk, DosNameOf(store, name));
    }
  };
  const std::string index = DosNameOf(store, kIndexName);
  const std::string data = DosNameOf(store, kDataName);
  // With neither file present, no lock is taken; only the estimate files go, and any lock is
  // dropped.
  if (!disk.Exists(index) && !disk.Exists(data)) {
    removeEstimateFiles();
    store.lock.reset();
    return;
  }
  try {
    // The lock comes before any deletion. A write-protected error is taken as another run holding
    // the pair, and the function returns with nothing deleted, estimate files included.
    LockNameStoreFiles(store);
  } catch (const RunTimeError& error) {
    // Another run's pair is not ours to delete.
    if (error.code == kErrorWriteProtected) return;
    throw;
  }
  // A scratch file that is already gone is no failure.
  removeEstimateFiles();
  // The index goes before the data file.
  DeleteIfPresent(disk, index);
  DeleteIfPresent(disk, data);
  store.lock.reset();
}

std::string_view SurnameCut(TafelEncoding encoding, std::string_view surname) {
  while (!surname.empty() && IsBlank(surname.front())) surname.remove_prefix(1);
  while (!surname.empty() && IsBlank(surname.back())) surname.remove_suffix(1);
  // In CP437 one byte is one character, so the cut is 16 bytes.
  if (encoding != TafelEncoding::kUtf8) return surname.substr(0, kSurnameCharacters);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < surname.size(); ++i) {
    // The count only rises on a start byte, so the cut falls at the start of the 17th character
    // and never splits one.
    if (BeginsCharacter(surname[i]) && ++characters > kSurnameCharacters) {
      return surname.substr(0, i);
    }
  }
  return surname;
}

std::size_t SurnameKeyOf(TafelEncoding encoding, std::string_view surname, SurnameKey& key) {
  const std::string_view cut = SurnameCut(encoding, surname);
  if (!HasHighByte(cut)) {
    // ASCII letters fold alike in both sets.
    const std::size_t size = cut.size() < kSurnameKeySize ? cut.size() : kSurnameKeySize;
    for (std::size_t i = 0; i < size; ++i) {
      const char c = cut[i];
      key[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return size;
  }
  const std::string folded =
      encoding == TafelEncoding::kUtf8 ? Utf8FullUpper(cut) : TafelFoldUpper(encoding, cut);
  // Folding can lengthen the text (ß becomes SS), so the result is cut again to 64 bytes between
  // characters.
  const std::size_t size = Utf8CutLength(folded, kSurnameKeySize);
  std::memcpy(key.data(), folded.data(), size);
  return size;
}

int FindEntry(NameStore& store, std::string_view surname) {
  SurnameKey key;
  // The key buffer lives until FindKey returns, which is all the view needs.
  return FindKey(store, {key.data(), SurnameKeyOf(store.encoding, surname, key)});
}

int FindKey(NameStore& store, std::string_view key) {
  OpenStore(store);
  SetPosition(store, key);
  // A blank surname gives an empty key and 1005 without a search, yet the walk position has still
  // moved.
  if (key.empty()) return kStoreKeyNotFound;
  std::uint32_t number = 0;
  int result = store.file->Find(key, number);
  // On a miss, the current entry and currentRecord are untouched.
  if (result == kKeyedDone) ReadEntry(store, number);
  return result;
}

int AddEntry(NameStore& store, std::string_view key, std::uint32_t count) {
  OpenStore(store);
  // The count is set on the current entry even when the insertion fails.
  store.current.personCount = count;
  SetPosition(store, key);
  const auto bytes = NameEntryBytes(store.current);
  // The record is written before the key that points at it.
  const std::uint32_t number = store.file->NewRecord();
  store.file->WriteRecord(number, {bytes.data(), bytes.size()});
  const int result = store.file->Insert(key, number);
  // currentRecord follows only a successful insertion.
  if (result == kKeyedDone) store.currentRecord = number;
  return result;
}

int RewriteEntry(NameStore& store, long recordNumber, std::uint32_t count) {
  OpenStore(store);
  store.current.personCount = count;
  const auto bytes = NameEntryBytes(store.current);
  // The number is written to as given, with no index lookup.
  return store.file->WriteRecord(static_cast<std::uint32_t>(recordNumber),
                                 {bytes.data(), bytes.size()});
}

int StoreEntry(NameStore& store, std::uint32_t count) {
  OpenStore(store);
  store.current.personCount = count;
  SurnameKey keyBytes;
  // The key comes from the current entry's own surname field, not from a parameter.
  const std::string_view key = CurrentKey(store, keyBytes);
  SetPosition(store, key);
  // A blank surname is refused with 1005, and nothing is written.
  if (key.empty()) return kStoreKeyNotFound;
  auto bytes = NameEntryBytes(store.current);
  std::string_view record(bytes.data(), bytes.size());
  std::uint32_t number = 0;
  if (store.file->Find(key, number) == kKeyedDone)
    return store.file->WriteRecord(number, record);
  // A new entry: its record is written before the key that points at it.
  number = store.file->NewRecord();
  store.file->WriteRecord(number, record);
  return store.file->Insert(key, number);
}

int UpdateEntry(NameStore& store, std::string_view surname) {
  OpenStore(store);
  SurnameKey keyBytes;
  const std::string_view key(keyBytes.data(), SurnameKeyOf(store.encoding, surname, keyBytes));
  SetPosition(store, key);
  if (key.empty()) return kStoreKeyNotFound;
  std::uint32_t number = 0;
  int result = store.file->Find(key, number);
  if (result != kKeyedDone) return result;
  auto bytes = NameEntryBytes(store.current);
  // The current entry is written as it stands; its personCount is not changed here.
  return store.file->WriteRecord(number, {bytes.data(), bytes.size()});
}

int DeleteEntry(NameStore& store, std::string_view surname) {
  OpenStore(store);
  SurnameKey keyBytes;
  const std::string_view key(keyBytes.data(), SurnameKeyOf(store.encoding, surname, keyBytes));
  SetPosition(store, key);
  if (key.empty()) return kStoreKeyNotFound;
  int result = store.file->Delete(key);
  // The console message is the only extra step; the facility's result is returned in every case.
  if (result == kKeyedIndexCorruption) {
    store.console.Write("INDEX FILE CORRUPTION");
    store.console.LineBreak();
  }
  return result;
}

void RewindNames(NameStore& store) {
    // The old position text stays but is ignored while belowAll is set.
    store.belowAll = true;
}

NextNameResult NextName(NameStore& store) {
  OpenStore(store);
  std::string key;
  std::uint32_t number = 0;
  // An empty view asks for the smallest key.
  int result = store.file->Next(store.belowAll ? std::string_view() : store.position, key, number);
  // Every result other than kKeyedDone, errors included, is reported as the end of the walk, with
  // record 0.
  if (result != kKeyedDone) {
    return {kStoreEndOfWalk, std::string(kSurnameCharacters, ' '), 0};
  }
  // Moving the position to the returned key makes repeated calls step through the keys in order.
  SetPosition(store, key);
  return {kStoreDone, std::move(key), static_cast<long>(number)};
}

void ReadEntry(NameStore& store, long recordNumber) {
  OpenStore(store);
  std::array<char, kNameEntrySize> bytes;
  store.file->ReadRecord(recordNumber, bytes.data());
  store.current = NameEntryFromBytes(bytes);
  store.currentRecord = recordNumber;
}

NextNameResult NextEntry(NameStore& store) {
  NextNameResult next = NextName(store);
  // On the end of the walk, the current entry is left as it was.
  if (next.result == kStoreDone) ReadEntry(store, next.recordNumber);
  return next;
}

std::string SurnameText(const NameEntry& entry) {
  std::size_t size = entry.surname.size();
  while (size > 0 && entry.surname[size - 1] == ' ') --size;
  return std::string(entry.surname.data(), size);
}

}  // namespace kestro
