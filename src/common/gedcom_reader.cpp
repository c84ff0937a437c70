// GEDCOM lines out of one large buffer: the file is read in big blocks and
// every line is a view into the buffer, so the hot path neither allocates nor
// calls the system per line.
#include "common/gedcom_reader.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/run_time_error.h"

namespace kestro {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// Room after the buffer for the 16-byte loads of the ending search.
constexpr std::size_t kSlack = 16;

}  // namespace

GedcomReader::GedcomReader(InputFile& file)
    : file_(file), buffer_(new char[kBufferSize + kSlack]()) {}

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
  if (repeat_) {
    repeat_ = false;
    return LastLine();
  }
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

// Runs are looked for in at least this many buffered bytes.
constexpr std::size_t kRunRefill = std::size_t{1} << 16;

bool BeginsWithStop(const char* at, std::size_t available,
                    std::span<const std::string_view> stops) {
  for (std::string_view stop : stops) {
    // A stop cut short by the end of the buffered bytes counts as found.
    const std::size_t compared = stop.size() < available ? stop.size() : available;
    std::size_t same = 0;
    while (same < compared && at[same] == stop[same]) ++same;
    if (same == compared) return true;
  }
  return false;
}

#if defined(__SSE2__)
// The quick test of a line start: its first byte, and its third (second for
// a stop of two bytes).
struct StopTest {
  __m128i first, later;
  bool third;
};

// Bits of the 64 bytes at `at`: its CRs, its LFs, and the bytes after which a
// line beginning with a stop may start (by the quick tests).
struct BlockMasks {
  std::uint64_t crs = 0, lfs = 0, maybe = 0;
};

inline BlockMasks MasksOf(const char* at, const StopTest* tests, std::size_t testCount) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  BlockMasks masks;
  for (int part = 0; part < 4; ++part) {
    const char* block = at + 16 * part;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i next1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1));
    const __m128i next2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 2));
    const __m128i next3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 3));
    __m128i maybe = _mm_setzero_si128();
    for (std::size_t k = 0; k < testCount; ++k) {
      const __m128i later = _mm_cmpeq_epi8(tests[k].third ? next3 : next2, tests[k].later);
      maybe = _mm_or_si128(maybe, _mm_and_si128(_mm_cmpeq_epi8(next1, tests[k].first), later));
    }
    const int shift = 16 * part;
    masks.crs |= static_cast<std::uint64_t>(
                     static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr))))
                 << shift;
    masks.lfs |= static_cast<std::uint64_t>(
                     static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))))
                 << shift;
    masks.maybe |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(maybe)))
                   << shift;
  }
  return masks;
}
#endif

}  // namespace

std::string_view GedcomReader::NextPlainRun(std::span<const std::string_view> stops) {
#if defined(__SSE2__)
  if (repeat_ || AtEnd()) return {};
  if (end_ - pos_ < kRunRefill && !exhausted_) Fill(kRunRefill);
  const char* const buffer = buffer_.get();
  const std::size_t from = pos_;
  if (BeginsWithStop(buffer + from, end_ - from, stops)) return {};

  StopTest tests[4];
  const std::size_t testCount = stops.size();
  for (std::size_t k = 0; k < testCount; ++k) {
    const bool third = stops[k].size() >= 3;
    tests[k] = {_mm_set1_epi8(stops[k][0]), _mm_set1_epi8(stops[k][third ? 2 : 1]), third};
  }

  std::size_t cut = from;        // the run so far ends here, before a line start
  std::size_t lineStart = from;  // the line being scanned
  std::uint64_t carry = 0;       // the block before ended with a CR
  // Whole blocks of 64 only; the loads up to three bytes further stay inside
  // the buffer's slack.
  for (std::size_t i = from; i + 64 <= end_; i += 64) {
    const BlockMasks masks = MasksOf(buffer + i, tests, testCount);
    const std::uint64_t crs = masks.crs;
    const std::uint64_t lfs = masks.lfs;
    // Every CR followed by an LF and every LF preceded by a CR: CR LF only.
    if (lfs != ((crs << 1) | carry)) break;
    carry = crs >> 63;
    if (lfs == 0) continue;
    // The line that ends first in this block began before it: its length.
    const std::size_t firstEnd = i + static_cast<std::size_t>(__builtin_ctzll(lfs)) - 1;
    if (firstEnd - lineStart > kMaxLine) break;

    // Lines starting after one of the block's LFs that may begin with a stop.
    bool stopped = false;
    for (std::uint64_t starts = lfs & masks.maybe; starts != 0; starts &= starts - 1) {
      const std::size_t start = i + static_cast<std::size_t>(__builtin_ctzll(starts)) + 1;
      if (start >= end_) break;
      if (BeginsWithStop(buffer + start, end_ - start, stops)) {
        cut = start;
        stopped = true;
        break;
      }
    }
    if (stopped) break;

    lineStart = i + static_cast<std::size_t>(63 - __builtin_clzll(lfs)) + 1;
    // A line start right after the block counts once its byte is known to
    // be no further LF of the same ending.
    if (lineStart < end_ ? buffer[lineStart] != '\n' : exhausted_) cut = lineStart;
  }
  if (cut == from) return {};
  pos_ = cut;
  lineStart_ = lineEnd_ = cut;
  pending_ = Pending::kNothing;
  return std::string_view(buffer + from, cut - from);
#else
  (void)stops;
  return {};
#endif
}

std::string_view GedcomValue(std::string_view line) {
  if (line.size() < 8) return {};
  return line.substr(7);
}

}  // namespace kestro
