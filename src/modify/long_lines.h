#pragma once
// Name and place lines too long to hold, changed in pieces as they stream
// through, so that a line of any length costs a bounded amount of memory.
// Lines of up to kLongLine bytes are held whole and changed by the rules
// themselves; these classes serve only longer ones.
//
// A long name line follows the same rules piece by piece, exactly wherever
// each part of it (given names, surname, the rest) is at most kLongLine
// bytes. A longer part is judged by its first kLongLine bytes: it stays as
// read when they hold both capitals and small letters; given names that
// long take the word starts of a name without a surname; and after those
// bytes the part goes on in small letters, with the capital the word walk
// still owes (a Roman numeral there is not looked for).
//
// A long place line changes where the fields the place rule looks at lie
// within its last kLongLine bytes; a field reaching further back counts as
// no state or country name.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gedcom/state_table.h"
#include "modify/name_pieces.h"

namespace kestro {

// The longest line held whole by option 3's rules.
inline constexpr std::size_t kLongLine = std::size_t{64} << 10;

using LineSink = std::function<void(std::string_view bytes)>;

// A name line ("1 NAME ..." or "2 TRAN ...") longer than kLongLine, or a
// name piece of choice 1, changed by a choice's name-line rule.
class LongNameLine {
 public:
  struct Rules {
    bool allCaps = false;  // choice 1; otherwise choice 2
    // The choice's rule for a whole name line, into `out`.
    std::function<void(std::string_view line, std::string& out)> nameLine;
    // The casing of the file's set, for the bytes of `text`.
    std::function<NameCasing(std::string_view text)> casing;
  };
  LongNameLine(const Rules& rules, LineSink out);
  LongNameLine(const LongNameLine&) = delete;
  LongNameLine& operator=(const LongNameLine&) = delete;

  // The line's bytes, in order (the first call with its first 7 bytes at
  // least).
  void Add(std::string_view bytes);
  // The line has ended: what is still held goes out.
  void End();

 private:
  // Where the word walk of the first-letter rule stands in a part too long
  // to hold: looking for the next blank, owing a capital to the next
  // character, or done.
  enum class Walk { kBlankNext, kCapitalNext, kDone };

  void AddToPart(std::string_view bytes);
  // The held part, ended by a slash (`slash`) or by the line's end.
  void EndPart(bool slash);
  // The held part has grown past kLongLine bytes: the bytes held go out by
  // the rule, and the rest of the part follows by AddToLongPart.
  void BeginLongPart();
  void AddToLongPart(std::string_view bytes);
  // The walk after `bytes`.
  static Walk WalkOn(Walk walk, std::string_view bytes);
  // Changes the whole characters of `bytes` (all of them where `all`); the
  // bytes of one cut off by the piece's end wait in carry_ for the next.
  void ChangeCharacters(std::string_view bytes, bool all);
  // Changes text of whole characters: by the rule (choice 1), or as the
  // rest of a long part.
  void ChangeWhole(std::string_view text);
  // Puts into `line` the line on which the rule sees the held part as the
  // part it is; gives the length of what stands before the part.
  std::size_t PartLine(std::string& line) const;

  const Rules& rules_;
  LineSink out_;
  bool started_ = false;
  int part_ = 0;        // 0 given names, 1 surname, 2 the rest
  bool walkOn_ = true;  // the word walk goes on into this part
  std::string held_;    // the part so far, while it is short
  bool long_ = false;   // the part is past kLongLine
  bool asRead_ = false;  // the long part is written as read
  Walk walk_ = Walk::kDone;
  std::optional<NameCasing> casing_;  // of a long part
  std::string carry_;  // the start of a character cut off by a piece's end
  std::string line_, changed_, piece_;
};

// A "2 PLAC" line longer than kLongLine, changed by the place rule on its
// last bytes.
class LongPlaceLine {
 public:
  explicit LongPlaceLine(LineSink out);
  void Add(std::string_view bytes);
  // The line has ended: what is held goes out, changed where the rule
  // changes it; gives what the rule did.
  PlaceAbbreviation End();

 private:
  LineSink out_;
  std::size_t added_ = 0;    // bytes added so far
  std::size_t commas_ = 0;   // commas among them, up to 2
  std::size_t firstComma_ = 0, secondComma_ = 0;
  std::size_t heldFrom_ = 0;  // where held_ begins in the line
  std::string held_;
  std::string place_, changed_;
};

}  // namespace kestro
