// GEDCOM lines out of one large buffer: the file is read in big blocks and
// every line is a view into the buffer, so the hot path neither allocates nor
// calls the system per line.
#include "gedcom/gedcom_reader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gedcom/plain_scan.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// Room after the buffer for the loads of the ending search (up to 15 bytes
// past the end) and of the plain-line search (up to 2).
constexpr std::size_t kSlack = 16;

}  // namespace

GedcomReader::GedcomReader(InputFile& file)
    : GedcomReader([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); }) {}

GedcomReader::GedcomReader(Source source)
    : read_(std::move(source)), buffer_(new char[kBufferSize + kSlack]()) {}

void GedcomReader::Fill(std::size_t wanted) {
  if (pos_ > 0) {
    const std::size_t unread = end_ - pos_;
    std::memmove(buffer_.get(), buffer_.get() + pos_, unread);
    pos_ = 0;
    end_ = unread;
    lineStart_ = lineEnd_ = 0;
  }
  while (end_ - pos_ < wanted && !exhausted_) {
    const std::size_t got = read_(buffer_.get() + end_, kBufferSize - end_);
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
  const std::size_t got = read_(buffer_.get() + from, room);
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
  if (pending_ != Pending::kNothing) SkipPending();
  return pos_ == end_ && !FillKeepingLine();
}

namespace {

// The offset of the first CR or LF among the `window` bytes at `start`, or
// `window` when there is none. May look at up to 15 bytes beyond the window.
std::size_t FirstEnding(const char* start, std::size_t window) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (std::size_t i = 0; i < window; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + i));
    const unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
    if (mask != 0) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      return at < window ? at : window;
    }
  }
  return window;
#else
  std::size_t at = 0;
  while (at < window && start[at] != '\r' && start[at] != '\n') ++at;
  return at;
#endif
}

}  // namespace

std::string_view GedcomReader::NextLine() {
  if (AtEnd()) throw RunTimeError{kErrorInputPastEnd};
  // One byte beyond the longest line tells whether the run must be split.
  if (end_ - pos_ <= kMaxLine && !exhausted_) Fill(kMaxLine + 1);
  const std::size_t unread = end_ - pos_;
  const std::size_t window = unread < kMaxLine + 1 ? unread : kMaxLine + 1;
  char* const buffer = buffer_.get();
  const char* start = buffer + pos_;
  const std::size_t at = FirstEnding(start, window);
  lineStart_ = pos_;
  if (at == window) {
    // No ending within reach: a run longer than a line, or the last line.
    const std::size_t length = window < kMaxLine ? window : kMaxLine;
    pending_ = Pending::kNothing;
    lineEnd_ = pos_ + length;
    pos_ += length;
    return std::string_view(start, length);
  }
  lineEnd_ = pos_ + at;
  pos_ += at + 1;
  // The rest of the ending is swallowed now where the buffer shows it, and
  // at the next read where it does not.
  if (start[at] == '\n') {
    if (pos_ == end_) {
      pending_ = Pending::kCarriageReturn;
      return std::string_view(start, at);
    }
    if (buffer[pos_] != '\r') {
      pending_ = Pending::kNothing;
      return std::string_view(start, at);
    }
    ++pos_;
  }
  while (pos_ < end_ && buffer[pos_] == '\n') ++pos_;
  pending_ = pos_ == end_ ? Pending::kLineFeeds : Pending::kNothing;
  return std::string_view(start, at);
}

namespace {

// Plain lines are looked for in at least this many buffered bytes.
constexpr std::size_t kPlainRefill = std::size_t{1} << 16;

}  // namespace

std::span<char> GedcomReader::NextPlainLines(std::span<const std::string_view> stops,
                                             std::vector<std::uint32_t>& stopLines) {
  stopLines.clear();
  if (AtEnd()) return {};
  if (end_ - pos_ < kPlainRefill && !exhausted_) Fill(kPlainRefill);
  char* const from = buffer_.get() + pos_;
  const std::size_t length = ScanPlainLines(from, end_ - pos_, exhausted_, stops, stopLines);
  if (length == 0) return {};
  pos_ += length;
  lineStart_ = lineEnd_ = pos_;
  pending_ = Pending::kNothing;
  return std::span<char>(from, length);
}

std::size_t GedcomReader::PlainLineLength(const char* line) {
#if defined(__SSE2__)
  // The CR comes before the end of the buffered bytes, so the 16 bytes
  // from any place up to it stay inside the buffer and its slack.
  const __m128i cr = _mm_set1_epi8('\r');
  for (std::size_t at = 0;; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
    if (found != 0) return at + static_cast<std::size_t>(__builtin_ctz(found));
  }
#else
  return static_cast<std::size_t>(static_cast<const char*>(std::memchr(line, '\r', kMaxLine + 1)) -
                                  line);
#endif
}

std::string_view GedcomValue(std::string_view line) {
  if (line.size() < 8) return {};
  return line.substr(7);
}

}  // namespace kestro
