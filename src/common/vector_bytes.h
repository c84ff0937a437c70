#pragma once
// The one home of the program's vector code: byte searches and bit masks of
// bytes, each with a scalar twin that defines what it gives. The vector
// versions run where the processor has them (16-byte SSE2 on every x86-64;
// the 64-byte block masks also on 32-byte AVX2 and 64-byte AVX-512 vectors);
// the scalar twins run elsewhere, and tests hold every width against them.
//
// Bit i of a mask stands for byte i. Everything is inline: these run once or
// more per line of files of hundreds of megabytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kestro {

// ---- Sixteen bytes ------------------------------------------------------

// Bits of the 16 bytes at `at` equal to `c`.
inline std::uint32_t EqualBits16Scalar(const char* at, char c) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<std::uint32_t>(at[i] == c) << i;
  return bits;
}

// Bits of the 16 bytes at `at` that are CR or LF.
inline std::uint32_t LineEndBits16Scalar(const char* at) {
  return EqualBits16Scalar(at, '\r') | EqualBits16Scalar(at, '\n');
}

// Bits of the 16 bytes at `at` among the 26 codes from `first` on (the
// letters a-z or A-Z).
inline std::uint32_t LetterBits16Scalar(const char* at, char first) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) {
    const auto offset = static_cast<unsigned char>(at[i] - first);
    bits |= static_cast<std::uint32_t>(offset < 26) << i;
  }
  return bits;
}

// Bits of the 16 bytes at `at` that are digits 0-9.
inline std::uint32_t DigitBits16Scalar(const char* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) {
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i] - '0') < 10) << i;
  }
  return bits;
}

// Bits of the 16 bytes at `at` above 127.
inline std::uint32_t HighBits16Scalar(const char* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<std::uint32_t>((at[i] & 0x80) != 0) << i;
  return bits;
}

// The 16 bytes at `from` to `to` (which may be `from`), the 26 letters from
// `first` on with their case bit (0x20) turned over: a-z become capitals for
// first 'a', A-Z small letters for first 'A'.
inline void FlipCase16Scalar(const char* from, char* to, char first) {
  char piece[16];
  std::memcpy(piece, from, 16);
  for (char& c : piece) {
    if (static_cast<unsigned char>(c - first) < 26) c = static_cast<char>(c ^ 0x20);
  }
  std::memcpy(to, piece, 16);
}

// The 16 bytes at `from` anded with the 16 at `mask`, to `to`.
inline void AndBytes16Scalar(const char* from, const unsigned char* mask, char* to) {
  for (int i = 0; i < 16; ++i) to[i] = static_cast<char>(from[i] & mask[i]);
}

#if defined(__SSE2__)

inline __m128i Load16(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
inline std::uint32_t Bits16(__m128i found) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}
// The bytes among the 26 codes from `first` on: those that the added shift
// moves to the 26 lowest signed values.
inline __m128i Letters16(__m128i piece, char first) {
  return _mm_cmplt_epi8(_mm_add_epi8(piece, _mm_set1_epi8(static_cast<char>(128 - first))),
                        _mm_set1_epi8(-128 + 26));
}

inline std::uint32_t EqualBits16Sse2(const char* at, char c) {
  return Bits16(_mm_cmpeq_epi8(Load16(at), _mm_set1_epi8(c)));
}
inline std::uint32_t LineEndBits16Sse2(const char* at) {
  const __m128i piece = Load16(at);
  return Bits16(_mm_or_si128(_mm_cmpeq_epi8(piece, _mm_set1_epi8('\r')),
                             _mm_cmpeq_epi8(piece, _mm_set1_epi8('\n'))));
}
inline std::uint32_t LetterBits16Sse2(const char* at, char first) {
  return Bits16(Letters16(Load16(at), first));
}
inline std::uint32_t HighBits16Sse2(const char* at) { return Bits16(Load16(at)); }
inline std::uint32_t DigitBits16Sse2(const char* at) {
  const __m128i shifted = _mm_add_epi8(Load16(at), _mm_set1_epi8(static_cast<char>(128 - '0')));
  return Bits16(_mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + 10)));
}
inline void FlipCase16Sse2(const char* from, char* to, char first) {
  const __m128i piece = Load16(from);
  const __m128i flips = _mm_and_si128(Letters16(piece, first), _mm_set1_epi8(0x20));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_xor_si128(piece, flips));
}
inline void AndBytes16Sse2(const char* from, const unsigned char* mask, char* to) {
  const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_and_si128(Load16(from), keep));
}

