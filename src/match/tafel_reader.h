#pragma once
// The tolerant reader of Tiny Tafel files, KESTRO's own and other programs':
// never fails on what a file holds, but counts and lists what deviates from
// the Tafel's form. A file's text is UTF-8 when all of it is valid UTF-8 (a
// byte-order mark dropped), otherwise CP437; byte 26 (Ctrl-Z) ends it; lines
// end at CR LF, CR or LF and are numbered from 1; blank lines are passed
// over. A file may hold several Tafels, one after another.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_files.h"

namespace kestro {

// The pieces of a surname line, views into its UTF-8 text: a code, four year
// characters, a mark, four year characters, a mark, the surname up to "\",
// "/" or the end, a "\" place, a "/" place, and a count (a blank and digits
// at the end of the line).
struct SurnameLine {
  std::string_view code;
  std::string_view ancestorYear;
  std::string_view ancestorMark;
  std::string_view descendantYear;
  std::string_view descendantMark;
  std::string_view surname;
  std::string_view ancestorPlace;    // without its "\"
  std::string_view descendantPlace;  // without its "/"
  std::string_view count;            // the digits, empty without a count
  bool badCode = false;  // the code is not a capital A-Z and three digits
  bool badYear = false;  // a year is neither four digits nor "????"
};

enum class TafelLineKind : std::uint8_t {
  kBlank,    // nothing but blanks and tabs
  kHeader,   // a capital N A T S B C D F R Z W alone or followed by a blank
  kSurname,  // at least 15 characters with a blank as the fifth
  kUnknown,
};

// The kind of a line (UTF-8 text without its ending).
TafelLineKind TafelLineKindOf(std::string_view utf8);

// The pieces of a line of kind kSurname.
SurnameLine SplitSurnameLine(std::string_view utf8);

// A header or surname line of a Tafel as the reader hands it on.
struct TafelLine {
  std::size_t number = 0;  // in its file, from 1
  std::string_view text;   // UTF-8, without its ending
  TafelLineKind kind = TafelLineKind::kUnknown;
  SurnameLine surname;  // for kSurname
};

// The deviations of one file: how many, and the first ten as the report
// lists them ("line 4: bad code", "lines 1-9: no W line").
struct Deviations {
  static constexpr std::size_t kListed = 10;
  std::size_t count = 0;
  std::vector<std::string> listed;
  void Add(std::string entry);
};

// What a reader finds, in file order: each Tafel's beginning (numbered from
// 1 in its file), its header and surname lines, and its end.
struct TafelVisitor {
  std::function<void(int tafelNumber)> beginTafel;
  std::function<void(const TafelLine& line)> line;
  std::function<void()> endTafel;
};

// Reads the Tafels of one file. The text is given in pieces (any cut, the
// middle of a line or of a line ending included) in one character set; what
// a piece holds after a Ctrl-Z is the caller's to drop.
class TafelReader {
 public:
  TafelReader(const TafelVisitor& visitor, Deviations& deviations);

  // The next piece of the file's text. `utf8`: the text is UTF-8 (valid),
  // otherwise CP437; the same for every piece of a file.
  void Feed(std::string_view bytes, bool utf8);
  // The end of the file: its last line, and its last Tafel ended.
  void Finish();

  int tafels() const { return tafelNumber_; }
  std::size_t surnameLines() const { return allSurnameLines_; }

  // A line's first this many bytes are kept (its characters are all
  // counted): the reader's memory stays bounded on any file.
  static constexpr std::size_t kKeptLineBytes = 4096;

 private:
  void TakeLine(std::string_view bytes, bool utf8);
  void EndLine();
  void OnLine(std::string_view utf8, std::size_t characters);
  void BeginTafel();
  void EndTafel(bool wSeen);

  const TafelVisitor& visitor_;
  Deviations& deviations_;
  // The line being read: its kept bytes, its characters, and whether the
  // last piece ended with a CR (an LF right after it ends nothing).
  std::string pending_;
  std::size_t pendingCharacters_ = 0;
  bool pendingUtf8_ = false;
  bool afterCr_ = false;
  std::size_t lineNumber_ = 0;
  std::string decoded_;  // a CP437 line as UTF-8
  // The Tafel being read.
  bool inTafel_ = false;
  int tafelNumber_ = 0;
  std::size_t firstLine_ = 0;
  std::size_t lastLine_ = 0;
  std::size_t surnameLines_ = 0;
  bool zSeen_ = false;
  std::string zCount_;
  std::size_t allSurnameLines_ = 0;
};

// A whole file's bytes through a reader: Ctrl-Z, the character set and the
// byte-order mark as the file rules say, then Finish.
void ReadTafelBytes(std::string_view bytes, TafelReader& reader);

// The same from an open file, read in pieces: a file of more than a piece
// is read twice (once to tell its character set), never held whole.
// `buffer` is scratch space kept from file to file. Fails as
// InputFile::Read and Rewind do.
void ReadTafelFile(InputFile& file, TafelReader& reader, std::string& buffer);

}  // namespace kestro
