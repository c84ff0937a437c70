#pragma once
// The parts of a name line's value, which the first-letter rule treats each
// by itself: the given names (from position 8 to the first "/"), the
// surname (to the next "/", or the end) and the rest behind it (a third
// "/" belongs to the rest). A line without "/" is one part, the given names.
// A part in which the writer already put both capitals and small letters
// is written as read, and behind the surname a Roman numeral keeps its
// capitals.
#include <functional>
#include <string>
#include <string_view>

namespace kestro {

struct NameParts {
  std::string_view given;
  std::string_view surname;
  std::string_view rest;
  bool hasSurname = false;  // a first "/" stands
  bool hasRest = false;     // a second "/" stands
};

// The parts of a "1 NAME" line (or any tagged line: the value from its
// eighth character on).
NameParts SplitNameLine(std::string_view line);

// Whether a text's letters include a capital, a small letter: those the
// file's own set can change.
struct NameLetters {
  bool capital = false;
  bool small = false;
  bool Mixed() const { return capital && small; }
};
using NameLettersOf = std::function<NameLetters(std::string_view)>;

// Whether `word` (a run of letters and digits) is a Roman numeral from I to
// XXXIX in capitals, in the usual form (IIII, XL and III2 are not).
bool IsRomanNumeral(std::string_view word);

// Whether the first-letter rule would undo something of `line` as read: a
// part in both cases, or a Roman numeral behind the surname.
bool NameNeedsPartsPutBack(std::string_view line, const NameLettersOf& lettersOf);

// `changed` is `line` after the first-letter rule on the whole line; gives
// in `out` that line with each part in both cases and each Roman numeral
// behind the surname as `line` had it. The slashes of both stand alike.
void NamePutPartsBack(std::string_view line, std::string_view changed,
                      const NameLettersOf& lettersOf, std::string& out);

}  // namespace kestro
