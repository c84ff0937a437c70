#pragma once
// The keyed-file facility: a B+tree index of byte keys of at most a fixed
// length over a data file of fixed-length records, addressed by record
// number. Keys are compared byte by byte, a key that is the start of a
// longer one first (SMITH before SMITHE).
//
// The index is an LMDB environment in one file (no lock file). It holds a
// database of keys (byte order, no duplicates, value = a 32-bit record
// number) and one of the facility's own data (key length, data file name,
// record length). The data file holds records numbered from 1; record 1 is
// the facility's header (record count, head of the free list), and a freed
// record links to the next free one through its first 4 bytes, so the most
// recently freed record is the first one reused.
//
// The pair is scratch space: writes are grouped into long-lived index
// transactions without fsync and go to the data file through a write-back
// cache. The order of writes still keeps a crash harmless: a data record
// reaches the file before the index entry that points at it is committed,
// and an index entry's removal is committed before its record is freed, so
// a crash can leak a record but never point a key at another key's data.
//
// Failures of the file system are thrown as RunTimeError with the code of
// ErrorCodeFromErrno; a damaged index met in the middle of work (other than a
// deletion, which reports it) is thrown as RunTimeError 72.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kestro {

// Result values of the facility.
inline constexpr int kKeyedDone = 0;
inline constexpr int kKeyedExists = 1001;          // create refused: the index exists
inline constexpr int kKeyedDamaged = 1003;         // the pair is not a sound keyed file
inline constexpr int kKeyedDuplicateKey = 1004;    // insert of a key already present
inline constexpr int kKeyedNotFound = 1005;        // no such key
inline constexpr int kKeyedEnd = 1006;             // no greater key in the walk
inline constexpr int kKeyedBadRecord = 1007;       // record number outside the data file
inline constexpr int kKeyedIndexCorruption = 1008; // the index broke during a deletion

class KeyedFile {
 public:
  // Creates a new pair: the index at `indexPath` (refused with kKeyedExists
  // when that file exists; nothing is touched then) and the data file at
  // `dataPath` (replaced when it exists). On kKeyedDone `file` holds the open
  // pair. REQUIRES: 1 <= keyLength <= 255, 24 <= recordLength <= 65536.
  // Fails with the file system's codes (76 missing folder, 75, 61, ...).
  static int Create(const std::filesystem::path& indexPath,
                    const std::filesystem::path& dataPath, std::size_t keyLength,
                    std::size_t recordLength, std::unique_ptr<KeyedFile>& file);

  // Opens an existing pair: the index first, then the data file whose name
  // (relative to the index's folder) and record length the index keeps.
  // Gives kKeyedDamaged, touching nothing, when either file is missing or is
  // not a sound keyed file; the check runs in a child process, so that no
  // damage can bring this process down. A free list that leads astray is cut
  // where it does (the records after the cut are leaked).
  static int Open(const std::filesystem::path& indexPath, std::unique_ptr<KeyedFile>& file);

  // Deletes the index and the data file where they exist. Fails with the
  // file system's codes (a missing file is no failure).
  static void RemovePair(const std::filesystem::path& indexPath,
                         const std::filesystem::path& dataPath);

  // Commits and closes; a failure there is swallowed (call Close to see it).
  ~KeyedFile();
  KeyedFile(const KeyedFile&) = delete;
  KeyedFile& operator=(const KeyedFile&) = delete;

  // Writes out all pending work and closes both files. Later calls of any
  // other operation are refused with RunTimeError 52.
  void Close();

  std::size_t keyLength() const;
  std::size_t recordLength() const;
  // The highest record number in the data file (1 when it holds no entry).
  std::uint32_t recordCount() const;

  // Exact look-up. REQUIRES for all keys below: 1 <= key.size() <= keyLength().
  // Gives kKeyedDone and the record number, or kKeyedNotFound.
  // WARNING: Find and WriteRecord run once or twice per individual during a
  // collection; benchmark (bench/name_store_bench.cpp) any change to them.
  int Find(std::string_view key, std::uint32_t& recordNumber);

  // Adds a key pointing at a record given by NewRecord. REQUIRES: the record
  // was written first. Gives kKeyedDone or kKeyedDuplicateKey.
  int Insert(std::string_view key, std::uint32_t recordNumber);

  // Removes a key and frees its record (kKeyedDone), or kKeyedNotFound. When
  // the index turns out damaged the key stays and the result is
  // kKeyedIndexCorruption.
  int Delete(std::string_view key);

  // A record number for a new entry: the most recently freed record, or a
  // new one at the end of the data file.
  std::uint32_t NewRecord();

  // Writes a record given by NewRecord or Find (the first 4 bytes are the
  // facility's and are written as zero). Gives kKeyedDone, or kKeyedBadRecord
  // for record 1 and numbers beyond the data file.
  // REQUIRES: bytes.size() == recordLength().
  int WriteRecord(std::uint32_t recordNumber, std::string_view bytes);

  // Reads a record into `bytes` (recordLength() bytes). Record 1 is the
  // facility's header, a freed record reads as it was when freed, and a
  // number beyond the data file (or below 1) as bytes of code 0.
  void ReadRecord(long recordNumber, char* bytes);

  // The smallest key greater than `after` (or the smallest of all when
  // `after` is empty), with its record number: kKeyedDone, or kKeyedEnd.
  int Next(std::string_view after, std::string& key, std::uint32_t& recordNumber);

  // Writes out the data file's cache and commits the index transaction.
  void Commit();

  struct State;

 private:
  explicit KeyedFile(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace kestro
