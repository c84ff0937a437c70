#pragma once
// The surname store: one NameEntry per distinct surname, kept in a scratch
// pair (index and data file) in the output folder on the keyed-file
// facility, walked in key (byte) order. A surname's key is its folded form
// (SurnameKeyOf), so ADAMS and Adams are one entry, shown as first stored.
// Every operation leaves a result value; file failures go to the run-time
// error handler.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/dos_disk.h"
#include "platform/file_lock.h"
#include "platform/keyed_file.h"
#include "tafel/tafel_text.h"

namespace kestro {

inline constexpr int kStoreDone = 0;
inline constexpr int kStoreExists = 1001;
inline constexpr int kStoreKeyNotFound = 1005;
inline constexpr int kStoreEndOfWalk = 1006;
// Other results are the keyed-file facility's own (platform/keyed_file.h):
// 1004 duplicate key, 1007 record number outside the data file, 1008 index
// damaged during a deletion.

// A surname holds its first 16 characters: 16 bytes of CP437, up to 64 of
// UTF-8.
inline constexpr std::size_t kSurnameCharacters = 16;
inline constexpr std::size_t kSurnameFieldSize = 64;
// A key holds at most this many bytes (the folded surname, cut between
// characters).
inline constexpr std::size_t kSurnameKeySize = 64;
inline constexpr std::size_t kNameEntrySize = 193;
inline constexpr std::size_t kPlaceSize = 55;

// The 193-byte record, field by field in file order. Text fields are blank
// padded; personCount is a 32-bit little-endian count (bytes 188-191) and
// byte 192 a blank, or "~" for a surname whose years are estimates.
struct NameEntry {
  std::array<char, 4> reserved{};
  char ancestorInterest = ' ';
  std::array<char, kSurnameFieldSize> surname{};
  char descendantInterest = ' ';
  std::array<char, 4> ancestorYear{};
  std::array<char, 4> descendantYear{};
  std::array<char, kPlaceSize> ancestorPlace{};
  std::array<char, kPlaceSize> descendantPlace{};
  std::uint32_t personCount = 0;
  // The years are estimates from the bearers' relatives, not dated births.
  bool estimated = false;
};

// The 145 bytes of an entry, and back.
std::array<char, kNameEntrySize> NameEntryBytes(const NameEntry& entry);
NameEntry NameEntryFromBytes(const std::array<char, kNameEntrySize>& bytes);

// A text padded with blanks or cut to `width` into a field.
template <std::size_t N>
void SetField(std::array<char, N>& field, std::string_view text) {
  const std::size_t size = text.size() < N ? text.size() : N;
  if (size > 0) std::memcpy(field.data(), text.data(), size);
  std::memset(field.data() + size, ' ', N - size);
}
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  return std::string(field.data(), N);
}

// The surname of an entry as the review shows it and the Tiny Tafel writes
// it: the field without its trailing blanks, so that van Buren stays whole.
std::string SurnameText(const NameEntry& entry);

// A surname as the store keeps it: without blanks (or tabs) before or after
// it, cut to its first 16 characters (bytes of a CP437 store, UTF-8
// characters of a UTF-8 one). A view into `surname`.
std::string_view SurnameCut(TafelEncoding encoding, std::string_view surname);

// The key of a surname: SurnameCut of it in capitals (the CP437 fold, or
// Unicode's full upper case and then the composed form, NFC, in a UTF-8
// store: Straße and STRASSE are one), cut to kSurnameKeySize bytes between
// characters. Written to `key`; gives its length (0 for a surname of
// blanks). Without allocation for ASCII names: it runs once per individual
// of a collection.
using SurnameKey = std::array<char, kSurnameKeySize>;
std::size_t SurnameKeyOf(TafelEncoding encoding, std::string_view surname, SurnameKey& key);

struct UndatedSurnames;  // tafel/undated_surnames.h

// The store: its open facility, the current entry and the walk position. It
// holds its scratch pair locked from the start of option 4 until the pair is
// removed, so that another run of the program on the same folder is
// refused instead of losing the pair. Owned by option 4's run (TinyTafelRun).
struct NameStore {
  NameStore(DosDisk& theDisk, std::string theFolder, Console& theConsole,
            const TafelEncoding& theEncoding)
      : disk(theDisk), folder(std::move(theFolder)), console(theConsole), encoding(theEncoding) {}

