// One pass over 64 bytes at a time: bit masks of the block's CRs, LFs and
// possible stop starts decide, for the whole block at once, whether its
// endings are all CR LF and where a stop may begin. The same loop runs on
// 16-byte vectors everywhere, and on 32-byte or 64-byte ones where the
// processor has AVX2 or AVX-512.
#include "gedcom/plain_scan.h"

#include <algorithm>
#include <atomic>

#include "common/vector_bytes.h"

namespace kestro {
namespace {

constexpr std::size_t kMaxLine = 255;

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

// The quick test of a line start: its third byte is the third byte of a
// stop, or its first two bytes are a stop of two bytes. The thirds are
// padded to four by repeating, so that the test is always four compares;
// without a stop of two bytes the pair is one no plain line begins with.
// `everyStart`: more than one stop of two bytes, so every line start passes.
StopProbe StopProbeOf(std::span<const std::string_view> stops, bool& everyStart) {
  StopProbe probe{};
  probe.pair[0] = probe.pair[1] = '\n';
  everyStart = false;
  std::size_t count = 0;
  bool pairTaken = false;
  for (std::string_view stop : stops) {
    if (stop.size() >= 3) {
      probe.thirds[count++] = stop[2];
    } else if (!pairTaken) {
      probe.pair[0] = stop[0];
      probe.pair[1] = stop[1];
      pairTaken = true;
    } else {
      everyStart = true;
    }
  }
  for (std::size_t k = count; k < 4; ++k) probe.thirds[k] = count > 0 ? probe.thirds[0] : '\n';
  return probe;
}

#if defined(__SSE2__)

// The search on one vector width, given by its mask builder. Inlined whole
// (with the builder) into the functions below, so that each is compiled for
// its own instruction set.
template <LineBlockMasks (*MasksOf)(const char*, const StopProbe&)>
std::size_t ScanBlocks(const char* bytes, std::size_t size, bool final,
                       std::span<const std::string_view> stops,
                       std::vector<std::uint32_t>& stopLines) {
  bool everyStart = false;
  const StopProbe probe = StopProbeOf(stops, everyStart);
  const std::size_t stopsBefore = stopLines.size();
  if (size > 0 && BeginsWithStop(bytes, size, stops)) stopLines.push_back(0);

  std::size_t cut = 0;        // the plain lines so far end here, at a line start
  std::size_t lineStart = 0;  // the line being searched
  std::uint64_t crCarry = 0;  // the block before ended with a CR
  std::uint64_t lfCarry = 0;  // the block before ended with an LF
  for (std::size_t i = 0; i + 64 <= size; i += 64) {
    LineBlockMasks masks = MasksOf(bytes + i, probe);
    const std::uint64_t lfs = masks.lfs;
    // Every CR followed by an LF and every LF preceded by a CR: CR LF only.
    if (lfs != ((masks.crs << 1) | crCarry)) break;
    crCarry = masks.crs >> 63;
    // The line that ends first in this block began before it: its length.
    if (lfs != 0 && i + static_cast<std::size_t>(__builtin_ctzll(lfs)) - 1 - lineStart > kMaxLine) {
      break;
    }
    // Lines that start in this block, after an LF in it or at the end of the
    // block before, and may begin with a stop.
    if (everyStart) masks.probes = ~std::uint64_t{0};
    for (std::uint64_t starts = ((lfs << 1) | lfCarry) & masks.probes; starts != 0;
         starts &= starts - 1) {
      const std::size_t start = i + static_cast<std::size_t>(__builtin_ctzll(starts));
      if (BeginsWithStop(bytes + start, size - start, stops)) {
        stopLines.push_back(static_cast<std::uint32_t>(start));
      }
    }
    lfCarry = lfs >> 63;
    if (lfs == 0) continue;
    lineStart = i + static_cast<std::size_t>(63 - __builtin_clzll(lfs)) + 1;
    // A line start right after the block counts once its byte is known to
    // be no further LF of the same ending.
    if (lineStart < size ? bytes[lineStart] != '\n' : final) cut = lineStart;
  }
  // Stops in the line the plain lines end before, or in a block the search
  // stopped in, are not among them.
  while (stopLines.size() > stopsBefore && stopLines.back() >= cut) stopLines.pop_back();
  return cut;
}

__attribute__((flatten)) std::size_t ScanSse2(const char* bytes, std::size_t size, bool final,
                                              std::span<const std::string_view> stops,
                                              std::vector<std::uint32_t>& stopLines) {
  return ScanBlocks<LineBlockMasksSse2>(bytes, size, final, stops, stopLines);
}

__attribute__((target("avx2"), flatten)) std::size_t ScanAvx2(
    const char* bytes, std::size_t size, bool final, std::span<const std::string_view> stops,
    std::vector<std::uint32_t>& stopLines) {
  return ScanBlocks<LineBlockMasksAvx2>(bytes, size, final, stops, stopLines);
}

__attribute__((target("avx512bw"), flatten)) std::size_t ScanAvx512(
    const char* bytes, std::size_t size, bool final, std::span<const std::string_view> stops,
    std::vector<std::uint32_t>& stopLines) {
  return ScanBlocks<LineBlockMasksAvx512>(bytes, size, final, stops, stopLines);
}

#endif

std::atomic<int> widestAllowed{512};

}  // namespace

std::size_t ScanPlainLines(const char* bytes, std::size_t size, bool final,
                           std::span<const std::string_view> stops,
                           std::vector<std::uint32_t>& stopLines) {
#if defined(__SSE2__)
  const int widest = std::min(WidestVectorBits(), widestAllowed.load(std::memory_order_relaxed));
  if (widest >= 512) return ScanAvx512(bytes, size, final, stops, stopLines);
  if (widest >= 256) return ScanAvx2(bytes, size, final, stops, stopLines);
  if (widest >= 128) return ScanSse2(bytes, size, final, stops, stopLines);
  return 0;
#else
  // Elsewhere every line is read one by one.
  (void)bytes, (void)size, (void)final, (void)stops, (void)stopLines;
  return 0;
#endif
}

PlainScanWidthLimit::PlainScanWidthLimit(int bits) : before_(widestAllowed.exchange(bits)) {}

PlainScanWidthLimit::~PlainScanWidthLimit() { widestAllowed.store(before_); }

}  // namespace kestro
