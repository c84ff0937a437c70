#include "modify/name_parts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kestro {
namespace {

constexpr std::size_t kValueFrom = 7;  // the index of position 8

// Letters and digits make up a word; every byte above 127 counts as part
// of one (letters and marks of the other sets), so that the words of a
// line and of its case-changed copy pair up one for one.
bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte >= 0x80;
}

// Calls `each` with every word of `text` and where it starts.
template <class Each>
void ForEachWord(std::string_view text, Each each) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsWordByte(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && IsWordByte(text[end])) ++end;
    each(text.substr(at, end - at), at);
    at = end;
  }
}

bool HoldsRomanNumeral(std::string_view text) {
  bool found = false;
  ForEachWord(text, [&](std::string_view word, std::size_t) { found |= IsRomanNumeral(word); });
  return found;
}

// The rest as changed, with the Roman numerals of the rest as read.
void PutNumeralsBack(std::string_view read, std::string_view changed, std::string& out) {
  std::vector<std::string_view> readWords;
  ForEachWord(read, [&](std::string_view word, std::size_t) { readWords.push_back(word); });
  std::size_t index = 0;
  std::size_t copied = 0;
  ForEachWord(changed, [&](std::string_view word, std::size_t at) {
    if (index < readWords.size() && IsRomanNumeral(readWords[index])) {
      out.append(changed.substr(copied, at - copied));
      out.append(readWords[index]);
      copied = at + word.size();
    }
    ++index;
  });
  out.append(changed.substr(copied));
}

}  // namespace

NameParts SplitNameLine(std::string_view line) {
  NameParts parts;
  if (line.size() <= kValueFrom) return parts;
  const std::string_view value = line.substr(kValueFrom);
  const std::size_t first = value.find('/');
  parts.given = value.substr(0, first);
  if (first == std::string_view::npos) return parts;
  parts.hasSurname = true;
  const std::size_t second = value.find('/', first + 1);
  parts.surname = value.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
  if (second == std::string_view::npos) return parts;
  parts.hasRest = true;
  parts.rest = value.substr(second + 1);
  return parts;
}

bool IsRomanNumeral(std::string_view word) {
  // Tens (X to XXX), then units in their usual form (I to IX).
  std::size_t at = 0;
  while (at < word.size() && at < 3 && word[at] == 'X') ++at;
  const std::string_view units = word.substr(at);
  static constexpr std::string_view kUnits[] = {"", "I", "II", "III", "IV",
                                                "V", "VI", "VII", "VIII", "IX"};
  if (word.empty()) return false;
  for (std::string_view form : kUnits) {
    if (units == form) return true;
  }
  return false;
}

bool NameNeedsPartsPutBack(std::string_view line, const NameLettersOf& lettersOf) {
  const NameParts parts = SplitNameLine(line);
  return lettersOf(parts.given).Mixed() || lettersOf(parts.surname).Mixed() ||
         lettersOf(parts.rest).Mixed() || HoldsRomanNumeral(parts.rest);
}

void NamePutPartsBack(std::string_view line, std::string_view changed,
                      const NameLettersOf& lettersOf, std::string& out) {
  const NameParts read = SplitNameLine(line);
  const NameParts now = SplitNameLine(changed);
  out.assign(changed.substr(0, std::min(changed.size(), kValueFrom)));
  out.append(lettersOf(read.given).Mixed() ? read.given : now.given);
  if (!read.hasSurname) return;
  out += '/';
  out.append(lettersOf(read.surname).Mixed() ? read.surname : now.surname);
  if (!read.hasRest) return;
  out += '/';
  if (lettersOf(read.rest).Mixed()) {
    out.append(read.rest);
  } else {
    PutNumeralsBack(read.rest, now.rest, out);
  }
}

}  // namespace kestro
