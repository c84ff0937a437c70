#pragma once
// The pieces of an individual's name changed with its name line, so that a
// copy's GIVN, SURN, SPFX, NPFX, NSFX and NICK agree with its NAME: a piece
// whose text stands in the name line gets the letters the name line got
// there; another piece gets the rule of its part. The "2 TRAN" name under
// a name line gets the name-line rule, and its own pieces ("3" lines)
// agree with it in the same way.
#include <functional>
#include <string>
#include <string_view>

#include "charset/char_set.h"
#include "charset/letter_case.h"

namespace kestro {

// Which piece a line is: its tag, at the level given.
enum class NamePiece { kNone, kGiven, kSurname, kSurnamePrefix, kNamePrefix, kNameSuffix, kNickname };

// The piece a line holds, where it is a line of that level ('2' under a
// name line, '3' under a TRAN) with one of the six tags.
NamePiece NamePieceOf(std::string_view line, char level);

// Whether a line is a "2 TRAN" line.
bool IsNameTranslation(std::string_view line);

// Capitals and small letters in a file's set: the CP437 letter pairs for
// CP437 and ASCII files, Unicode's simple mappings in the others.
class NameCasing {
 public:
  explicit NameCasing(CharSet set);
  // The bytes of the character at the start of `text` (ANSEL: a mark alone).
  // REQUIRES: text not empty.
  std::size_t CharSize(std::string_view text) const;
  // Appends the character at the start of `text` in `upper` or small
  // letters; gives the bytes it took (ANSEL: its marks and its letter).
  std::size_t ChangeOne(std::string_view text, bool upper, std::string& out) const;
  // Whether the text holds a capital, a small letter.
  bool HasCapital(std::string_view text) const;
  bool HasSmall(std::string_view text) const;

 private:
  CharSet set_;
  bool cp437_;
};

// The rules a copy's pieces follow, given by option 3's choice.
struct NamePieceRules {
  bool allCaps = false;  // choice 1; otherwise choice 2
  // The choice's rule for a whole name line ("1 NAME ..." or "2 TRAN ..."),
  // in the file's set, into `out`.
  std::function<void(std::string_view line, std::string& out)> nameLine;
};

// Changes a piece line by the name line above it (`nameRead` as read,
// `nameChanged` as the copy has it). Gives whether the piece changed, the
// new line in `out`.
bool ChangeNamePiece(const NamePieceRules& rules, const NameCasing& casing,
                     std::string_view nameRead, std::string_view nameChanged, NamePiece piece,
                     std::string_view line, std::string& out);

}  // namespace kestro
