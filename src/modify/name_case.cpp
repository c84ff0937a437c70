#include "modify/name_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "charset/letter_case.h"
#include "common/vector_bytes.h"
#include "modify/name_parts.h"
#include "platform/cp437.h"

namespace kestro {
namespace {

constexpr std::size_t kTagLength = 6;  // "1 NAME"

char Fold(const Cp437FoldTable& table, char c) { return table[static_cast<unsigned char>(c)]; }

// Folds the character at a 1-based position to upper case, if the line has one.
void CapitalAt(std::span<char> line, std::size_t position) {
  if (position >= 1 && position <= line.size()) {
    line[position - 1] = Fold(kCp437Upper, line[position - 1]);
  }
}

// Where the blanks and the slashes of a text stand, a bit each.
struct BlanksAndSlashes {
  std::uint64_t blanks = 0, slashes = 0;
};

// a-z to capitals (or A-Z to small letters), sixteen bytes at a time; the
// code-page-437 letters through the table, only where the text holds bytes
// above 127. With `marks` (for a text of at most 64 bytes), the folding pass
// also finds the text's blanks and slashes.
void FoldCase(std::span<char> text, bool toUpper, BlanksAndSlashes* marks = nullptr) {
  char* const bytes = text.data();
  const std::size_t size = text.size();
  const char first = toUpper ? 'a' : 'A';
  bool high = false;
  if (size >= 16) {
    std::uint32_t high16 = 0;
    const auto fold = [&](const char* from, char* at) {
      high16 |= HighBits16(from);
      if (marks != nullptr) {
        const int shift = static_cast<int>(at - bytes);
        marks->blanks |= std::uint64_t{EqualBits16(from, ' ')} << shift;
        marks->slashes |= std::uint64_t{EqualBits16(from, '/')} << shift;
      }
      FlipCase16(from, at, first);
    };
    // The last piece ends with the text and may overlap the one before it;
    // it is read before anything is stored (a read of bytes just stored in
    // part is slow) and stored last, its overlap folded as the other's.
    char* const last = bytes + size - 16;
    char lastPiece[16];
    std::memcpy(lastPiece, last, 16);
    for (std::size_t at = 0; at + 16 < size; at += 16) fold(bytes + at, bytes + at);
    fold(lastPiece, last);
    high = high16 != 0;
  } else {
    unsigned char bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      bits |= byte;
      if (marks != nullptr && byte == ' ') marks->blanks |= std::uint64_t{1} << i;
      if (marks != nullptr && byte == '/') marks->slashes |= std::uint64_t{1} << i;
      if (static_cast<unsigned char>(byte - first) < 26) bytes[i] = static_cast<char>(byte ^ 0x20);
    }
    high = (bits & 0x80) != 0;
  }
  if (high) {
    const Cp437FoldTable& table = toUpper ? kCp437Upper : kCp437Lower;
    for (char& c : text) c = Fold(table, c);
  }
}

}  // namespace

void NameCaseAllCaps(std::span<char> line) { FoldCase(line, true); }

