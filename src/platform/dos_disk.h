#pragma once
// DOS drives, paths and files on the host file system. Drive C: is the
// folder given to DosDisk (the one KESTRO was started in, or the one named on
// its command line), both its root and its current directory; drives A, B, D
// and E hold no medium. Names match host names without regard to case,
// component by component (the exact spelling wins), and a long GEDCOM file
// name is found under its alias too (short_names.h); new files get the name
// as KESTRO spells it. Every failure is thrown as a RunTimeError with the
// code of ErrorCodeFromErrno; none is returned.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_time_error.h"
#include "platform/worker_thread.h"

namespace kestro {

struct DosListEntry {
  std::string name;  // upper case 8.3 name, or the alias of a long name
  bool isDirectory = false;
};

struct DosListing {
  std::vector<DosListEntry> entries;  // sorted by name
  std::uint64_t freeBytes = 0;
};

class DosDisk {
 public:
  explicit DosDisk(std::filesystem::path startDirectory);

  const std::filesystem::path& startDirectory() const { return start_; }

  // The host path of an existing file or folder named in DOS form ("SMITH.GED",
  // "C:SMITH.GED", "C:\GED\SMITH.GED"). Every DOS name fails with 71 on drives
  // A, B, D, E and with 57 on a drive letter that does not exist (F: and on),
  // and with 51 when it holds a control code. Find fails besides with 76 (a
  // folder on the way is missing) and 53 (the file is missing).
  std::filesystem::path Find(std::string_view dosName) const;

  // The host path for creating or replacing a file of that DOS name: folders
  // matched without case, the file itself matched when it exists, otherwise
  // named as spelled. Fails with 71 or 76.
  std::filesystem::path PathForWriting(std::string_view dosName) const;

  // Entries matching a wildcard ("C:\GED\*.GED") without regard to case that
  // are valid 8.3 names, upper-cased, and the aliases of long GEDCOM file
  // names, sorted by name, with the drive's free bytes. Fails with 71, 76, or
  // 53 when nothing matches.
  DosListing List(std::string_view dosPattern) const;

  // Deletes a file. Fails with 53 when it is missing (or is a folder), 55
  // when this program holds it open.
  void Delete(std::string_view dosName) const;

  // Whether a file (not a folder) of that DOS name exists; never fails.
  bool Exists(std::string_view dosName) const;

  // Whether two DOS names name one and the same existing file (also through
  // different spellings, folders or links); never fails.
  bool SameFile(std::string_view dosName, std::string_view otherDosName) const;

  // Whether a file of that DOS name is open in this program right now
  // (opening it again would fail with 55); never fails.
  bool IsOpen(std::string_view dosName) const;

 private:
  std::filesystem::path start_;
};

// Test seam: makes the Nth call (counting from 1, from now on) of a kind of
// disk operation fail with `error` (an errno value; 0 on a write means a
// write that takes no bytes, as a full disk does). Process-wide; for tests.
enum class DiskOperation { kOpen, kRead, kWrite };
void InjectDiskFault(DiskOperation operation, int nth, int error);
void ClearDiskFaults();

// A file read from start to end; Read is a thin read(2), callers buffer.
class InputFile {
 public:
  // Opens for reading. Fails with 71, 76, 53, 75, 55 (already open).
  InputFile(const DosDisk& disk, std::string_view dosName);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Copies up to `size` bytes into `buffer`; 0 means the end was reached.
  // Fails with 57 or 72 on a read error.
  std::size_t Read(char* buffer, std::size_t size);

  const std::filesystem::path& hostPath() const { return path_; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  std::uint64_t device_ = 0, inode_ = 0;
};

// A text file written through 1 MiB buffers; lines end with CR LF and no
// end-of-file mark is added. A full buffer goes out on a thread of its own
// while the next one fills (the last goes out at Close), so a write failure
// shows at the next buffer or at Close. Opening a file that this program
// holds open (such as the input being read) fails with 55 before anything of
// it is changed.
class OutputFile {
 public:
  enum class Mode { kReplace, kAppend };
  // Fails with 71, 76, 75, 70, 55, 61.
  OutputFile(const DosDisk& disk, std::string_view dosName, Mode mode);
  // Flushes and closes; a failure there is swallowed (call Close to see it).
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Both fail with 52 after Close, and with 61 when a buffer went out to a
  // full disk.
  void Write(std::string_view bytes) {
    // The usual case, copied here: bytes that leave the buffer short of full.
    if (bytes.size() < limit_ - used_) {
      if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      return;
    }
    Append(bytes, false);
  }
  void WriteLine(std::string_view bytes) {  // bytes, then CR LF
    if (bytes.size() + 2 < limit_ - used_) {
      char* at = buffer_.get() + used_;
      if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
      at[bytes.size()] = '\r';
      at[bytes.size() + 1] = '\n';
      used_ += bytes.size() + 2;
      return;
    }
    Append(bytes, true);
  }
  // Writes out what the buffer holds and closes; fails with 61 on a full disk.
  void Close();
  // Closes output left unfinished by a failure or a signal. A file opened
  // for appending is cut back to its length at the opening, so an existing
  // Tiny Tafel is never left with half an addition; a new or replaced file
  // keeps what was written to it (the lines copied before the failure).
  // Never fails; nothing after Close.
  void Discard();

  const std::filesystem::path& hostPath() const { return path_; }

 private:
  // Appends where the buffer fills up (then starts writing it out), or fails
  // when the file is closed.
  void Append(std::string_view bytes, bool lineEnd);
  // Starts writing out the full buffer and goes on in the spare one.
  void Flush();
  // Waits for the buffer going out, then writes out what the buffer holds.
  void FlushAll();
  // Writes bytes out; on a failure the file is cut back to its length at
  // the opening.
  void WriteOut(const char* bytes, std::size_t size);
  int fd_ = -1;
  std::filesystem::path path_;
  std::unique_ptr<char[]> buffer_;  // being filled
  std::unique_ptr<char[]> spare_;   // going out, or free
  std::unique_ptr<WorkerThread> writer_;  // made at the first full buffer
  std::size_t used_ = 0;   // bytes waiting in buffer_
  std::size_t limit_ = 0;  // the buffers' size; 0 when closed
  off_t startSize_ = 0;       // the file's length when opened; restored when a write fails
  bool appending_ = false;
  std::uint64_t device_ = 0, inode_ = 0;
};

// A file of fixed-length records numbered from 1, read and written by
// number; a missing file is created empty. A record beyond the end, or the
// part of one that the end cuts short, reads as bytes of code 0. Fails with
// 71, 76, 75, 70, 55 on opening; 57 on reading; 61 on a full disk.
class RecordFile {
 public:
  RecordFile(const DosDisk& disk, std::string_view dosName, std::size_t recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::string Read(long recordNumber);
  // REQUIRES: bytes.size() == recordLength.
  void Write(long recordNumber, std::string_view bytes);

 private:
  int fd_ = -1;
  std::size_t length_;
  std::uint64_t device_ = 0, inode_ = 0;
};

}  // namespace kestro
