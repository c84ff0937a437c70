#include "modify/modification.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/high_byte.h"
#include "common/number_forms.h"
#include "common/prompts.h"
#include "common/vector_bytes.h"
#include "common/ways_out.h"
#include "gedcom/state_table.h"
#include "modify/long_lines.h"
#include "modify/name_case.h"
#include "modify/name_pieces.h"
#include "modify/place_memo.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

constexpr std::size_t kNamePartLimit = 8;

// `count` dots, a few dozen to a write.
void WriteDots(Console& console, std::size_t count) {
  static constexpr std::string_view kDots =
      "................................................................";
  while (count > 0) {
    const std::size_t now = count < kDots.size() ? count : kDots.size();
    console.Write(kDots.substr(0, now));
    count -= now;
  }
}

}  // namespace

ModificationChoice ModificationMenu(Program& program) {
  Console& console = program.console;
  for (;;) {
    console.LineBreak();
    console.WriteLine(" Select Number for the modifications you want to make to " +
                      program.selectedGedcomFile);
    console.WriteLine("  1 Change INDIVIDUAL names to all caps, or");
    console.WriteLine("  2 Change INDIVIDUAL names to first letter caps only, or");
    console.WriteLine("  3 Abbreviate STATE names, or");
    console.WriteLine("  0 Return to previous menu");
    console.Write(" SELECT 1 2 3 or 0");
    char key = SingleKeyInput(program);
    int value = key >= '0' && key <= '9' ? key - '0' : 0;
    if (value >= 1 && value <= 3) return static_cast<ModificationChoice>(value);
    if (value == 0) return ModificationChoice::kNone;
    console.Beep();
  }
}

std::string ModifiedFileName(std::string_view outputDirectory, std::string_view selectedFileName) {
  std::size_t dot = selectedFileName.find('.');
  std::string_view namePart = selectedFileName.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : selectedFileName.substr(dot);
  // "M" in front must not make the name part longer than DOS allows.
  if (namePart.size() >= kNamePartLimit) namePart = namePart.substr(0, kNamePartLimit - 1);
  std::string name(outputDirectory);
  name += 'M';
  name += namePart;
  name += extension;
  return name;
}

namespace {

// The copy loop of option 3 and what it keeps from line to line.
class Copier {
 public:
  Copier(Program& program, ModificationChoice choice, GedcomInput& input, OutputFile& output,
         const SurnameCapitalizations& capitalizations)
      : console_(program.console),
        choice_(choice),
        input_(input),
        reader_(input.Lines()),
        output_(output),
        capitalizations_(capitalizations),
        set_(LinesSet(input.Detection().set)) {
    const bool decided = input_.Detection().decided;
    bySet_ = !decided || !CharSetIsCp437Like(set_);
    if (bySet_ && decided) inSet_ = CapitalizationsIn(set_, capitalizations_);
    // After the first few lines `changed_` has room for most lines, so
    // nothing is allocated per line.
    changed_.reserve(512);
    pieceRules_.allCaps = choice_ == ModificationChoice::kAllCaps;
    pieceRules_.nameLine = [this](std::string_view line, std::string& out) {
      ChangeNameLine(line, out);
    };
    longRules_.allCaps = pieceRules_.allCaps;
    longRules_.nameLine = pieceRules_.nameLine;
    longRules_.casing = [this](std::string_view text) { return NameCasing(SetFor(text)); };
  }
  Copier(const Copier&) = delete;
  Copier& operator=(const Copier&) = delete;
  // The output may still hold lines to write from the reader's buffer: they
  // go out before the reader can go (on the way out of a failure too).
  ~Copier() {
    try {
      output_.Settle();
    } catch (const RunTimeError&) {
      // The failure already on its way is the one reported.
    }
  }

