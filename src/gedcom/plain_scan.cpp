// One pass over 64 bytes at a time: bit masks of the block's CRs, LFs and
// possible stop starts decide, for the whole block at once, whether its
// endings are all CR LF and where a stop may begin. The same loop runs on
// 16-byte vectors everywhere, and on 32-byte or 64-byte ones where the
// processor has AVX2 or AVX-512.
#include "gedcom/plain_scan.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <atomic>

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

#if defined(__SSE2__)

// The quick test of a line start: its third byte is the third byte of a
// stop, or its first two bytes are a stop of two bytes. The thirds are
// padded to four by repeating, so that the test is always four compares;
// without a stop of two bytes the pair is one no plain line begins with.
struct ThirdBytes {
  char bytes[4];
  char pair[2];
  bool any;  // more than one stop of two bytes: every line start passes
};

ThirdBytes ThirdBytesOf(std::span<const std::string_view> stops) {
  ThirdBytes thirds{};
  thirds.pair[0] = thirds.pair[1] = '\n';
  std::size_t count = 0;
  bool pairTaken = false;
  for (std::string_view stop : stops) {
    if (stop.size() >= 3) {
      thirds.bytes[count++] = stop[2];
    } else if (!pairTaken) {
      thirds.pair[0] = stop[0];
      thirds.pair[1] = stop[1];
      pairTaken = true;
    } else {
      thirds.any = true;
    }
  }
  for (std::size_t k = count; k < 4; ++k) thirds.bytes[k] = count > 0 ? thirds.bytes[0] : '\n';
  return thirds;
}

// Bits of the 64 bytes at a block: its CRs, its LFs, and the line starts
// that may pass the quick test (where a stop may begin).
struct BlockMasks {
  std::uint64_t crs = 0, lfs = 0, thirds = 0;
};

struct Sse2Masks {
  static BlockMasks Of(const char* at, const ThirdBytes& thirds) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i t0 = _mm_set1_epi8(thirds.bytes[0]);
    const __m128i t1 = _mm_set1_epi8(thirds.bytes[1]);
    const __m128i t2 = _mm_set1_epi8(thirds.bytes[2]);
    const __m128i t3 = _mm_set1_epi8(thirds.bytes[3]);
    const __m128i p0 = _mm_set1_epi8(thirds.pair[0]);
    const __m128i p1 = _mm_set1_epi8(thirds.pair[1]);
    BlockMasks masks;
    for (int part = 0; part < 4; ++part) {
      const char* block = at + 16 * part;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1));
      const __m128i later = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 2));
      const __m128i third = _mm_or_si128(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(later, t0), _mm_cmpeq_epi8(later, t1)),
                       _mm_or_si128(_mm_cmpeq_epi8(later, t2), _mm_cmpeq_epi8(later, t3))),
          _mm_and_si128(_mm_cmpeq_epi8(bytes, p0), _mm_cmpeq_epi8(next, p1)));
      const auto bits = [](__m128i found) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found)));
      };
      const int shift = 16 * part;
      masks.crs |= bits(_mm_cmpeq_epi8(bytes, cr)) << shift;
      masks.lfs |= bits(_mm_cmpeq_epi8(bytes, lf)) << shift;
      masks.thirds |= bits(third) << shift;
    }
    return masks;
  }
};

struct Avx2Masks {
  __attribute__((target("avx2"))) static BlockMasks Of(const char* at, const ThirdBytes& thirds) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i t0 = _mm256_set1_epi8(thirds.bytes[0]);
    const __m256i t1 = _mm256_set1_epi8(thirds.bytes[1]);
    const __m256i t2 = _mm256_set1_epi8(thirds.bytes[2]);
    const __m256i t3 = _mm256_set1_epi8(thirds.bytes[3]);
    const __m256i p0 = _mm256_set1_epi8(thirds.pair[0]);
    const __m256i p1 = _mm256_set1_epi8(thirds.pair[1]);
    BlockMasks masks;
    for (int part = 0; part < 2; ++part) {
      const char* block = at + 32 * part;
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1));
      const __m256i later = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 2));
      const __m256i third = _mm256_or_si256(
          _mm256_or_si256(
              _mm256_or_si256(_mm256_cmpeq_epi8(later, t0), _mm256_cmpeq_epi8(later, t1)),
              _mm256_or_si256(_mm256_cmpeq_epi8(later, t2), _mm256_cmpeq_epi8(later, t3))),
          _mm256_and_si256(_mm256_cmpeq_epi8(bytes, p0), _mm256_cmpeq_epi8(next, p1)));
      const auto bits = [](__m256i found) __attribute__((target("avx2"))) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(found)));
      };
      const int shift = 32 * part;
      masks.crs |= bits(_mm256_cmpeq_epi8(bytes, cr)) << shift;
      masks.lfs |= bits(_mm256_cmpeq_epi8(bytes, lf)) << shift;
      masks.thirds |= bits(third) << shift;
    }
    return masks;
  }
};

