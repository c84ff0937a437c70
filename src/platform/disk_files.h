#pragma once
// The files of the DOS disk: a text file read from start to end, a text file
// written, a file of fixed-length records. Each is registered as open while
// it lives (a second opening fails with 55), and every read, write and
// opening goes through the fault seam of disk_faults.h. Failures are thrown
// as a RunTimeError with the code of ErrorCodeFromErrno.
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_disk.h"
#include "platform/file_replacement.h"
#include "platform/open_files.h"
#include "platform/worker_thread.h"

namespace kestro {

// A file read from start to end; Read is a thin read(2), callers buffer.
class InputFile {
 public:
  // Opens for reading. Fails with 71, 76, 53, 75, 55 (already open).
  InputFile(const DosDisk& disk, std::string_view dosName);
  // Opens a regular file by its host path (a path given on the command
  // line); never waits on a FIFO or device. Fails with 53, 76, 75 (also for
  // anything but a regular file), 55.
  explicit InputFile(const std::filesystem::path& hostPath);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Copies up to `size` bytes into `buffer`; 0 means the end was reached.
  // Fails with 57 or 72 on a read error.
  std::size_t Read(char* buffer, std::size_t size);

  // Reads again from the first byte. Fails with 57.
  void Rewind();

  const std::filesystem::path& hostPath() const { return path_; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  OpenFileId id_{};
};

// A text file written through 1 MiB buffers; lines end with CR LF and no
// end-of-file mark is added. The file appears whole or not at all: what is
// written goes to a temporary file beside it (file_replacement.h), which
// takes the file's name at Close; until then an earlier file of that name
// stays exactly as it was, and Discard, a failure or the value's end
// without Close leave it so. A full buffer goes out on a thread of its own
// while the next one fills (the last goes out at Close), so a write failure
// shows at the next buffer or at Close. A file that this program holds open
// (such as the input being read) is refused with 55.
class OutputFile {
 public:
  // kReplace: the file gets only what is written. kAppend: what is written
  // follows the earlier file's contents (copied to the temporary first).
  enum class Mode { kReplace, kAppend };
  // Fails with 71, 76, 75, 70, 55, 61; with 54 when the name is held by a
  // folder, FIFO, device or socket, 64 for a loop of links.
  OutputFile(const DosDisk& disk, std::string_view dosName, Mode mode);
  // Takes back what was written unless Close has put it in place.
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
  // Writes `bytes` from where they stand, without copying them (a copy
  // loop's unchanged lines, straight from its input's buffer); a short
  // piece is copied as Write copies it. REQUIRES:
  // the caller leaves them unchanged until the second Send after this call,
  // or a Settle, has returned. Through an encoder they are copied as Write
  // copies. Fails as Write does.
  void WriteKept(std::string_view bytes) {
    // A short piece is copied: the system takes a gathered piece at a cost
    // that only a longer copy outweighs.
    if (bytes.size() < kKeptPieceMinimum) {
      Write(bytes);
    } else {
      Keep(bytes);
    }
  }
  // Starts writing out, on the output's thread, everything written so far,
  // once what was sent before has gone out (a failure of that shows here).
  void Send();
  // Sends what is written and waits until it has gone out: no bytes given
  // to WriteKept are used after it. Fails with 61 on a full disk.
  void Settle();

  // Converts what is written from now on as it goes out (text written in
  // one encoding, stored in another): `encoder(bytes, last, out)` gets the
  // written bytes in order, a buffer at a time, `last` with the final piece,
  // and gives in `out` what the file receives.
  using Encoder = std::function<void(std::string_view bytes, bool last, std::string& out)>;
  void SetEncoder(Encoder encoder) { encoder_ = std::move(encoder); }

  // Writes out what the buffer holds and puts the file in place of the
  // earlier one (after fsync); fails with 61 on a full disk, and then the
  // earlier file is as it was.
  void Close();
  // Takes back output left unfinished by a failure or a signal: the
  // temporary goes, an earlier file stays as it was. Never fails; nothing
  // after Close.
  void Discard();
  // Writes out what the buffer holds but leaves the file where it is, never
  // taking its name: the complete text stands at the returned path (a
  // temporary, read by a further step) until Discard or the value's end,
  // and an earlier file of the name stays as it was. Fails as Close does;
  // nothing but Discard after it.
  std::filesystem::path Finish();

  const std::filesystem::path& hostPath() const { return path_; }

 private:
  // Appends where the buffer fills up (then starts writing it out), or fails
  // when the file is closed.
  void Append(std::string_view bytes, bool lineEnd);
  // WriteKept copies pieces shorter than this.
  static constexpr std::size_t kKeptPieceMinimum = 2048;
  // WriteKept of a longer piece.
  void Keep(std::string_view bytes);
  // Starts writing out the full buffer and goes on in the spare one.
  void Flush();
  // Waits for the buffer going out, then writes out what the buffer holds.
  void FlushAll();
  void WriteOut(const char* bytes, std::size_t size);
  // Copies the earlier file's contents to the start of the temporary.
  void CopyEarlier();
  // Sets sending_ to the pieces to go out in order: the kept ones, with the
  // `used` bytes of `buffer` before, between and after them as they came.
  struct KeptPiece;
  void Gather(const char* buffer, std::size_t used, const std::vector<KeptPiece>& kept);
  // Writes sending_ out.
  void WriteOutGathered();
  std::filesystem::path path_;
  std::unique_ptr<FileReplacement> replacement_;  // none once closed or discarded
  int fd_ = -1;                     // the temporary
  std::unique_ptr<char[]> buffer_;  // being filled
  std::unique_ptr<char[]> spare_;   // going out, or free
  std::unique_ptr<WorkerThread> writer_;  // made at the first full buffer
  std::size_t used_ = 0;   // bytes waiting in buffer_
  std::size_t limit_ = 0;  // the buffers' size; 0 when closed
  // Bytes given to WriteKept since the last sending, each with where the
  // buffer stood when it came: buffer bytes up to there go out before it.
  struct KeptPiece {
    const char* bytes;
    std::size_t size;
    std::size_t bufferUsed;
  };
  std::vector<KeptPiece> keptPieces_;
  std::vector<iovec> sending_;  // the pieces going out on the thread
  Encoder encoder_;         // none: the bytes go out as written
  std::string encodedOut_;  // an encoded buffer going out
};

// A file of fixed-length records numbered from 1, read and written by
// number. Records are read from the file as it stands (a missing file reads
// as empty: a record beyond the end, or the part of one that the end cuts
// short, reads as bytes of code 0); written ones are kept until Commit,
// which replaces the file whole (file_replacement.h) with the written
// records in place of the earlier ones and the rest as it was. Without
// Commit the file stays as it was. Fails with 71, 76, 75, 54, 55 on
// opening; 57 on reading; 61 on a full disk at Commit.
class RecordFile {
 public:
  RecordFile(const DosDisk& disk, std::string_view dosName, std::size_t recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::string Read(long recordNumber);
  // REQUIRES: bytes.size() == recordLength.
  void Write(long recordNumber, std::string_view bytes);
  // Puts the written records in the file (a new file where there was none).
  void Commit();

 private:
  void OpenEarlier();
  void CloseEarlier();
  std::filesystem::path path_;
  int fd_ = -1;  // the file as it stands; -1 when there is none
  std::size_t length_;
  std::map<long, std::string> written_;
  OpenFileId id_{};
};

}  // namespace kestro
