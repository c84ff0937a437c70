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
  // The file this program reads (the input being copied, say) is never
  // written over, whatever name or link leads to it.
  if (IsOpenFile(path_)) Fail(kErrorFileAlreadyOpen);
  replacement_ = std::make_unique<FileReplacement>(path_);
  fd_ = replacement_->fd();
  buffer_.reset(new char[kOutputBufferSize]);
  limit_ = kOutputBufferSize;
  if (mode == Mode::kAppend) CopyEarlier();
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::CopyEarlier() {
  int earlier;
  try {
    earlier = DiskOpen(replacement_->target(), O_RDONLY);
  } catch (const RunTimeError& error) {
    if (error.code == kErrorFileNotFound) return;  // nothing to append to
    Discard();
    throw;
  }
  try {
    while (std::size_t got = DiskRead(earlier, buffer_.get(), kOutputBufferSize)) {
      DiskWriteAll(fd_, buffer_.get(), got);
    }
  } catch (...) {
    ::close(earlier);
    Discard();
    throw;
  }
  ::close(earlier);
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

void OutputFile::WriteOut(const char* bytes, std::size_t size) { DiskWriteAll(fd_, bytes, size); }

void OutputFile::WriteOutGathered() { DiskWriteAllGathered(fd_, sending_); }

void OutputFile::Close() {
  if (fd_ < 0) return;
  limit_ = 0;  // Write and WriteLine take the way that fails from now on
  try {
    FlushAll();
    writer_.reset();
    replacement_->Commit();
  } catch (...) {
    Discard();
    throw;
  }
  replacement_.reset();
  fd_ = -1;
}

std::filesystem::path OutputFile::Finish() {
  if (fd_ < 0) Fail(kErrorFileNotOpen);
  limit_ = 0;
  try {
    FlushAll();
    writer_.reset();
  } catch (...) {
    Discard();
    throw;
  }
  return replacement_->temporary();
}

void OutputFile::Discard() {
  limit_ = 0;
  used_ = 0;
  keptPieces_.clear();
  // The buffer in flight goes out (or fails) before the temporary goes.
  writer_.reset();
  if (replacement_) replacement_->Discard();
  replacement_.reset();
  fd_ = -1;
}

// ---- RecordFile ---------------------------------------------------------

RecordFile::RecordFile(const DosDisk& disk, std::string_view dosName, std::size_t recordLength)
    : path_(disk.PathForWriting(dosName)), length_(recordLength) {
  OpenEarlier();
}

RecordFile::~RecordFile() { CloseEarlier(); }

void RecordFile::OpenEarlier() {
  try {
    fd_ = DiskOpen(path_, O_RDONLY);
  } catch (const RunTimeError& error) {
    if (error.code != kErrorFileNotFound) throw;
    return;  // a missing file reads as empty
  }
  id_ = AdmitOpenFile(fd_);
  RegisterOpenFile(id_);
}

void RecordFile::CloseEarlier() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  UnregisterOpenFile(id_);
}

std::string RecordFile::Read(long recordNumber) {
  if (recordNumber < 1) Fail(kErrorIllegalArgument);
  if (auto found = written_.find(recordNumber); found != written_.end()) return found->second;
  std::string record(length_, '\0');
  if (fd_ < 0) return record;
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
  written_[recordNumber] = std::string(bytes);
}

void RecordFile::Commit() {
  if (written_.empty()) return;
  FileReplacement replacement(path_);
  const int fd = replacement.fd();
  // The records up to the last one written, each as written or as it was;
  // then what the earlier file holds beyond them.
  const long last = written_.rbegin()->first;
  for (long number = 1; number <= last; ++number) {
    const std::string record = Read(number);
    DiskWriteAll(fd, record.data(), record.size());
  }
  if (fd_ >= 0) {
    auto offset = static_cast<off_t>(static_cast<std::size_t>(last) * length_);
    char piece[8192];
    while (std::size_t got = DiskReadAt(fd_, piece, sizeof piece, offset)) {
      DiskWriteAll(fd, piece, got);
      offset += static_cast<off_t>(got);
    }
  }
  replacement.Commit();
  // From now on the records are read from the new file.
  written_.clear();
  CloseEarlier();
  OpenEarlier();
}

}  // namespace kestro
