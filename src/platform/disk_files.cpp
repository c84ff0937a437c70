#include "platform/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/disk_faults.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// OutputFile writes its buffer out once it holds this much.
constexpr std::size_t kOutputBufferSize = std::size_t{1} << 20;

[[noreturn]] void Fail(int code) { throw RunTimeError{code}; }
[[noreturn]] void FailErrno(int error) { Fail(ErrorCodeFromErrno(error)); }

}  // namespace

// ---- InputFile ----------------------------------------------------------

InputFile::InputFile(const DosDisk& disk, std::string_view dosName) : path_(disk.Find(dosName)) {
  fd_ = DiskOpen(path_, O_RDONLY);
  id_ = AdmitOpenFile(fd_);
  RegisterOpenFile(id_);
}

InputFile::InputFile(const std::filesystem::path& hostPath) : path_(hostPath) {
  // Opened without waiting, so that a FIFO cannot hold the program; only a
  // regular file is read.
  fd_ = DiskOpen(path_, O_RDONLY | O_NONBLOCK);
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    FailErrno(EACCES);
  }
  id_ = AdmitOpenFile(fd_);
  RegisterOpenFile(id_);
}

InputFile::~InputFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  UnregisterOpenFile(id_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  return DiskRead(fd_, buffer, size);
}

void InputFile::Rewind() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) FailErrno(errno);
}

// ---- OutputFile ---------------------------------------------------------

OutputFile::OutputFile(const DosDisk& disk, std::string_view dosName, Mode mode)
    : path_(disk.PathForWriting(dosName)) {
  // Opened without truncation first, so that a file this program holds open
  // (the input being copied, say) is refused before it is emptied.
  fd_ = DiskOpen(path_, O_WRONLY | O_CREAT | (mode == Mode::kAppend ? O_APPEND : 0));
  id_ = AdmitOpenFile(fd_);
  struct stat status {};
  const bool empty = ::fstat(fd_, &status) == 0 && status.st_size == 0;
  // A new file is not truncated: on ext4 a truncation to zero makes the
  // close wait until the whole copy has its blocks on the disk.
  if (mode == Mode::kReplace && !empty && ::ftruncate(fd_, 0) != 0) {
    int error = errno;
    ::close(fd_);
    fd_ = -1;
    FailErrno(error);
  }
  // What an append adds is taken back when it cannot all be written.
  appending_ = mode == Mode::kAppend;
  if (appending_) startSize_ = status.st_size;
  RegisterOpenFile(id_);
  buffer_.reset(new char[kOutputBufferSize]);
  limit_ = kOutputBufferSize;
}

OutputFile::~OutputFile() {
  try {
    Close();
  } catch (const RunTimeError&) {
    // Reported only to those who call Close.
  }
}

void OutputFile::Append(std::string_view bytes, bool lineEnd) {
  if (fd_ < 0) Fail(kErrorFileNotOpen);
  const auto add = [this](const char* from, std::size_t size) {
    while (size > 0) {
      const std::size_t now = std::min(size, limit_ - used_);
      std::memcpy(buffer_.get() + used_, from, now);
      used_ += now;
      from += now;
      size -= now;
      if (used_ == limit_) Flush();
    }
  };
  add(bytes.data(), bytes.size());
  if (lineEnd) add("\r\n", 2);
}

void OutputFile::Keep(std::string_view bytes) {
  if (encoder_ || limit_ == 0) {
    Write(bytes);
    return;
  }
  keptPieces_.push_back(KeptPiece{bytes.data(), bytes.size(), used_});
}

void OutputFile::Send() {
  // Bytes in the buffer alone can wait for it to fill.
  if (!keptPieces_.empty()) Flush();
}

void OutputFile::Settle() {
  if (fd_ < 0) return;
  Send();
  if (writer_) writer_->Wait();
}

void OutputFile::Gather(const char* buffer, std::size_t used, const std::vector<KeptPiece>& kept) {
  sending_.clear();
  std::size_t from = 0;
  for (const KeptPiece& piece : kept) {
    if (piece.bufferUsed > from) sending_.push_back(iovec{const_cast<char*>(buffer) + from,
                                                          piece.bufferUsed - from});
    from = piece.bufferUsed;
    sending_.push_back(iovec{const_cast<char*>(piece.bytes), piece.size});
  }
  if (used > from) sending_.push_back(iovec{const_cast<char*>(buffer) + from, used - from});
}