inline std::uint32_t EqualBits16(const char* at, char c) { return EqualBits16Sse2(at, c); }
inline std::uint32_t LineEndBits16(const char* at) { return LineEndBits16Sse2(at); }
inline std::uint32_t LetterBits16(const char* at, char first) {
  return LetterBits16Sse2(at, first);
}
inline std::uint32_t HighBits16(const char* at) { return HighBits16Sse2(at); }
inline std::uint32_t DigitBits16(const char* at) { return DigitBits16Sse2(at); }
inline void FlipCase16(const char* from, char* to, char first) { FlipCase16Sse2(from, to, first); }
inline void AndBytes16(const char* from, const unsigned char* mask, char* to) {
  AndBytes16Sse2(from, mask, to);
}

#else

inline std::uint32_t EqualBits16(const char* at, char c) { return EqualBits16Scalar(at, c); }
inline std::uint32_t LineEndBits16(const char* at) { return LineEndBits16Scalar(at); }
inline std::uint32_t LetterBits16(const char* at, char first) {
  return LetterBits16Scalar(at, first);
}
inline std::uint32_t HighBits16(const char* at) { return HighBits16Scalar(at); }
inline std::uint32_t DigitBits16(const char* at) { return DigitBits16Scalar(at); }
inline void FlipCase16(const char* from, char* to, char first) {
  FlipCase16Scalar(from, to, first);
}
inline void AndBytes16(const char* from, const unsigned char* mask, char* to) {
  AndBytes16Scalar(from, mask, to);
}

#endif

// ---- Short copies -------------------------------------------------------

// Copies `size` bytes, at most 32, from `from` to `to` without a call: two
// overlapping moves of 16, 8 or 4 bytes, touching no byte outside the range.
inline void CopyShort(char* to, const char* from, std::size_t size) {
  if (size >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
  }
}

// ---- Searches -----------------------------------------------------------

// The offset of the first CR or LF among the `window` bytes at `start`, or
// `window` when there is none. Reads up to 15 bytes beyond the window.
inline std::size_t FirstLineEnd(const char* start, std::size_t window) {
  for (std::size_t i = 0; i < window; i += 16) {
    if (const std::uint32_t found = LineEndBits16(start + i); found != 0) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(found));
      return at < window ? at : window;
    }
  }
  return window;
}
inline std::size_t FirstLineEndScalar(const char* start, std::size_t window) {
  std::size_t at = 0;
  while (at < window && start[at] != '\r' && start[at] != '\n') ++at;
  return at;
}

// The offset of the first `c` from `start` on. REQUIRES: a `c` comes, with
// 15 readable bytes after it.
inline std::size_t FirstOf(const char* start, char c) {
  for (std::size_t at = 0;; at += 16) {
    if (const std::uint32_t found = EqualBits16(start + at, c); found != 0) {
      return at + static_cast<std::size_t>(__builtin_ctz(found));
    }
  }
}
inline std::size_t FirstOfScalar(const char* start, char c) {
  std::size_t at = 0;
  while (start[at] != c) ++at;
  return at;
}

// Whether any of the `size` bytes at `at` is above 127. Reads only those
// bytes: pieces that overlap at the end rather than a byte loop, since most
// texts tested are short names and places.
inline bool AnyHighByteScalar(const char* at, std::size_t size) {
  unsigned char all = 0;
  for (std::size_t i = 0; i < size; ++i) all |= static_cast<unsigned char>(at[i]);
  return (all & 0x80) != 0;
}
inline bool AnyHighByte(const char* at, std::size_t size) {
  if (size >= 16) {
    // Most lines: two pieces, the second overlapping the first.
    if (size <= 32) return (HighBits16(at) | HighBits16(at + size - 16)) != 0;
    for (std::size_t i = 0; i + 16 < size; i += 16) {
      if (HighBits16(at + i) != 0) return true;
    }
    return HighBits16(at + size - 16) != 0;
  }
  if (size >= 8) {
    std::uint64_t first, last;
    std::memcpy(&first, at, 8);
    std::memcpy(&last, at + size - 8, 8);
    return ((first | last) & 0x8080808080808080ULL) != 0;
  }
  if (size >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, at, 4);
    std::memcpy(&last, at + size - 4, 4);
    return ((first | last) & 0x80808080U) != 0;
  }
  // One to three bytes: the first, the middle and the last cover them.
  if (size == 0) return false;
  return ((at[0] | at[size / 2] | at[size - 1]) & 0x80) != 0;
}

// The offset of the last `c` among the `size` bytes at `start`, or `size`
// when there is none. Reads only those bytes.
inline std::size_t LastOf(const char* start, std::size_t size, char c) {
  std::size_t end = size;
  for (; end >= 16; end -= 16) {
    if (const std::uint32_t found = EqualBits16(start + end - 16, c); found != 0) {
      return end - 16 + static_cast<std::size_t>(31 - __builtin_clz(found));
    }
  }
  while (end > 0) {
    if (start[--end] == c) return end;
  }
  return size;
}
inline std::size_t LastOfScalar(const char* start, std::size_t size, char c) {
  for (std::size_t at = size; at > 0; --at) {
    if (start[at - 1] == c) return at - 1;
  }
  return size;
}