  std::int64_t Run() {
    static constexpr std::string_view kNameStops[] = {"1 NAME", "0 EOF", "0 TRLR"};
    // Records ("0 " lines, the end lines among them) get their dots here.
    static constexpr std::string_view kPlaceStops[] = {"2 PLAC", "0 "};
    const std::span<const std::string_view> stops =
        choice_ == ModificationChoice::kStateNames
            ? std::span<const std::string_view>(kPlaceStops)
            : std::span<const std::string_view>(kNameStops);
    // Where the next line is not plain (a file with other endings than CR
    // LF, a long line), the lines after it go one by one for a while before
    // plain lines are looked for again, so that such a file does not pay for
    // a search before every line.
    constexpr int kLinesBeforePlainAgain = 256;
    int linesOneByOne = 0;
    for (;;) {
      if (linesOneByOne > 0) {
        --linesOneByOne;
      } else {
        const std::span<char> lines = reader_.NextPlainLines(stops, stopLines_);
        if (!lines.empty()) {
          // The plain lines go out from the reader's buffer, written while
          // the reader fills its other one.
          const bool ended = choice_ == ModificationChoice::kStateNames
                                 ? CopyPlainPlaces(lines)
                                 : CopyPlainNames(lines);
          if (ended) break;
          output_.Send();
          continue;
        }
        // Lines read one by one may move the bytes in the reader's buffer.
        output_.Settle();
        linesOneByOne = kLinesBeforePlainAgain;
      }
      if (CopyNextLine()) break;
    }
    output_.Settle();
    return changeCount_;
  }

 private:
  // Plain lines of choices 1 and 2: each name line is changed where the
  // reader holds it, and all the lines go to the output at once. True when
  // the end line was among them (and written, the last).
  bool CopyPlainNames(std::span<char> lines) {
    std::int64_t names = 0;
    std::size_t written = 0;  // lines before this have gone out
    // The pieces of a name whose lines went on past the lines before.
    if (pieces_ != Pieces::kNone) CopyPlainPieces(lines, 0, written);
    for (const std::uint32_t at : stopLines_) {
      char* const line = lines.data() + at;
      const std::string_view text(line, GedcomReader::PlainLineLength(line));
      // The stops are name lines and end lines: the first byte tells.
      if (line[0] == '0' && IsEndLine(text)) {
        EndNames(names);
        output_.WriteKept(Part(lines, written, at + text.size() + 2));
        return true;
      }
      if (!InIndividualAt(lines, at)) continue;
      ++names;
      // Pieces may follow unless the next line is of level 0 or 1 (a
      // deeper line may stand between the name and its pieces, or they
      // may be beyond these lines): they need the name as read.
      const std::size_t next = at + text.size() + 2;
      const bool piecesMayFollow =
          next >= lines.size() ||
          !EndsPieces(std::string_view(lines.data() + next,
                                       GedcomReader::PlainLineLength(lines.data() + next)));
      if (piecesMayFollow) nameRead_.assign(text);
      if (NameInSet(text, changed_)) {
        Splice(lines, at, text.size(), changed_, written);
        if (piecesMayFollow) nameChanged_.assign(changed_);
      } else {
        const std::span<char> name(line, text.size());
        if (choice_ == ModificationChoice::kAllCaps) {
          NameCaseAllCaps(name);
        } else {
          NameCaseFirstLetterCaps(name, capitalizations_);
        }
        if (piecesMayFollow) nameChanged_.assign(text);
      }
      if (piecesMayFollow) {
        pieces_ = Pieces::kUnderName;
        CopyPlainPieces(lines, next, written);
      }
    }
    EndNames(names);
    output_.WriteKept(Part(lines, written, lines.size()));
    inIndividual_ = InIndividualAt(lines, lines.size());
    return false;
  }

  // The plain lines from `at` on that belong to the name line above them,
  // up to the next line of level 0 or 1: the pieces among them changed.
  void CopyPlainPieces(std::span<char> lines, std::size_t at, std::size_t& written) {
    while (at < lines.size()) {
      const std::string_view text(lines.data() + at, GedcomReader::PlainLineLength(lines.data() + at));
      if (EndsPieces(text)) {
        pieces_ = Pieces::kNone;
        return;
      }
      if (ChangePiece(text, pieceLine_)) Splice(lines, at, text.size(), pieceLine_, written);
      at += text.size() + 2;
    }
  }

  // Puts `now` in place of the `length` bytes at `at` of the plain lines:
  // in the reader's bytes where the length stays, otherwise by writing the
  // lines before it and the new text.
  void Splice(std::span<char> lines, std::size_t at, std::size_t length, std::string_view now,
              std::size_t& written) {
    if (now.size() == length) {
      now.copy(lines.data() + at, length);
      return;
    }
    output_.WriteKept(Part(lines, written, at));
    output_.Write(now);
    written = at + length;
  }

  // Whether a line of level 0 or 1 ends the lines of a name.
  static bool EndsPieces(std::string_view line) {
    return line.size() >= 2 && (line[0] == '0' || line[0] == '1') && line[1] == ' ';
  }

