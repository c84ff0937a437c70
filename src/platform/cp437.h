#pragma once
// Code page 437: the PC character set of KESTRO's texts and files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kestro {

// The seven CP437 letters besides a-z that have a capital: (small, capital).
inline constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 7> kCp437LetterPairs = {{
    {132, 142}, {148, 153}, {129, 154}, {130, 144}, {164, 165}, {134, 143}, {135, 128},
}};

// A case fold of every byte, indexed by the byte: a-z and the letter pairs
// change case, every other byte stays as it is. Tables rather than tests, so
// that loops over whole lines inline them.
using Cp437FoldTable = std::array<char, 256>;

constexpr Cp437FoldTable Cp437MakeFoldTable(bool toUpper) {
  Cp437FoldTable table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<char>(c);
  for (int c = 'a'; c <= 'z'; ++c) {
    if (toUpper) table[c] = static_cast<char>(c - 32);
    else table[c - 32] = static_cast<char>(c);
  }
  for (auto [small, capital] : kCp437LetterPairs) {
    if (toUpper) table[small] = static_cast<char>(capital);
    else table[capital] = static_cast<char>(small);
  }
  return table;
}

inline constexpr Cp437FoldTable kCp437Upper = Cp437MakeFoldTable(true);
inline constexpr Cp437FoldTable kCp437Lower = Cp437MakeFoldTable(false);

// A byte, or each byte of a text, in upper / lower case by the tables.
inline char FoldUpper(char c) { return kCp437Upper[static_cast<unsigned char>(c)]; }
inline char FoldLower(char c) { return kCp437Lower[static_cast<unsigned char>(c)]; }
std::string FoldUpper(std::string_view text);
std::string FoldLower(std::string_view text);

// The glyph of a CP437 byte as a Unicode code point; control bytes 0-31 and
// 127 map to their visible glyphs (0 to a blank), so nothing read from a file
// can reach a terminal as a control sequence.
char32_t Cp437Glyph(std::uint8_t byte);

// The CP437 byte whose glyph is `codePoint`, or -1 when CP437 lacks it.
int Cp437FromCodePoint(char32_t codePoint);

}  // namespace kestro