  DosDisk& disk;
  std::string folder;  // the output folder, which holds the pair
  Console& console;    // where a damaged index is reported
  // The Tiny Tafel's encoding, as option 4's state holds it: it sets the
  // keys.
  const TafelEncoding& encoding;
  std::unique_ptr<KeyedFile> file;   // empty until OpenNameStore
  std::unique_ptr<FileLock> lock;    // while this run holds the pair
  NameEntry current;
  // The record of the current entry where a look-up or a read loaded it.
  long currentRecord = 0;
  // The walk position: a key, or below all keys.
  std::string position;
  bool belowAll = true;
  bool opened = false;  // OpenNameStore ran: the pair holds this run's data
  // The surnames a collection met without a dated bearer, kept for the
  // estimate in a scratch file beside the pair; empty until a collection
  // starts.
  std::shared_ptr<UndatedSurnames> undated;
};

// Readies the store for a collection: a store that was open is closed first,
// and the walk starts below all keys.
void PrepareNameStore(NameStore& store);

// Locks the scratch pair for this run (the data file is created empty where
// it is missing). Fails with 70, touching nothing, when another run holds
// it, and with the file system's codes.
void LockNameStoreFiles(NameStore& store);

// Gives up a lock that this run took before it used the pair (option 4
// left at its header, or ended before its collection): a data file that the
// lock itself made, still empty, is removed with it. Never fails.
void ReleaseUnusedNameStoreLock(NameStore& store);

// Creates the scratch pair in the output folder, or (result 1001) opens the
// existing pair with its entries and record numbers. A leftover pair that is
// damaged (or not a surname store) is replaced by a new, empty one (result
// 0). Locks the pair first where this run does not hold it yet. Fails with
// 70 as LockNameStoreFiles does and with the file system's codes (76 missing
// folder, 75, 61, ...).
int OpenNameStore(NameStore& store);

// Closes the store's files, if open, keeping the lock.
void CloseNameStore(NameStore& store);

// Closes the store's files if open and deletes the scratch pair from the
// output folder where it exists (the index first), so that the next
// OpenNameStore starts empty; the lock goes with the pair. The estimate's
// scratch files (the undated surnames, the family links) go with them. A pair that
// another run holds is left alone. What a new collection, start over and the
// shutdown call. Fails with the file system's codes; a missing file is no
// failure.
void RemoveNameStoreFiles(NameStore& store);

// The current entry all operations pass through.
inline NameEntry& CurrentEntry(NameStore& store) { return store.current; }

// REQUIRES for every operation below but RewindNames: OpenNameStore ran;
// otherwise they fail with 52 (file not open).

// Look-up of a surname by its key: 0 and the entry loaded, or 1005 and the
// current entry left byte for byte as it was.
int FindEntry(NameStore& store, std::string_view surname);
// The same for a key made by SurnameKeyOf.
int FindKey(NameStore& store, std::string_view key);

// Adds the current entry with `count` under `key` (made by SurnameKeyOf of
// its surname), known to be new: one insertion into the index and no
// look-up. 1004 when the key is stored already (nothing changes then).
int AddEntry(NameStore& store, std::string_view key, std::uint32_t count);

// Writes the current entry with `count` to the record `recordNumber` that a
// look-up found for it, without searching the index again.
int RewriteEntry(NameStore& store, long recordNumber, std::uint32_t count);

// Sets personCount, then adds or overwrites the current entry under the key
// of its own surname field (a new entry gets the most recently freed record, or the next
// new one; the first entry of a fresh store gets record 2).
// WARNING: FindEntry and StoreEntry run once each per individual of a
// collection; benchmark (bench/name_store_bench.cpp) any change to them.
int StoreEntry(NameStore& store, std::uint32_t count);

// Overwrites the record of `surname` with the current entry (0), or 1005.
int UpdateEntry(NameStore& store, std::string_view surname);

// Removes `surname` and frees its record (0), or 1005. When the index turns
// out damaged, writes the line "INDEX FILE CORRUPTION" on the console and
// gives a result other than 0 (the key stays).
int DeleteEntry(NameStore& store, std::string_view surname);

// Sets the walk position below all keys.
void RewindNames(NameStore& store);

// The next key after the walk position (result 0) with its record number, or
// 1006 with a key of 16 blanks.
struct NextNameResult {
  int result;
  std::string key;
  long recordNumber;
};
NextNameResult NextName(NameStore& store);

// Loads a record by number into the current entry (record 1: the facility's
// own data; a freed record: its content when freed; beyond the end or below
// 1: zero bytes).
void ReadEntry(NameStore& store, long recordNumber);

// NextName, then ReadEntry of its record unless the walk ended.
NextNameResult NextEntry(NameStore& store);

}  // namespace kestro