struct Avx512Masks {
  __attribute__((target("avx512bw"))) static BlockMasks Of(const char* at,
                                                           const ThirdBytes& thirds) {
    const __m512i bytes = _mm512_loadu_si512(at);
    const __m512i next = _mm512_loadu_si512(at + 1);
    const __m512i later = _mm512_loadu_si512(at + 2);
    BlockMasks masks;
    masks.crs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'));
    masks.lfs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
    masks.thirds = _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(thirds.bytes[0])) |
                   _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(thirds.bytes[1])) |
                   _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(thirds.bytes[2])) |
                   _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(thirds.bytes[3])) |
                   (_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(thirds.pair[0])) &
                    _mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8(thirds.pair[1])));
    return masks;
  }
};

// The search on one vector width. Inlined whole (with Masks::Of) into the
// functions below, so that each is compiled for its own instruction set.
template <class Masks>
std::size_t Scan(const char* bytes, std::size_t size, bool final,
                 std::span<const std::string_view> stops, std::vector<std::uint32_t>& stopLines) {
  const ThirdBytes thirds = ThirdBytesOf(stops);
  const std::size_t stopsBefore = stopLines.size();
  if (size > 0 && BeginsWithStop(bytes, size, stops)) stopLines.push_back(0);

  std::size_t cut = 0;        // the plain lines so far end here, at a line start
  std::size_t lineStart = 0;  // the line being searched
  std::uint64_t crCarry = 0;  // the block before ended with a CR
  std::uint64_t lfCarry = 0;  // the block before ended with an LF
  for (std::size_t i = 0; i + 64 <= size; i += 64) {
    BlockMasks masks = Masks::Of(bytes + i, thirds);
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
    if (thirds.any) masks.thirds = ~std::uint64_t{0};
    for (std::uint64_t starts = ((lfs << 1) | lfCarry) & masks.thirds; starts != 0;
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
  return Scan<Sse2Masks>(bytes, size, final, stops, stopLines);
}

__attribute__((target("avx2"), flatten)) std::size_t ScanAvx2(
    const char* bytes, std::size_t size, bool final, std::span<const std::string_view> stops,
    std::vector<std::uint32_t>& stopLines) {
  return Scan<Avx2Masks>(bytes, size, final, stops, stopLines);
}

__attribute__((target("avx512bw"), flatten)) std::size_t ScanAvx512(
    const char* bytes, std::size_t size, bool final, std::span<const std::string_view> stops,
    std::vector<std::uint32_t>& stopLines) {
  return Scan<Avx512Masks>(bytes, size, final, stops, stopLines);
}

#endif

std::atomic<int> widestAllowed{512};

}  // namespace

std::size_t ScanPlainLines(const char* bytes, std::size_t size, bool final,
                           std::span<const std::string_view> stops,
                           std::vector<std::uint32_t>& stopLines) {
#if defined(__SSE2__)
  static const bool hasAvx512 = __builtin_cpu_supports("avx512bw");
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  const int widest = widestAllowed.load(std::memory_order_relaxed);
  if (widest < 128) return 0;
  if (hasAvx512 && widest >= 512) return ScanAvx512(bytes, size, final, stops, stopLines);
  if (hasAvx2 && widest >= 256) return ScanAvx2(bytes, size, final, stops, stopLines);
  return ScanSse2(bytes, size, final, stops, stopLines);
#else
  // Elsewhere every line is read one by one.
  (void)bytes, (void)size, (void)final, (void)stops, (void)stopLines;
  return 0;
#endif
}

PlainScanWidthLimit::PlainScanWidthLimit(int bits) : before_(widestAllowed.exchange(bits)) {}

PlainScanWidthLimit::~PlainScanWidthLimit() { widestAllowed.store(before_); }

}  // namespace kestro