namespace {

// The first-letter rule on a CP437 line, in place.
void FirstLetterCapsOnWholeLine(std::span<char> line,
                                const SurnameCapitalizations& capitalizations) {
  // A bare tag has no name to change; it is written as read.
  const std::size_t size = line.size();
  if (size <= kTagLength) return;
  char* const text = line.data();
  constexpr std::size_t kNameFrom = kTagLength + 1;  // index of position 8

  // Whatever followed the tag directly, the seventh character is a blank and
  // the rest is lower case.
  text[kTagLength] = ' ';
  const std::span<char> name = line.subspan(kNameFrom);

  // Given names: the word-start list is walked as it is built. Its first entry
  // is the blank at 7; each further entry is the next blank. The walk stops at
  // the blank right before the delimiter, and the scan right after the first
  // blank behind the delimiter (the first blank of all when there is none).
  // Positions count from 1, as the word-start list does; `blank` is an index.
  std::size_t delimiter = 0;  // the position of the first "/" from 8 on
  const auto capitalAfter = [&](std::size_t blank) {
    const std::size_t entry = blank + 1;
    if (entry + 1 == delimiter) return false;
    CapitalAt(line, entry + 1);
    return entry <= delimiter;
  };
  if (name.size() <= 64) {
    // Most names: the blanks and the delimiter come from the folding pass.
    BlanksAndSlashes marks;
    FoldCase(name, false, &marks);
    if (marks.slashes != 0) {
      delimiter = kNameFrom + static_cast<std::size_t>(__builtin_ctzll(marks.slashes)) + 1;
    }
    CapitalAt(line, kNameFrom + 1);
    for (std::uint64_t blanks = marks.blanks; blanks != 0; blanks &= blanks - 1) {
      if (!capitalAfter(kNameFrom + static_cast<std::size_t>(__builtin_ctzll(blanks)))) break;
    }
  } else {
    const void* slash = std::memchr(name.data(), '/', name.size());
    if (slash != nullptr) {
      delimiter = static_cast<std::size_t>(static_cast<const char*>(slash) - text) + 1;
    }
    FoldCase(name, false);
    CapitalAt(line, kNameFrom + 1);
    for (std::size_t blank = kNameFrom; blank < size; ++blank) {
      if (text[blank] == ' ' && !capitalAfter(blank)) break;
    }
  }

  // The surname: its capitalisation when one in force matches, otherwise a
  // capital on its first letter.
  if (delimiter == 0) return;
  if (capitalizations.entryCount > 0 &&
      ApplySurnameCapitalization(capitalizations, line, delimiter)) {
    return;
  }
  CapitalAt(line, delimiter + 1);
}

// Whether a CP437 text holds a capital and a small letter (a-z and the
// seven letter pairs).
NameLetters Cp437Letters(std::string_view text) {
  NameLetters letters;
  for (const char c : text) {
    letters.capital |= Fold(kCp437Lower, c) != c;
    letters.small |= Fold(kCp437Upper, c) != c;
  }
  return letters;
}

// Whether each part of a CP437 name line (given names, surname, the rest)
// holds both capitals and small letters or no letter at all: the rule then
// leaves every letter as read. Most names written by programs are so, and
// this one pass over them is all they cost.
bool EveryPartKeepsItsLetters(std::string_view line) {
  const std::size_t size = line.size() > kTagLength + 1 ? line.size() - kTagLength - 1 : 0;
  if (size <= 64) {
    // Most names: capitals, small letters and slashes a bit each, sixteen
    // bytes at a time; a name with bytes above 127 goes the long way.
    alignas(16) char value[64] = {};
    std::memcpy(value, line.data() + kTagLength + 1, size);
    std::uint64_t capitals = 0, smalls = 0, slashes = 0, high = 0;
    for (int block = 0; block < 4; ++block) {
      const char* const at = value + block * 16;
      const int shift = block * 16;
      capitals |= std::uint64_t{LetterBits16(at, 'A')} << shift;
      smalls |= std::uint64_t{LetterBits16(at, 'a')} << shift;
      slashes |= std::uint64_t{EqualBits16(at, '/')} << shift;
      high |= std::uint64_t{HighBits16(at)} << shift;
    }
    if (high == 0) {
      // The parts as masks: up to the first slash, between the first two,
      // and behind the second.
      const std::uint64_t first = slashes & -slashes;
      const std::uint64_t rest = slashes & (slashes - 1);
      const std::uint64_t second = rest & -rest;
      const std::uint64_t given = first != 0 ? first - 1 : ~std::uint64_t{0};
      const std::uint64_t surname = second != 0 ? (second - 1) & ~given & ~first
                                                : (first != 0 ? ~given & ~first : 0);
      const std::uint64_t behind = second != 0 ? ~(second - 1) & ~second : 0;
      const auto keeps = [&](std::uint64_t part) {
        return ((capitals & part) != 0) == ((smalls & part) != 0);
      };
      return keeps(given) && keeps(surname) && keeps(behind);
    }
  }
  unsigned letters[3] = {0, 0, 0};  // per part: 1 a capital, 2 a small letter
  unsigned part = 0;
  for (std::size_t at = kTagLength + 1; at < line.size(); ++at) {
    const auto c = static_cast<unsigned char>(line[at]);
    if (c == '/' && part < 2) {
      ++part;
    } else if (c < 0x80) {
      letters[part] |= (c - unsigned{'A'} < 26 ? 1u : 0u) | (c - unsigned{'a'} < 26 ? 2u : 0u);
    } else {
      letters[part] |= (static_cast<unsigned char>(kCp437Lower[c]) != c ? 1u : 0u) |
                       (static_cast<unsigned char>(kCp437Upper[c]) != c ? 2u : 0u);
    }
  }
  const auto keeps = [](unsigned found) { return found == 0 || found == 3; };
  return keeps(letters[0]) && keeps(letters[1]) && keeps(letters[2]);
}

}  // namespace

void NameCaseFirstLetterCaps(std::span<char> line, const SurnameCapitalizations& capitalizations) {
  const std::string_view text(line.data(), line.size());
  if (EveryPartKeepsItsLetters(text)) {
    // A part in both cases is written as read, and the rule changes nothing
    // in a part without letters: only the seventh character becomes a blank.
    if (line.size() > kTagLength) line[kTagLength] = ' ';
    return;
  }
  if (!NameNeedsPartsPutBack(text, Cp437Letters)) {
    FirstLetterCapsOnWholeLine(line, capitalizations);
    return;
  }
  // Kept from line to line, so that a name allocates nothing once they
  // have grown.
  thread_local std::string original;
  thread_local std::string result;
  original.assign(text);
  FirstLetterCapsOnWholeLine(line, capitalizations);
  NamePutPartsBack(original, text, Cp437Letters, result);
  // In CP437 every letter changes within its byte: the length stays.
  std::memcpy(line.data(), result.data(), line.size());
}