  // A line below an individual's name line: a piece or the TRAN name,
  // changed into `out` to agree with its name. False where it stays.
  bool ChangePiece(std::string_view line, std::string& out) {
    if (line.empty()) return false;
    if (line[0] == '2') {
      pieces_ = Pieces::kUnderName;
      if (IsNameTranslation(line)) {
        pieces_ = Pieces::kUnderTranslation;
        tranRead_.assign(line);
        ChangeNameLine(line, tranChanged_);
        if (tranChanged_ == line) return false;
        out.assign(tranChanged_);
        return true;
      }
      const NamePiece piece = NamePieceOf(line, '2');
      return piece != NamePiece::kNone &&
             ChangeNamePiece(pieceRules_, NameCasing(SetFor(line)), nameRead_, nameChanged_,
                             piece, line, out);
    }
    if (line[0] != '3' || pieces_ != Pieces::kUnderTranslation) return false;
    const NamePiece piece = NamePieceOf(line, '3');
    return piece != NamePiece::kNone &&
           ChangeNamePiece(pieceRules_, NameCasing(SetFor(line)), tranRead_, tranChanged_, piece,
                           line, out);
  }

  // The choice's rule for a whole name line, in the file's set.
  void ChangeNameLine(std::string_view line, std::string& out) {
    if (NameInSet(line, out)) return;
    out.assign(line);
    if (choice_ == ModificationChoice::kAllCaps) {
      NameCaseAllCaps(out);
    } else {
      NameCaseFirstLetterCaps(out, capitalizations_);
    }
  }

  // The file's set for the rules on `text`: the first text with a byte
  // above 127 decides a file whose start did not; until then the CP437
  // rules, which treat ASCII as every set does.
  CharSet SetFor(std::string_view text) {
    if (bySet_ && !input_.Detection().decided && HasHighByte(text)) {
      set_ = LinesSet(input_.SetFor(text));  // the input decides, once
      bySet_ = !CharSetIsCp437Like(set_);
      if (bySet_) inSet_ = CapitalizationsIn(set_, capitalizations_);
    }
    return bySet_ && input_.Detection().decided ? set_ : CharSet::kCp437;
  }

  // The set of the lines as read: a UTF-16 file's arrive as UTF-8.
  static CharSet LinesSet(CharSet set) {
    return CharSetIsUtf16(set) ? CharSet::kUtf8 : set;
  }

  // Whether the plain line at `at` belongs to an individual's record: the
  // nearest record line before it tells (mostly the line right before a
  // name), or, where none stands among these lines, the lines before them.
  bool InIndividualAt(std::span<const char> lines, std::size_t at) const {
    const char* const base = lines.data();
    while (at >= 2) {
      // The line before ends in CR LF at `at`.
      const std::size_t lf = LastOf(base, at - 2, '\n');
      const std::size_t start = lf == at - 2 ? 0 : lf + 1;
      const std::string_view line(base + start, at - 2 - start);
      if (line.starts_with("0 ")) return IsIndividualRecord(line);
      at = start;
    }
    return inIndividual_;
  }

  // A name line of a file in another set than CP437 and ASCII, changed by
  // character into `out`. False where the CP437 rules do the same (a line
  // of ASCII alone) or are the file's rules.
  bool NameInSet(std::string_view text, std::string& out) {
    if (!bySet_ || !HasHighByte(text)) return false;
    if (SetFor(text) == CharSet::kCp437) return false;
    if (choice_ == ModificationChoice::kAllCaps) {
      NameCaseAllCapsInSet(set_, text, out);
    } else {
      NameCaseFirstLetterCapsInSet(set_, text, inSet_, out);
    }
    return true;
  }

  // Plain lines of choice 3: a place that changes splits them, written in
  // its line's place where it is no longer (the abbreviations are shorter).
  // The marks of records and places go to the screen together, in order.
  bool CopyPlainPlaces(std::span<char> lines) {
    std::size_t written = 0;  // lines before this have gone out
    bool ended = false;
    marks_.clear();
    for (const std::uint32_t at : stopLines_) {
      char* const line = lines.data() + at;
      // What follows the line cannot make it look like an end line or a
      // place (its CR comes where those have a letter), so the line's
      // length is looked for only where it is needed.
      const std::string_view rest = Part(lines, at, lines.size());
      if (IsEndLine(rest)) {
        output_.WriteKept(Part(lines, written, at + GedcomReader::PlainLineLength(line) + 2));
        ended = true;
        break;
      }
      if (!rest.starts_with("2 PLAC")) {
        marks_ += '.';  // a record
        continue;
      }
      const std::string_view text(line, GedcomReader::PlainLineLength(line));
      const PlaceAbbreviation change = places_.Abbreviate(text, changed_);
      if (!change.Changed()) continue;
      marks_ += '+';
      marks_ += change.abbreviation;
      ++changeCount_;
      if (changed_.size() <= text.size()) {
        changed_.copy(line, changed_.size());
        line[changed_.size()] = '\r';
        line[changed_.size() + 1] = '\n';
        output_.WriteKept(Part(lines, written, at + changed_.size() + 2));
      } else {
        output_.WriteKept(Part(lines, written, at));
        output_.WriteLine(changed_);
      }
      written = at + text.size() + 2;
    }
    console_.Write(marks_);
    if (!ended) output_.WriteKept(Part(lines, written, lines.size()));
    return ended;
  }

