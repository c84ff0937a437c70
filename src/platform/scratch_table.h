#pragma once
// A scratch table: byte keys (1 to 500 bytes) with values of any length,
// kept sorted in one file (an LMDB environment without a lock file) so that
// work over very many records needs little memory. What the table holds is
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
  // Creates an empty table at `path`, replacing any file there.
  explicit ScratchTable(const std::filesystem::path& path);
  // Closes the file (it stays on disk: Remove deletes it).
  ~ScratchTable();
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;

  // Adds or replaces a value. REQUIRES: 1 <= key.size() <= kScratchKeyMost.
  void Put(std::string_view key, std::string_view value);
  // The value of `key` into `value`; false (value untouched) when absent.
  bool Get(std::string_view key, std::string& value);
  // Removes `key` where present.
  void Erase(std::string_view key);
  // Removes every key that begins with `prefix`.
  void ErasePrefix(std::string_view prefix);
  // The smallest key greater than `after` that begins with `prefix` (with
  // `after` empty: the smallest with that prefix), and its value; false at
  // the end.
  bool Next(std::string_view prefix, std::string_view after, std::string& key, std::string& value);

  // Deletes the file of a table at `path` where it exists.
  static void Remove(const std::filesystem::path& path);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace kestro
