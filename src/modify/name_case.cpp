#include "modify/name_case.h"

#include <array>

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
  // a-z without branches, which the compiler turns into vector code; the
  // code-page-437 letters only when the line holds bytes above 127.
  unsigned char high = 0;
  for (char& c : line) {
    auto byte = static_cast<unsigned char>(c);
    high |= byte;
    c = static_cast<char>(byte - (static_cast<unsigned char>(byte - 'a') < 26 ? 32 : 0));
  }
  if (high & 0x80) {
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