void OutputFile::Flush() {
  if (used_ == 0 && keptPieces_.empty()) return;
  // What could not be written is dropped, so that closing after a failure
  // does not write the same bytes again.
  const std::size_t size = used_;
  used_ = 0;
  const std::vector<KeptPiece> kept = std::exchange(keptPieces_, {});
  if (!writer_) {
    spare_.reset(new char[kOutputBufferSize]);
    writer_ = std::make_unique<WorkerThread>();
  }
  if (encoder_) {
    // Encoded here, the buffer is free again at once.
    std::string encoded;
    encoder_(std::string_view(buffer_.get(), size), false, encoded);
    writer_->Wait();
    encodedOut_ = std::move(encoded);
    writer_->Start([this] { WriteOut(encodedOut_.data(), encodedOut_.size()); });
    return;
  }
  writer_->Wait();
  std::swap(buffer_, spare_);
  if (!kept.empty()) {
    Gather(spare_.get(), size, kept);
    writer_->Start([this] { WriteOutGathered(); });
    return;
  }
  writer_->Start([this, bytes = spare_.get(), size] { WriteOut(bytes, size); });
}

void OutputFile::FlushAll() {
  const std::size_t size = used_;
  used_ = 0;
  const std::vector<KeptPiece> kept = std::exchange(keptPieces_, {});
  if (writer_) writer_->Wait();
  if (!kept.empty()) {
    Gather(buffer_.get(), size, kept);
    WriteOutGathered();
    return;
  }
  if (encoder_) {
    std::string encoded;
    encoder_(std::string_view(buffer_.get(), size), true, encoded);
    encoder_ = nullptr;  // the last piece has gone
    if (!encoded.empty()) WriteOut(encoded.data(), encoded.size());
    return;
  }
  if (size > 0) WriteOut(buffer_.get(), size);
}

void OutputFile::WriteOut(const char* bytes, std::size_t size) {
  try {
    DiskWriteAll(fd_, bytes, size);
  } catch (const RunTimeError&) {
    // No half-written output stays: the file is cut back to its length at
    // the opening (an appended-to Tiny Tafel is as it was, a copy is empty).
    if (::ftruncate(fd_, startSize_) != 0) {
      // The failure already being reported is the one that matters.
    }
    throw;
  }
}

void OutputFile::WriteOutGathered() {
  try {
    DiskWriteAllGathered(fd_, sending_);
  } catch (const RunTimeError&) {
    if (::ftruncate(fd_, startSize_) != 0) {
      // The failure already being reported is the one that matters.
    }
    throw;
  }
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  limit_ = 0;  // Write and WriteLine take the way that fails from now on
  try {
    FlushAll();
  } catch (const RunTimeError&) {
    writer_.reset();
    fd_ = -1;
    ::close(fd);
    UnregisterOpenFile(id_);
    throw;
  }
  writer_.reset();
  fd_ = -1;
  int closed = ::close(fd);
  int error = errno;
  UnregisterOpenFile(id_);
  if (closed != 0 && error != EINTR) FailErrno(error);
}

void OutputFile::Discard() {
  if (fd_ < 0) return;
  limit_ = 0;
  if (appending_) {
    used_ = 0;
    keptPieces_.clear();
    writer_.reset();
    if (::ftruncate(fd_, startSize_) != 0) {
      // Nothing more can be done for a file that cannot be cut back.
    }
  } else {
    try {
      FlushAll();
    } catch (const RunTimeError&) {
      // The failure already being reported is the one that matters.
    }
    writer_.reset();
  }
  ::close(fd_);
  fd_ = -1;
  UnregisterOpenFile(id_);
}

// ---- RecordFile ---------------------------------------------------------

RecordFile::RecordFile(const DosDisk& disk, std::string_view dosName, std::size_t recordLength)
    : length_(recordLength) {
  fd_ = DiskOpen(disk.PathForWriting(dosName), O_RDWR | O_CREAT);
  id_ = AdmitOpenFile(fd_);
  RegisterOpenFile(id_);
}

RecordFile::~RecordFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  UnregisterOpenFile(id_);
}

std::string RecordFile::Read(long recordNumber) {
  if (recordNumber < 1) Fail(kErrorIllegalArgument);
  std::string record(length_, '\0');
  auto offset = static_cast<off_t>(static_cast<std::size_t>(recordNumber - 1) * length_);
  std::size_t got = 0;
  while (got < length_) {
    const std::size_t n =
        DiskReadAt(fd_, record.data() + got, length_ - got, offset + static_cast<off_t>(got));
    if (n == 0) break;  // the rest lies beyond the end: code 0
    got += n;
  }
  return record;
}

void RecordFile::Write(long recordNumber, std::string_view bytes) {
  if (recordNumber < 1) Fail(kErrorIllegalArgument);
  auto offset = static_cast<off_t>(static_cast<std::size_t>(recordNumber - 1) * length_);
  if (::lseek(fd_, offset, SEEK_SET) < 0) FailErrno(errno);
  DiskWriteAll(fd_, bytes.data(), bytes.size());
}

}  // namespace kestro