  // The next line, for lines that are not plain: with its own ending, and
  // whole only where a rule looks at all of it, so that a long line that no
  // rule changes streams through. True at the end line.
  bool CopyNextLine() {
    std::string_view line = reader_.NextLineHead(kLineHead);
    if (reader_.LineIsCut()) {
      const bool changes = choice_ == ModificationChoice::kStateNames
                               ? line.starts_with("2 PLAC")
                               : (inIndividual_ && line.starts_with("1 NAME")) ||
                                     (pieces_ != Pieces::kNone && !EndsPieces(line));
      if (!changes) return StreamLine(line);
      line = reader_.WholeLineUpTo(kLongLine);
      if (reader_.LineIsCut()) return CopyLongLine(line);
    }
    return CopyLine(line, reader_.LastEnding());
  }

  // A line too long to hold that a rule may change, given its first
  // kLongLine bytes: changed in pieces as the rest streams through. It is
  // no end line (those are streamed). False.
  bool CopyLongLine(std::string_view head) {
    const LineSink write = [this](std::string_view bytes) { output_.Write(bytes); };
    if (choice_ == ModificationChoice::kStateNames) {
      LongPlaceLine place(write);
      place.Add(head);
      reader_.StreamRestOfLine([&](std::string_view piece) { place.Add(piece); });
      if (const PlaceAbbreviation change = place.End(); change.Changed()) {
        console_.Write("+");
        console_.Write(change.abbreviation);
        ++changeCount_;
      }
      output_.Write(reader_.LastEnding());
      return false;
    }
    // A name line, or a line below one (the only others that change). The
    // pieces below a name line this long take the rules of their parts.
    bool allCapsOnly = false;  // a piece, which only choice 1 changes here
    if (head.starts_with("1 NAME")) {
      console_.Write(".");
      ++changeCount_;
      pieces_ = Pieces::kUnderName;
      nameRead_.clear();
      nameChanged_.clear();
    } else if (head[0] == '2' && IsNameTranslation(head)) {
      pieces_ = Pieces::kUnderTranslation;
      tranRead_.clear();
      tranChanged_.clear();
    } else if (head[0] == '2') {
      pieces_ = Pieces::kUnderName;
      if (NamePieceOf(head, '2') == NamePiece::kNone) return StreamLine(head);
      allCapsOnly = true;
    } else if (head[0] == '3' && pieces_ == Pieces::kUnderTranslation &&
               NamePieceOf(head, '3') != NamePiece::kNone) {
      allCapsOnly = true;
    } else {
      return StreamLine(head);
    }
    // A piece this long stands in no name line: it gets the rule of its
    // part, which choice 2 cannot give without seeing it whole; it stays
    // as read there.
    if (allCapsOnly && choice_ != ModificationChoice::kAllCaps) return StreamLine(head);
    LongNameLine name(longRules_, write);
    name.Add(head);
    reader_.StreamRestOfLine([&](std::string_view piece) { name.Add(piece); });
    name.End();
    output_.Write(reader_.LastEnding());
    return false;
  }

  // A long line that no rule changes, copied piece by piece. A record line
  // is told by its start and its last bytes. True at the end line.
  bool StreamLine(std::string_view head) {
    const bool ended = IsEndLine(head);
    const bool record = head.starts_with("0 ");
    std::string tail(head.substr(head.size() > kTail ? head.size() - kTail : 0));
    output_.Write(head);
    reader_.StreamRestOfLine([&](std::string_view piece) {
      output_.Write(piece);
      tail += piece.substr(piece.size() > kTail ? piece.size() - kTail : 0);
      if (tail.size() > kTail) tail.erase(0, tail.size() - kTail);
    });
    output_.Write(reader_.LastEnding());
    if (ended) return true;
    if (EndsPieces(head)) pieces_ = Pieces::kNone;
    if (record) {
      if (choice_ == ModificationChoice::kStateNames) console_.Write(".");
      inIndividual_ = IsIndividualRecord(tail);
    }
    return false;
  }

