#pragma once
// The surname store: one 145-byte NameEntry per distinct surname, kept in the
// scratch pair TEMP.DBI (index) and TEMP.DBD (data) in the output folder on
// the keyed-file facility, walked in key (byte) order. Every operation leaves
// a result value; file failures go to the run-time error handler.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

inline constexpr int kStoreDone = 0;
inline constexpr int kStoreExists = 1001;
inline constexpr int kStoreKeyNotFound = 1005;
inline constexpr int kStoreEndOfWalk = 1006;
// Other results are the keyed-file facility's own (platform/keyed_file.h):
// 1004 duplicate key, 1007 record number outside the data file, 1008 index
// damaged during a deletion.

inline constexpr std::size_t kNameEntrySize = 145;
inline constexpr std::size_t kSurnameKeySize = 16;
inline constexpr std::size_t kPlaceSize = 55;

// The 145-byte record, field by field in file order. Text fields are blank
// padded; personCount is a 32-bit little-endian count (bytes 140-143) and
// byte 144 a blank.
struct NameEntry {
  std::array<char, 4> reserved{};
  char ancestorInterest = ' ';
  std::array<char, kSurnameKeySize> surname{};
  char descendantInterest = ' ';
  std::array<char, 4> ancestorYear{};
  std::array<char, 4> descendantYear{};
  std::array<char, kPlaceSize> ancestorPlace{};
  std::array<char, kPlaceSize> descendantPlace{};
  std::uint32_t personCount = 0;
};

// The 145 bytes of an entry, and back.
std::array<char, kNameEntrySize> NameEntryBytes(const NameEntry& entry);
NameEntry NameEntryFromBytes(const std::array<char, kNameEntrySize>& bytes);

// A text padded with blanks or cut to `width` into a field.
template <std::size_t N>
void SetField(std::array<char, N>& field, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : ' ';
}
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  return std::string(field.data(), N);
}

// The surname of an entry as the review shows it and the Tiny Tafel writes
// it: the field without its trailing blanks, so that van Buren stays whole.
std::string SurnameText(const NameEntry& entry);

// The store: its open facility, the current entry, the walk position and the
// result of the last operation. Lives in Program::nameStore while open.
struct NameStore;

// Readies the facility (creates Program::nameStore, not yet open; a store
// that was open is closed first).
void PrepareNameStore(Program& program);

// Creates TEMP.DBI and TEMP.DBD in the output folder, or (result 1001) opens
// the existing pair with its entries and record numbers. A leftover pair that
// is damaged (or not a surname store) is replaced by a new, empty one (result
// 0). Fails with the file system's codes (76 missing folder, 75, 61, ...).
int OpenNameStore(Program& program);

// Closes the store's files if open and deletes TEMP.DBI and TEMP.DBD from the
// output folder where they exist, so that the next OpenNameStore starts
// empty (a new collection calls it before OpenNameStore). Fails with the file
// system's codes; a missing file is no failure.
void RemoveNameStoreFiles(Program& program);

// The current entry all operations pass through.
// REQUIRES (also for every operation below): PrepareNameStore ran, and for
// all but CurrentEntry and RewindNames OpenNameStore too; otherwise they fail
// with 52 (file not open).
NameEntry& CurrentEntry(Program& program);

// Exact look-up: 0 and the entry loaded, or 1005 and the current entry left
// byte for byte as it was.
int FindEntry(Program& program, std::string_view surname);

// Sets personCount, then adds or overwrites the current entry under its own
// surname field (a new entry gets the most recently freed record, or the next
// new one; the first entry of a fresh store gets record 2).
// WARNING: FindEntry and StoreEntry run once each per individual of a
// collection; benchmark (bench/name_store_bench.cpp) any change to them.
int StoreEntry(Program& program, std::uint32_t count);

// Overwrites the record of `surname` with the current entry (0), or 1005.
int UpdateEntry(Program& program, std::string_view surname);

// Removes `surname` and frees its record (0), or 1005. When the index turns
// out damaged, writes the line "INDEX FILE CORRUPTION" on the console and
// gives a result other than 0 (the key stays).
int DeleteEntry(Program& program, std::string_view surname);

// Sets the walk position below all keys.
void RewindNames(Program& program);

// The next key after the walk position (result 0) with its record number, or
// 1006 with a key of 16 blanks.
struct NextNameResult {
  int result;
  std::string key;   // 16 bytes
  long recordNumber;
};
NextNameResult NextName(Program& program);

// Loads a record by number into the current entry (record 1: the facility's
// own data; a freed record: its content when freed; beyond the end or below
// 1: zero bytes).
void ReadEntry(Program& program, long recordNumber);

// NextName, then ReadEntry of its record unless the walk ended.
NextNameResult NextEntry(Program& program);

}  // namespace kestro
