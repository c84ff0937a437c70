// GEDCOM lines out of one large buffer: the file is read in big blocks and
// every line is a view into the buffer, so the hot path neither allocates nor
// calls the system per line.
#include "gedcom/gedcom_reader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "common/vector_bytes.h"
#include "gedcom/plain_scan.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// The buffer's first size; it grows only for a line longer than itself that
// a rule must see whole.
constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// Room after the buffer for the loads of the ending search (up to 15 bytes
// past the end) and of the plain-line search (up to 2).
constexpr std::size_t kSlack = 16;

// The one rule of line endings: the ending that begins at `at` (a CR or an
// LF) runs to the returned offset. A CR takes the LFs right after it; an LF
// takes a CR right after it, and that CR the LFs after it. Only the bytes
// before `end` are looked at: the ending is known whole when it stops
// before `end`, and may go on past `end` when the offset is `end`.
inline std::size_t EndingEnd(const char* bytes, std::size_t at, std::size_t end) {
  std::size_t next = at + 1;
  if (bytes[at] == '\n') {
    if (next == end || bytes[next] != '\r') return next;
    ++next;
  }
  while (next < end && bytes[next] == '\n') ++next;
  return next;
}

}  // namespace

GedcomReader::GedcomReader(InputFile& file)
    : GedcomReader([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); }) {}

GedcomReader::GedcomReader(Source source)
    : read_(std::move(source)), buffer_(new char[kBufferSize + kSlack]()), capacity_(kBufferSize) {}

bool GedcomReader::ReadMore(std::size_t keepFrom) {
  if (exhausted_) return false;
  if (keepFrom > 0) {
    const std::size_t kept = end_ - keepFrom;
    std::memmove(buffer_.get(), buffer_.get() + keepFrom, kept);
    pos_ -= keepFrom;
    end_ = kept;
    // The last line and its ending move with the bytes kept, or are gone.
    lineStart_ = lineStart_ >= keepFrom ? lineStart_ - keepFrom : 0;
    lineEnd_ = lineEnd_ >= keepFrom ? lineEnd_ - keepFrom : 0;
    endingEnd_ = endingEnd_ >= keepFrom ? endingEnd_ - keepFrom : 0;
  } else if (end_ == capacity_) {
    // A line longer than the buffer, which its reader wants whole.
    const std::size_t grown = capacity_ * 2;
    std::unique_ptr<char[]> bigger(new char[grown + kSlack]());
    std::memcpy(bigger.get(), buffer_.get(), end_);
    buffer_ = std::move(bigger);
    capacity_ = grown;
  }
  const std::size_t got = read_(buffer_.get() + end_, capacity_ - end_);
  if (got == 0) {
    exhausted_ = true;
    return false;
  }
  end_ += got;
  return true;
}

void GedcomReader::Fill(std::size_t wanted) {
  if (pos_ > 0) {
    // The unread bytes go to the front of the other buffer, so that the
    // plain lines given last stay where they are while they are written out.
    if (spareCapacity_ != capacity_) {
      spare_.reset(new char[capacity_ + kSlack]());
      spareCapacity_ = capacity_;
    }
    const std::size_t unread = end_ - pos_;
    std::memcpy(spare_.get(), buffer_.get() + pos_, unread);
    std::swap(buffer_, spare_);
    pos_ = 0;
    end_ = unread;
    lineStart_ = lineEnd_ = endingEnd_ = 0;
  }
  while (end_ - pos_ < wanted && end_ < capacity_ && !exhausted_) {
    const std::size_t got = read_(buffer_.get() + end_, capacity_ - end_);
    if (got == 0) {
      exhausted_ = true;
    } else {
      end_ += got;
    }
  }
}

void GedcomReader::Restart() {
  pos_ = end_ = lineStart_ = lineEnd_ = endingEnd_ = 0;
  exhausted_ = false;
  cut_ = false;
}

bool GedcomReader::AtEnd() {
  if (cut_) FinishCutLine(nullptr);
  // The last line stays where it is, for LastLine.
  return pos_ == end_ && !ReadMore(lineStart_ < pos_ ? lineStart_ : pos_);
}

void GedcomReader::TakeEnding(std::size_t at) {
  // Reads more when the ending may go on past the bytes read, keeping the
  // line and its ending; `at` and `next` move with the bytes (even when
  // nothing more comes).
  std::size_t next = EndingEnd(buffer_.get(), at, end_);
  const auto more = [&]() {
    if (exhausted_) return false;
    const std::size_t from = lineStart_ < at ? lineStart_ : at;
    const bool read = ReadMore(from);
    at -= from;
    next -= from;
    return read;
  };
  while (next == end_ && more()) next = EndingEnd(buffer_.get(), at, end_);
  lineEnd_ = at;
  endingEnd_ = next;
  pos_ = next;
}