  // One line as read and its ending. True at the end line.
  bool CopyLine(std::string_view line, std::string_view ending) {
    if (IsEndLine(line)) {
      output_.Write(line);
      output_.Write(ending);
      return true;
    }
    switch (choice_) {
      case ModificationChoice::kAllCaps:
      case ModificationChoice::kFirstLetterCaps:
        if (pieces_ != Pieces::kNone) {
          if (EndsPieces(line)) {
            pieces_ = Pieces::kNone;
          } else if (ChangePiece(line, pieceLine_)) {
            line = pieceLine_;
          }
        }
        if (line.starts_with("0 ")) {
          inIndividual_ = IsIndividualRecord(line);
        } else if (inIndividual_ && line.starts_with("1 NAME")) {
          console_.Write(".");
          ChangeNameLine(line, changed_);
          nameRead_.assign(line);
          nameChanged_.assign(changed_);
          pieces_ = Pieces::kUnderName;
          ++changeCount_;
          output_.Write(changed_);
          output_.Write(ending);
          return false;
        }
        break;
      case ModificationChoice::kStateNames:
        if (line.starts_with("0 ")) {
          console_.Write(".");
        } else if (line.starts_with("2 PLAC")) {
          if (const PlaceAbbreviation change = places_.Abbreviate(line, changed_); change.Changed()) {
            console_.Write("+");
            console_.Write(change.abbreviation);
            ++changeCount_;
            line = changed_;
          }
          output_.Write(line);
          output_.Write(ending);
          return false;
        }
        break;
      case ModificationChoice::kNone:
        break;
    }
    output_.Write(line);
    output_.Write(ending);
    return false;
  }

  // Whether a record line (or its last bytes) opens an individual's record:
  // the names of submitters, repositories and other records stay as they are.
  static bool IsIndividualRecord(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line.ends_with(" INDI");
  }

  // A dot for each name line, many to a write.
  void EndNames(std::int64_t names) {
    WriteDots(console_, static_cast<std::size_t>(names));
    changeCount_ += names;
  }

  // How much of a line is read before the rest may stream: more than any
  // prefix a rule tests.
  static constexpr std::size_t kLineHead = 4096;
  // The last bytes of a streamed record line kept to tell its kind.
  static constexpr std::size_t kTail = 16;

  static std::string_view Part(std::span<const char> lines, std::size_t from, std::size_t to) {
    return std::string_view(lines.data() + from, to - from);
  }

  Console& console_;
  const ModificationChoice choice_;
  GedcomInput& input_;
  GedcomReader& reader_;
  OutputFile& output_;
  const SurnameCapitalizations& capitalizations_;
  CharSet set_;  // of the lines as read, where the input has decided it
  bool bySet_ = false;          // name lines with letters above 127 change by character
  CapitalizationsInSet inSet_;  // the capitalisations in the file's set
  std::int64_t changeCount_ = 0;
  bool inIndividual_ = false;  // the lines come from an individual's record
  std::string changed_;
  // The lines below an individual's name line: under the name, or under
  // its TRAN name, whose pieces follow the TRAN.
  enum class Pieces { kNone, kUnderName, kUnderTranslation };
  Pieces pieces_ = Pieces::kNone;
  NamePieceRules pieceRules_;
  LongNameLine::Rules longRules_;
  std::string nameRead_, nameChanged_;  // the name line above the pieces
  std::string tranRead_, tranChanged_;  // the TRAN line above its pieces
  std::string pieceLine_;
  PlaceMemo places_;
  std::string marks_;  // screen marks of the plain lines of choice 3
  std::vector<std::uint32_t> stopLines_;
};

}  // namespace

std::int64_t ModificationCopy(Program& program, ModificationChoice choice, GedcomInput& input,
                              OutputFile& output, const SurnameCapitalizations& capitalizations) {
  return Copier(program, choice, input, output, capitalizations).Run();
}

void ModificationEnd(Program& program, std::int64_t changeCount) {
  Console& console = program.console;
  // Close here, not in the shutdown sequence, so that a failure of the last
  // write (a full disk) is reported.
  if (program.output) program.output->Close();
  program.output.reset();
  console.LineBreak();
  WriteNumber(program, changeCount);
  console.Write(" NAMES CONVERTED ");
  console.LineBreak();
  console.LineBreak();
  CompletionPath(program);
}

}  // namespace kestro
