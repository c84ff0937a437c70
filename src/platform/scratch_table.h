#pragma once
// Scratch tables: byte keys (1 to 500 bytes) with values of any length,
// kept sorted in one file (an LMDB environment without a lock file) so that
// work over very many records needs little memory. The file holds a few
// tables, numbered from 0; keys put in ascending order are appended
// without a search. What the table holds is
// scratch: nothing is synced, and a crash leaves a file the next run replaces.
//
// Failures of the file system are thrown as RunTimeError with the code of
// ErrorCodeFromErrno (61 when the disk is full); a damaged file as 72.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kestro {

inline constexpr std::size_t kScratchKeyMost = 500;

class ScratchTable {
 public:
  // Creates `tables` empty tables (1 to 8) in a file at `path`, replacing
  // any file there.
  ScratchTable(const std::filesystem::path& path, int tables = 1);
  // Closes the file (it stays on disk: Remove deletes it).
  ~ScratchTable();
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;

  // Adds or replaces a value. REQUIRES: 1 <= key.size() <= kScratchKeyMost.
  void Put(int table, std::string_view key, std::string_view value);
  // The value of `key` into `value`; false (value untouched) when absent.
  bool Get(int table, std::string_view key, std::string& value);
  // Removes `key` where present.
  void Erase(int table, std::string_view key);
  // Removes every key of a table.
  void Clear(int table);
  // Removes every key that begins with `prefix`.
  void ErasePrefix(int table, std::string_view prefix);
  // The smallest key greater than `after` that begins with `prefix` (with
  // `after` empty: the smallest with that prefix), and its value; false at
  // the end.
  bool Next(int table, std::string_view prefix, std::string_view after, std::string& key,
            std::string& value);

  // Deletes the file of a table at `path` where it exists.
  static void Remove(const std::filesystem::path& path);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace kestro
