#include "modify/name_case.h"

#include <array>
#include <cstring>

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
void CapitalAt(std::span<char> line, std::size_t position) {
  if (position >= 1 && position <= line.size()) line[position - 1] = Fold(kUpper, line[position - 1]);
}

// a-z to capitals (or A-Z to small letters), sixteen bytes at a time; the
// code-page-437 letters through the table, only where the text holds bytes
// above 127.
void FoldCase(std::span<char> text, bool toUpper) {
  char* const bytes = text.data();
  const std::size_t size = text.size();
  const char first = toUpper ? 'a' : 'A';
  bool high = false;
#if defined(__SSE2__)
  if (size >= 16) {
    // The 26 letters to fold are the bytes that the added shift moves to the
    // 26 lowest signed values.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(128 - first));
    const __m128i limit = _mm_set1_epi8(-128 + 26);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const auto fold = [&](__m128i piece) {
      const __m128i letters = _mm_and_si128(_mm_cmplt_epi8(_mm_add_epi8(piece, shift), limit), caseBit);
      return toUpper ? _mm_sub_epi8(piece, letters) : _mm_add_epi8(piece, letters);
    };
    // The last piece ends with the text and may overlap the one before it;
    // it is read before anything is stored (a read of bytes just stored in
    // part is slow) and stored last, its overlap folded as the other's.
    auto* const last = reinterpret_cast<__m128i*>(bytes + size - 16);
    const __m128i lastPiece = _mm_loadu_si128(last);
    __m128i all = lastPiece;
    for (std::size_t at = 0; at + 16 < size; at += 16) {
      auto* const at16 = reinterpret_cast<__m128i*>(bytes + at);
      const __m128i piece = _mm_loadu_si128(at16);
      all = _mm_or_si128(all, piece);
      _mm_storeu_si128(at16, fold(piece));
    }
    _mm_storeu_si128(last, fold(lastPiece));
    high = _mm_movemask_epi8(all) != 0;
  } else
#endif
  {
    unsigned char bits = 0;
    for (char& c : text) {
      const auto byte = static_cast<unsigned char>(c);
      bits |= byte;
      if (static_cast<unsigned char>(byte - first) < 26) c = static_cast<char>(byte ^ 0x20);
    }
    high = (bits & 0x80) != 0;
  }
  if (high) {
    const FoldTable& table = toUpper ? kUpper : kLower;
    for (char& c : text) c = Fold(table, c);
  }
}

}  // namespace

void NameCaseAllCaps(std::span<char> line) { FoldCase(line, true); }

void NameCaseFirstLetterCaps(std::span<char> line, const SurnameCapitalizations& capitalizations) {
  // A bare tag has no name to change; it is written as read.
  const std::size_t size = line.size();
  if (size <= kTagLength) return;
  char* const text = line.data();

  // Positions below count from 1, as the word-start list does.
  const void* slash = std::memchr(text + kTagLength + 1, '/', size - kTagLength - 1);
  const std::size_t delimiter =
      slash == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(slash) - text) + 1;

  // Whatever followed the tag directly, the seventh character is a blank and
  // the rest is lower case.
  text[kTagLength] = ' ';
  FoldCase(line.subspan(kTagLength + 1), false);

  // Given names: the word-start list is walked as it is built. Its first entry
  // is the blank at 7; each further entry is the next blank. The walk stops at
  // the blank right before the delimiter, and the scan right after the first
  // blank behind the delimiter (the first blank of all when there is none).
  CapitalAt(line, kTagLength + 2);
  for (std::size_t blank = kTagLength + 1; blank < size; ++blank) {
    if (text[blank] != ' ') continue;
    const std::size_t entry = blank + 1;
    if (entry + 1 == delimiter) break;
    CapitalAt(line, entry + 1);
    if (entry > delimiter) break;
  }

  // The surname: its capitalisation when one in force matches, otherwise a
  // capital on its first letter.
  if (delimiter == 0) return;
  if (ApplySurnameCapitalization(capitalizations, line, delimiter)) return;
  CapitalAt(line, delimiter + 1);
}

}  // namespace kestro
