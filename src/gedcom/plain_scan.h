#pragma once
// The search behind GedcomReader::NextPlainLines: whole plain lines (at most
// 255 bytes, each ending in exactly CR LF) at the start of buffered bytes, and
// the lines among them that begin with a stop. Vector code, the widest the
// processor has.
//
// WARNING: this search is performance-critical (option 3 copies files of
// hundreds of megabytes through it); please benchmark any changes you make.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kestro {

// The plain lines at the start of `bytes[0, size)`, which begins with a line:
// returns their length (0 when the first line is not plain or not whole) and
// appends to `stopLines` the offsets of those of them that begin with one of
// `stops`. Only whole blocks of 64 bytes are searched, so up to 63 bytes
// before `size` may stay unsearched. `final` tells that nothing follows
// `size` (the file ends there).
// REQUIRES: 2 readable bytes after `size`; 1 to 4 stops of 2 bytes or more.
// The search is quickest with at most one stop of 2 bytes.
std::size_t ScanPlainLines(const char* bytes, std::size_t size, bool final,
                           std::span<const std::string_view> stops,
                           std::vector<std::uint32_t>& stopLines);

// For tests: while it lives, the search runs on vectors of at most `bits`
// (512, 256 or 128, the baseline) where the processor has them, or (0) not
// at all, so that every line is read one by one. By default the widest it
// has; the width before comes back when the limit goes, even when a failed
// assertion leaves a test early.
class PlainScanWidthLimit {
 public:
  explicit PlainScanWidthLimit(int bits);
  ~PlainScanWidthLimit();
  PlainScanWidthLimit(const PlainScanWidthLimit&) = delete;
  PlainScanWidthLimit& operator=(const PlainScanWidthLimit&) = delete;

 private:
  int before_;
};

}  // namespace kestro
