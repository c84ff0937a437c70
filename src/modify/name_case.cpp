#include "modify/name_case.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/prompts.h"

namespace kestro {
namespace {

constexpr std::size_t kTagLength = 6;  // "1 NAME"

// The case folds as tables, so that the loops over whole lines inline them
// (every name line of a file passes through here).
using FoldTable = std::array<char, 256>;

FoldTable MakeFoldTable(char (*fold)(char)) {
  FoldTable table{};
  for (int c = 0; c < 256; ++c) table[c] = fold(static_cast<char>(c));
  return table;
}

const FoldTable kUpper = MakeFoldTable(FoldUpper);
const FoldTable kLower = MakeFoldTable(FoldLower);

char Fold(const FoldTable& table, char c) { return table[static_cast<unsigned char>(c)]; }

// Folds the character at a 1-based position to upper case, if the line has one.
void CapitalAt(std::string& line, std::size_t position) {
  if (position >= 1 && position <= line.size()) line[position - 1] = Fold(kUpper, line[position - 1]);
}

}  // namespace

void NameCaseAllCaps(std::span<char> line) {
  char* const text = line.data();
  const std::size_t size = line.size();
  bool high = false;  // bytes above 127: code-page-437 letters to fold
#if defined(__SSE2__)
  if (size >= 16) {
    // a-z less 32, sixteen at a time: a-z are the bytes that the added 31
    // moves to the 26 lowest signed values.
    const __m128i shift = _mm_set1_epi8(128 - 'a');
    const __m128i limit = _mm_set1_epi8(-128 + 26);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const auto fold = [&](__m128i bytes) {
      const __m128i lower = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), limit);
      return _mm_sub_epi8(bytes, _mm_and_si128(lower, caseBit));
    };
    // The last piece ends with the line and may overlap the one before it;
    // it is read before anything is stored (a read of bytes just stored in
    // part is slow) and stored last, its overlap folded as the other's.
    auto* const last = reinterpret_cast<__m128i*>(text + size - 16);
    const __m128i lastBytes = _mm_loadu_si128(last);
    __m128i all = lastBytes;
    for (std::size_t at = 0; at + 16 < size; at += 16) {
      auto* const piece = reinterpret_cast<__m128i*>(text + at);
      const __m128i bytes = _mm_loadu_si128(piece);
      all = _mm_or_si128(all, bytes);
      _mm_storeu_si128(piece, fold(bytes));
    }
    _mm_storeu_si128(last, fold(lastBytes));
    high = _mm_movemask_epi8(all) != 0;
  } else
#endif
  {
    unsigned char bits = 0;
    for (char& c : line) {
      auto byte = static_cast<unsigned char>(c);
      bits |= byte;
      c = static_cast<char>(byte - (static_cast<unsigned char>(byte - 'a') < 26 ? 32 : 0));
    }
    high = (bits & 0x80) != 0;
  }
  if (high) {
    for (char& c : line) c = Fold(kUpper, c);
  }
}

void NameCaseFirstLetterCaps(std::string& line, const SurnameCapitalizations& capitalizations) {
  // A bare tag has no name to change; it is written as read.
  if (line.size() <= kTagLength) return;

  // Positions below count from 1, as the word-start list does.
  std::size_t slash = line.find('/', kTagLength + 1);
  std::size_t delimiter = slash == std::string::npos ? 0 : slash + 1;

  // Whatever followed the tag directly, the seventh character is a blank and
  // the rest is lower case.
  line[kTagLength] = ' ';
  for (std::size_t i = kTagLength + 1; i < line.size(); ++i) line[i] = Fold(kLower, line[i]);

  // Given names: the word-start list is walked as it is built. Its first entry
  // is the blank at 7; each further entry is the next blank. The walk stops at
  // the blank right before the delimiter, and the scan right after the first
  // blank behind the delimiter (the first blank of all when there is none).
  CapitalAt(line, kTagLength + 2);
  std::size_t from = kTagLength + 1;  // index of position 8
  for (;;) {
    std::size_t blank = line.find(' ', from);
    if (blank == std::string::npos) break;
    std::size_t entry = blank + 1;
    if (entry + 1 == delimiter) break;
    CapitalAt(line, entry + 1);
    if (entry > delimiter) break;
    from = blank + 1;
  }

  // The surname: its capitalisation when one in force matches, otherwise a
  // capital on its first letter.
  if (delimiter == 0) return;
  if (ApplySurnameCapitalization(capitalizations, line, delimiter)) return;
  CapitalAt(line, delimiter + 1);
}

}  // namespace kestro
