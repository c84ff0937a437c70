#include "tafel/name_store.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/keyed_file.h"
#include "platform/run_time_error.h"

namespace kestro {

using SurnameKey = std::array<char, kSurnameKeySize>;

struct NameStore {
  std::unique_ptr<KeyedFile> file;  // empty until OpenNameStore
  NameEntry current;
  // The walk position: a key, or below all keys.
  SurnameKey position{};
  bool belowAll = true;
  int result = kStoreDone;
};

namespace {

constexpr char kIndexName[] = "TEMP.DBI";
constexpr char kDataName[] = "TEMP.DBD";

void DestroyNameStore(NameStore* store) { delete store; }

NameStore& Store(Program& program) {
  if (program.nameStore == nullptr) throw RunTimeError{kErrorFileNotOpen};
  return *program.nameStore;
}

// The store for an operation on its files: refused with 52 before
// OpenNameStore, so that nothing is silently lost.
NameStore& OpenStore(Program& program) {
  NameStore& store = Store(program);
  if (store.file == nullptr) throw RunTimeError{kErrorFileNotOpen};
  return store;
}

SurnameKey KeyOf(std::string_view surname) {
  SurnameKey key;
  SetField(key, surname);
  return key;
}

std::string_view View(const SurnameKey& key) { return {key.data(), key.size()}; }

void SetPosition(NameStore& store, const SurnameKey& key) {
  store.position = key;
  store.belowAll = false;
}

int Done(NameStore& store, int result) {
  store.result = result;
  return result;
}

// Where the record's first 144 bytes lie in NameEntry just as in the file
// (fields without gaps, a little-endian count at 140), an entry is copied in
// one piece: this runs twice per individual of a collection.
constexpr bool kEntryIsItsBytes =
    std::endian::native == std::endian::little && offsetof(NameEntry, surname) == 5 &&
    offsetof(NameEntry, ancestorYear) == 22 && offsetof(NameEntry, ancestorPlace) == 30 &&
    offsetof(NameEntry, descendantPlace) == 85 && offsetof(NameEntry, personCount) == 140 &&
    sizeof(NameEntry) == 144;

}  // namespace

std::array<char, kNameEntrySize> NameEntryBytes(const NameEntry& entry) {
  std::array<char, kNameEntrySize> bytes;
  if constexpr (kEntryIsItsBytes) {
    std::memcpy(bytes.data(), &entry, sizeof entry);
    bytes[144] = ' ';
    return bytes;
  }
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
  for (int i = 0; i < 4; ++i) *at++ = static_cast<char>(entry.personCount >> (8 * i) & 0xFF);
  *at = ' ';
  return bytes;
}

NameEntry NameEntryFromBytes(const std::array<char, kNameEntrySize>& bytes) {
  NameEntry entry;
  if constexpr (kEntryIsItsBytes) {
    std::memcpy(&entry, bytes.data(), sizeof entry);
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
  for (int i = 3; i >= 0; --i)
    entry.personCount = entry.personCount << 8 | static_cast<unsigned char>(at[i]);
  return entry;
}

void PrepareNameStore(Program& program) {
  program.nameStore.reset();
  program.nameStore =
      std::unique_ptr<NameStore, void (*)(NameStore*)>(new NameStore, DestroyNameStore);
}

int OpenNameStore(Program& program) {
  if (program.nameStore == nullptr) PrepareNameStore(program);
  NameStore& store = *program.nameStore;
  store.file.reset();
  auto index = program.disk.PathForWriting(program.outputDirectory + kIndexName);
  auto data = program.disk.PathForWriting(program.outputDirectory + kDataName);

  int result = KeyedFile::Create(index, data, kSurnameKeySize, kNameEntrySize, store.file);
  if (result == kKeyedExists) {
    int opened = KeyedFile::Open(index, store.file);
    if (opened == kKeyedDone && (store.file->keyLength() != kSurnameKeySize ||
                                 store.file->recordLength() != kNameEntrySize))
      opened = kKeyedDamaged;
    if (opened != kKeyedDone) {
      // A damaged leftover (or another kind of pair) is scratch: start anew.
      store.file.reset();
      KeyedFile::RemovePair(index, data);
      result = KeyedFile::Create(index, data, kSurnameKeySize, kNameEntrySize, store.file);
    }
  }
  store.belowAll = true;
  return Done(store, result == kKeyedExists ? kStoreExists : result);
}

void RemoveNameStoreFiles(Program& program) {
  if (program.nameStore != nullptr) program.nameStore->file.reset();
  KeyedFile::RemovePair(program.disk.PathForWriting(program.outputDirectory + kIndexName),
                        program.disk.PathForWriting(program.outputDirectory + kDataName));
}

NameEntry& CurrentEntry(Program& program) { return Store(program).current; }

int FindEntry(Program& program, std::string_view surname) {
  NameStore& store = OpenStore(program);
  SurnameKey key = KeyOf(surname);
  SetPosition(store, key);
  std::uint32_t number = 0;
  int result = store.file->Find(View(key), number);
  if (result == kKeyedDone) ReadEntry(program, number);
  return Done(store, result);
}

int StoreEntry(Program& program, std::uint32_t count) {
  NameStore& store = OpenStore(program);
  store.current.personCount = count;
  SetPosition(store, store.current.surname);
  auto bytes = NameEntryBytes(store.current);
  std::string_view key = View(store.current.surname);
  std::string_view record(bytes.data(), bytes.size());
  std::uint32_t number = 0;
  if (store.file->Find(key, number) == kKeyedDone)
    return Done(store, store.file->WriteRecord(number, record));
  // A new entry: its record is written before the key that points at it.
  number = store.file->NewRecord();
  store.file->WriteRecord(number, record);
  return Done(store, store.file->Insert(key, number));
}

int UpdateEntry(Program& program, std::string_view surname) {
  NameStore& store = OpenStore(program);
  SurnameKey key = KeyOf(surname);
  SetPosition(store, key);
  std::uint32_t number = 0;
  int result = store.file->Find(View(key), number);
  if (result != kKeyedDone) return Done(store, result);
  auto bytes = NameEntryBytes(store.current);
  return Done(store, store.file->WriteRecord(number, {bytes.data(), bytes.size()}));
}

int DeleteEntry(Program& program, std::string_view surname) {
  NameStore& store = OpenStore(program);
  SurnameKey key = KeyOf(surname);
  SetPosition(store, key);
  int result = store.file->Delete(View(key));
  if (result == kKeyedIndexCorruption) {
    program.console.Write("INDEX FILE CORRUPTION");
    program.console.LineBreak();
  }
  return Done(store, result);
}

void RewindNames(Program& program) {
  NameStore& store = Store(program);
  store.belowAll = true;
  store.result = kStoreDone;
}

NextNameResult NextName(Program& program) {
  NameStore& store = OpenStore(program);
  std::string key;
  std::uint32_t number = 0;
  int result =
      store.file->Next(store.belowAll ? std::string_view() : View(store.position), key, number);
  if (result != kKeyedDone) {
    Done(store, kStoreEndOfWalk);
    return {kStoreEndOfWalk, std::string(kSurnameKeySize, ' '), 0};
  }
  std::memcpy(store.position.data(), key.data(), kSurnameKeySize);
  store.belowAll = false;
  Done(store, kStoreDone);
  return {kStoreDone, std::move(key), static_cast<long>(number)};
}

void ReadEntry(Program& program, long recordNumber) {
  NameStore& store = OpenStore(program);
  std::array<char, kNameEntrySize> bytes;
  store.file->ReadRecord(recordNumber, bytes.data());
  store.current = NameEntryFromBytes(bytes);
  store.result = kStoreDone;
}

NextNameResult NextEntry(Program& program) {
  NextNameResult next = NextName(program);
  if (next.result == kStoreDone) ReadEntry(program, next.recordNumber);
  return next;
}

std::string SurnameText(const NameEntry& entry) {
  std::size_t size = entry.surname.size();
  while (size > 0 && entry.surname[size - 1] == ' ') --size;
  return std::string(entry.surname.data(), size);
}

}  // namespace kestro