void NameCaseAllCapsInSet(CharSet set, std::string_view line, std::string& out) {
  out.clear();
  CharSetChangeCase(set, line, LetterCase::kUpper, out);
}

namespace {

void FirstLetterCapsOnWholeLineInSet(CharSet set, std::string_view line,
                                     const CapitalizationsInSet& capitalizations,
                                     std::string& out) {
  out.clear();
  if (line.size() <= kTagLength) {
    out.assign(line);
    return;
  }
  // Whatever followed the tag, the seventh character is a blank. Blanks
  // and slashes are ASCII bytes in every set read here, and each character
  // changes into one character, so the word starts are where they were.
  // Kept from line to line, so that a name allocates nothing once they
  // have grown.
  thread_local std::string text;
  thread_local std::vector<std::size_t> capitals;
  text.assign(line);
  text[kTagLength] = ' ';

  // The same walk as the CP437 rules, over byte indices of the line.
  constexpr std::size_t kNameFrom = kTagLength + 1;
  const std::size_t slash = text.find('/', kNameFrom);
  const std::size_t delimiter = slash == std::string::npos ? 0 : slash + 1;  // 1-based
  capitals.assign(1, kNameFrom);
  for (std::size_t blank = text.find(' ', kNameFrom); blank != std::string::npos;
       blank = text.find(' ', blank + 1)) {
    const std::size_t entry = blank + 1;
    if (entry + 1 == delimiter) break;
    capitals.push_back(blank + 1);
    if (entry > delimiter) break;
  }
  if (delimiter != 0) capitals.push_back(delimiter);
  std::sort(capitals.begin(), capitals.end());

  // The surname: its capitalisation when one in force matches its small
  // letters.
  const CapitalizationsInSet::Slot* matched = nullptr;
  if (delimiter != 0 && !capitalizations.slots.empty()) {
    std::string surname;
    CharSetChangeCase(set, std::string_view(text).substr(delimiter), LetterCase::kLower, surname);
    for (const CapitalizationsInSet::Slot& slot : capitalizations.slots) {
      if (surname.starts_with(slot.lower)) {
        matched = &slot;
        break;
      }
    }
  }

  // Character by character: a capital at each word start (from the letter
  // as written, so that İ stays İ), small letters elsewhere (ANSEL: a
  // letter with the marks before it).
  out.assign(text, 0, kNameFrom);
  std::size_t at = kNameFrom;
  std::size_t next = 0;  // the first capital not yet passed
  while (at < text.size()) {
    if (matched != nullptr && at == delimiter) {
      // The characters whose small letters make up the match give way to
      // the capitalisation as typed.
      std::string small;
      std::size_t from = at;
      while (small.size() < matched->lower.size() && from < text.size()) {
        from += CharSetChangeCaseOfOne(set, std::string_view(text).substr(from),
                                       LetterCase::kLower, small);
      }
      if (small.size() == matched->lower.size()) {
        out += matched->typed;
        at = from;
        continue;
      }
    }
    while (next < capitals.size() && capitals[next] < at) ++next;
    const bool capital = next < capitals.size() && capitals[next] == at;
    // ASCII, most of any name, reads the same in every set and has no marks
    // before it: its case changes here without a call.
    if (const char c = text[at]; static_cast<unsigned char>(c) < 0x80) {
      const char from = capital ? 'a' : 'A';
      out += static_cast<unsigned char>(c - from) < 26 ? static_cast<char>(c ^ 0x20) : c;
      ++at;
      continue;
    }
    at += CharSetChangeCaseOfOne(set, std::string_view(text).substr(at),
                                 capital ? LetterCase::kUpper : LetterCase::kLower, out);
  }
}


}  // namespace

void NameCaseFirstLetterCapsInSet(CharSet set, std::string_view line,
                                  const CapitalizationsInSet& capitalizations, std::string& out) {
  FirstLetterCapsOnWholeLineInSet(set, line, capitalizations, out);
  const auto letters = [set](std::string_view text) {
    const CharSetLetters found = CharSetLettersIn(set, text);
    return NameLetters{found.capital, found.small};
  };
  if (!NameNeedsPartsPutBack(line, letters)) return;
  thread_local std::string result;
  NamePutPartsBack(line, out, letters, result);
  out.swap(result);
}

}  // namespace kestro