// ---- Blocks of 64 bytes, for the search of plain lines ----------------------

// What a line start must show to be worth a closer look for a stop: its
// third byte is one of `thirds`, or its first two bytes are `pair`.
struct StopProbe {
  char thirds[4];
  char pair[2];
};

// Bits of the 64 bytes at a block: its CRs, its LFs, and the places where
// the stop probe passes. Reads 2 bytes beyond the block.
struct LineBlockMasks {
  std::uint64_t crs = 0, lfs = 0, probes = 0;
};

inline LineBlockMasks LineBlockMasksScalar(const char* at, const StopProbe& probe) {
  LineBlockMasks masks;
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (at[i] == '\r') masks.crs |= bit;
    if (at[i] == '\n') masks.lfs |= bit;
    const char third = at[i + 2];
    if (third == probe.thirds[0] || third == probe.thirds[1] || third == probe.thirds[2] ||
        third == probe.thirds[3] || (at[i] == probe.pair[0] && at[i + 1] == probe.pair[1])) {
      masks.probes |= bit;
    }
  }
  return masks;
}

#if defined(__SSE2__)

inline LineBlockMasks LineBlockMasksSse2(const char* at, const StopProbe& probe) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i t0 = _mm_set1_epi8(probe.thirds[0]);
  const __m128i t1 = _mm_set1_epi8(probe.thirds[1]);
  const __m128i t2 = _mm_set1_epi8(probe.thirds[2]);
  const __m128i t3 = _mm_set1_epi8(probe.thirds[3]);
  const __m128i p0 = _mm_set1_epi8(probe.pair[0]);
  const __m128i p1 = _mm_set1_epi8(probe.pair[1]);
  LineBlockMasks masks;
  for (int part = 0; part < 4; ++part) {
    const char* block = at + 16 * part;
    const __m128i bytes = Load16(block);
    const __m128i next = Load16(block + 1);
    const __m128i later = Load16(block + 2);
    const __m128i passes = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(later, t0), _mm_cmpeq_epi8(later, t1)),
                     _mm_or_si128(_mm_cmpeq_epi8(later, t2), _mm_cmpeq_epi8(later, t3))),
        _mm_and_si128(_mm_cmpeq_epi8(bytes, p0), _mm_cmpeq_epi8(next, p1)));
    const int shift = 16 * part;
    masks.crs |= std::uint64_t{Bits16(_mm_cmpeq_epi8(bytes, cr))} << shift;
    masks.lfs |= std::uint64_t{Bits16(_mm_cmpeq_epi8(bytes, lf))} << shift;
    masks.probes |= std::uint64_t{Bits16(passes)} << shift;
  }
  return masks;
}

__attribute__((target("avx2"))) inline LineBlockMasks LineBlockMasksAvx2(
    const char* at, const StopProbe& probe) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i t0 = _mm256_set1_epi8(probe.thirds[0]);
  const __m256i t1 = _mm256_set1_epi8(probe.thirds[1]);
  const __m256i t2 = _mm256_set1_epi8(probe.thirds[2]);
  const __m256i t3 = _mm256_set1_epi8(probe.thirds[3]);
  const __m256i p0 = _mm256_set1_epi8(probe.pair[0]);
  const __m256i p1 = _mm256_set1_epi8(probe.pair[1]);
  LineBlockMasks masks;
  for (int part = 0; part < 2; ++part) {
    const char* block = at + 32 * part;
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1));
    const __m256i later = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 2));
    const __m256i passes = _mm256_or_si256(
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
    masks.probes |= bits(passes) << shift;
  }
  return masks;
}

__attribute__((target("avx512bw"))) inline LineBlockMasks LineBlockMasksAvx512(
    const char* at, const StopProbe& probe) {
  const __m512i bytes = _mm512_loadu_si512(at);
  const __m512i next = _mm512_loadu_si512(at + 1);
  const __m512i later = _mm512_loadu_si512(at + 2);
  LineBlockMasks masks;
  masks.crs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'));
  masks.lfs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
  masks.probes = _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(probe.thirds[0])) |
                 _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(probe.thirds[1])) |
                 _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(probe.thirds[2])) |
                 _mm512_cmpeq_epi8_mask(later, _mm512_set1_epi8(probe.thirds[3])) |
                 (_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(probe.pair[0])) &
                  _mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8(probe.pair[1])));
  return masks;
}

#endif

// The widest vectors (in bits: 512, 256 or 128) the processor runs, or 0
// without vector code.
inline int WidestVectorBits() {
#if defined(__SSE2__)
  static const int widest = __builtin_cpu_supports("avx512bw") ? 512
                            : __builtin_cpu_supports("avx2")   ? 256
                                                               : 128;
  return widest;
#else
  return 0;
#endif
}

}  // namespace kestro