void GedcomReader::ReadLine(std::size_t limit, std::size_t known) {
  // One byte beyond the limit tells whether the line must be cut.
  const std::size_t reach = limit == static_cast<std::size_t>(-1) ? limit : limit + 1;
  while (true) {
    const std::size_t unread = end_ - pos_;
    const std::size_t window = unread < reach ? unread : reach;
    const std::size_t at =
        known < window ? known + FirstLineEnd(buffer_.get() + pos_ + known, window - known) : window;
    if (at < window) {
      lineStart_ = pos_;
      cut_ = false;
      // Mostly the whole ending stands among the bytes read.
      const std::size_t ending = pos_ + at;
      const std::size_t next = EndingEnd(buffer_.get(), ending, end_);
      if (next < end_) {
        lineEnd_ = ending;
        endingEnd_ = pos_ = next;
      } else {
        TakeEnding(ending);
      }
      return;
    }
    if (window > limit) {
      // Longer than the limit: its head now, its rest later.
      lineStart_ = pos_;
      lineEnd_ = endingEnd_ = pos_ + limit;
      pos_ += limit;
      cut_ = true;
      return;
    }
    known = window;
    if (!ReadMore(pos_)) {
      // The last line, without an ending.
      lineStart_ = pos_;
      lineEnd_ = endingEnd_ = end_;
      pos_ = end_;
      cut_ = false;
      return;
    }
  }
}

void GedcomReader::FinishCutLine(const std::function<void(std::string_view)>* sink) {
  while (true) {
    const std::size_t unread = end_ - pos_;
    const std::size_t at = FirstLineEnd(buffer_.get() + pos_, unread);
    if (sink != nullptr && at > 0) (*sink)(std::string_view(buffer_.get() + pos_, at));
    if (at < unread) {
      // The head is no longer needed: the ending counts from here.
      lineStart_ = pos_ + at;
      TakeEnding(pos_ + at);
      break;
    }
    pos_ = end_;
    lineStart_ = lineEnd_ = endingEnd_ = end_;
    if (!ReadMore(end_)) break;
  }
  cut_ = false;
}

std::string_view GedcomReader::NextLine() {
  if (cut_) FinishCutLine(nullptr);
  if (pos_ == end_ && AtEnd()) throw RunTimeError{kErrorInputPastEnd};
  ReadLine(static_cast<std::size_t>(-1), 0);
  return LastLine();
}

std::string_view GedcomReader::NextLineHead(std::size_t limit) {
  // The usual line: shorter than the limit, its whole ending among the bytes
  // read, and more bytes after it.
  if (!cut_ && pos_ < end_) {
    const std::size_t unread = end_ - pos_;
    const std::size_t window = unread <= limit ? unread : limit + 1;
    const char* const start = buffer_.get() + pos_;
    const std::size_t at = FirstLineEnd(start, window);
    if (at < window) {
      const std::size_t next = EndingEnd(start, at, unread);
      if (next < unread) {
        lineStart_ = pos_;
        lineEnd_ = pos_ + at;
        endingEnd_ = pos_ += next;
        return std::string_view(start, at);
      }
    }
  }
  if (cut_) FinishCutLine(nullptr);
  if (pos_ == end_ && AtEnd()) throw RunTimeError{kErrorInputPastEnd};
  ReadLine(limit, 0);
  return LastLine();
}

std::string_view GedcomReader::WholeLine() {
  if (!cut_) return LastLine();
  const std::size_t known = lineEnd_ - lineStart_;
  pos_ = lineStart_;
  ReadLine(static_cast<std::size_t>(-1), known);
  return LastLine();
}

std::string_view GedcomReader::WholeLineUpTo(std::size_t limit) {
  if (!cut_ || lineEnd_ - lineStart_ >= limit) return LastLine();
  const std::size_t known = lineEnd_ - lineStart_;
  pos_ = lineStart_;
  ReadLine(limit, known);
  return LastLine();
}

void GedcomReader::StreamRestOfLine(const std::function<void(std::string_view)>& sink) {
  if (cut_) FinishCutLine(&sink);
}

namespace {

// Plain lines are looked for in at least this many buffered bytes.
constexpr std::size_t kPlainRefill = std::size_t{1} << 16;

}  // namespace

std::span<char> GedcomReader::NextPlainLines(std::span<const std::string_view> stops,
                                             std::vector<std::uint32_t>& stopLines) {
  stopLines.clear();
  if (cut_) FinishCutLine(nullptr);
  // Filled before AtEnd looks, which would read into this buffer.
  if (end_ - pos_ < kPlainRefill && !exhausted_) Fill(kPlainRefill);
  if (AtEnd()) return {};
  char* const from = buffer_.get() + pos_;
  const std::size_t length = ScanPlainLines(from, end_ - pos_, exhausted_, stops, stopLines);
  if (length == 0) return {};
  pos_ += length;
  lineStart_ = lineEnd_ = pos_;
  endingEnd_ = pos_;
  return std::span<char>(from, length);
}

std::string_view GedcomValue(std::string_view line) {
  if (line.size() < 8) return {};
  return line.substr(7);
}

}  // namespace kestro
