// GEDCOM lines out of one large buffer: the file is read in big blocks and
// every line is a view into the buffer, so the hot path neither allocates nor
// calls the system per line.
#include "common/gedcom_reader.h"

#include <cstring>

#include "platform/run_time_error.h"

namespace kestro {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

}  // namespace

GedcomReader::GedcomReader(InputFile& file)
    : file_(file), buffer_(new char[kBufferSize]) {}

void GedcomReader::Fill(std::size_t wanted) {
  if (pos_ > 0) {
    const std::size_t unread = end_ - pos_;
    std::memmove(buffer_.get(), buffer_.get() + pos_, unread);
    pos_ = 0;
    end_ = unread;
    lineStart_ = lineEnd_ = 0;
  }
  while (end_ - pos_ < wanted && !exhausted_) {
    const std::size_t got = file_.Read(buffer_.get() + end_, kBufferSize - end_);
    if (got == 0) {
      exhausted_ = true;
    } else {
      end_ += got;
    }
  }
}

bool GedcomReader::FillKeepingLine() {
  if (pos_ < end_) return true;
  if (exhausted_) return false;
  // Nothing is unread, so reading may start anywhere outside the last line:
  // in the larger of the free spans before and after it.
  const std::size_t before = lineStart_;
  const std::size_t after = kBufferSize - lineEnd_;
  const std::size_t from = before >= after ? 0 : lineEnd_;
  const std::size_t room = before >= after ? before : after;
  const std::size_t got = file_.Read(buffer_.get() + from, room);
  pos_ = from;
  end_ = from + got;
  if (got == 0) exhausted_ = true;
  return got != 0;
}

void GedcomReader::SkipPending() {
  while (pending_ != Pending::kNothing) {
    if (!FillKeepingLine()) {
      pending_ = Pending::kNothing;
      return;
    }
    const char c = buffer_[pos_];
    if (pending_ == Pending::kCarriageReturn) {
      // An LF ending: a CR right after it belongs to the same ending.
      if (c == '\r') {
        ++pos_;
        pending_ = Pending::kLineFeeds;
      } else {
        pending_ = Pending::kNothing;
      }
    } else {
      // A CR ending: the LFs right after it are skipped.
      const char* start = buffer_.get() + pos_;
      const char* stop = buffer_.get() + end_;
      const char* p = start;
      while (p < stop && *p == '\n') ++p;
      pos_ += static_cast<std::size_t>(p - start);
      if (p < stop) pending_ = Pending::kNothing;
    }
  }
}

bool GedcomReader::AtEnd() {
  if (repeat_) return false;
  SkipPending();
  return !FillKeepingLine();
}

std::string_view GedcomReader::NextLine() {
  if (repeat_) {
    repeat_ = false;
    return LastLine();
  }
  if (AtEnd()) throw RunTimeError{kErrorInputPastEnd};
  // One byte beyond the longest line tells whether the run must be split.
  if (end_ - pos_ <= kMaxLine && !exhausted_) Fill(kMaxLine + 1);
  const std::size_t unread = end_ - pos_;
  const std::size_t window = unread < kMaxLine + 1 ? unread : kMaxLine + 1;
  const char* start = buffer_.get() + pos_;
  const char* stop = start + window;
  const char* lf = static_cast<const char*>(std::memchr(start, '\n', window));
  if (lf != nullptr) stop = lf;
  const char* cr = static_cast<const char*>(
      std::memchr(start, '\r', static_cast<std::size_t>(stop - start)));
  if (cr != nullptr) stop = cr;

  std::size_t length;
  if (cr != nullptr || lf != nullptr) {
    length = static_cast<std::size_t>(stop - start);
    pending_ = cr != nullptr ? Pending::kLineFeeds : Pending::kCarriageReturn;
    lineStart_ = pos_;
    lineEnd_ = pos_ + length;
    pos_ += length + 1;
  } else {
    // No ending within reach: a run longer than a line, or the last line.
    length = window < kMaxLine ? window : kMaxLine;
    pending_ = Pending::kNothing;
    lineStart_ = pos_;
    lineEnd_ = pos_ + length;
    pos_ += length;
  }
  return std::string_view(start, length);
}

std::string_view GedcomValue(std::string_view line) {
  if (line.size() < 8) return {};
  return line.substr(7);
}

}  // namespace kestro
