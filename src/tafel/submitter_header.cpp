// The submitter header: taken from the header record ("1 SUBM" with "2 NAME"
// lines, as PAF 2.0 writes it) or from the submitter record that follows the
// header ("0 @S1@ SUBM" with "1 NAME" lines), then confirmed or edited.
#include "tafel/submitter_header.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/prompts.h"
#include "common/starts_with.h"
#include "common/ways_out.h"
#include "gedcom/gedcom_input.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

constexpr int kHighlight = 10;

void Highlight(Program& program) { program.console.SetColours(kHighlight); }
void ScreenForeground(Program& program) { program.console.SetColours(program.foreground); }

// The prompts of the header edit, in the order they are asked.
enum class EditFrom { kName, kStreet, kCity, kPhone, kComment };

std::string CityLine(const Program& program) {
  return program.SubmitterCity + ", " + program.SubmitterState + ", " + program.SubmitterZip;
}

// A question with the value it keeps in brackets, on a line of its own.
void ShowValue(Program& program, std::string_view question, std::string_view value) {
  program.console.Write(question);
  TafelWrite(program, value);
  program.console.WriteLine(")");
}

// Asks the prompts from `from` to the end; an empty answer keeps a value.
// Answers are kept as the Tiny Tafel keeps typed text.
void HeaderEdit(Program& program, EditFrom from) {
  Console& console = program.console;
  if (from <= EditFrom::kName) {
    ShowValue(program, "What is your (submitter's) full Name  (", program.SubmitterName);
    if (std::string answer = FieldPromptText(program); !answer.empty()) {
      program.SubmitterName = TafelTextTyped(program, answer);
    }
  }
  if (from <= EditFrom::kStreet) {
    ShowValue(program, "What is your Street Address  (", program.SubmitterStreet);
    if (std::string answer = FieldPromptText(program); !answer.empty()) {
      program.SubmitterStreet = TafelTextTyped(program, answer);
    }
  }
  if (from <= EditFrom::kCity) {
    ShowValue(program, "What is your City, State, Zipcode  (", CityLine(program));
    const std::vector<Field> fields =
        FieldPrompt(program, {FieldKind::kText, FieldKind::kText, FieldKind::kText});
    if (!fields[0].text.empty()) {
      program.SubmitterCity = TafelTextTyped(program, fields[0].text);
      program.SubmitterState = TafelTextTyped(program, fields[1].text);
      program.SubmitterZip = TafelTextTyped(program, fields[2].text);
    }
  }
  if (from <= EditFrom::kPhone) {
    ShowValue(program, "What is your Phone number  (", program.SubmitterPhone);
    if (std::string answer = FieldPromptText(program); !answer.empty()) {
      program.SubmitterPhone = TafelTextTyped(program, answer);
    }
  }
  // The comment is read whole, so it may hold commas; it must fit its line.
  while (true) {
    ShowValue(program, "Any Comments  (", program.SubmitterComment);
    std::string answer = LinePrompt(program, "37 CHARACTERS OR LESS!! ");
    if (answer.empty()) return;
    if (answer.size() <= 37) {
      program.SubmitterComment = TafelTextTyped(program, answer);
      return;
    }
    console.Beep();
  }
}

void FullHeaderEdit(Program& program) {
  program.console.LineBreak();
  program.console.WriteLine("To keep displayed value just press <Enter> else enter new value + <Enter>");
  program.console.LineBreak();
  HeaderEdit(program, EditFrom::kName);
}

// The number that the last six characters of a line form: leading blanks
// skipped, leading digits read.
long TrailingNumber(std::string_view line) {
  std::string_view tail = line.size() > 6 ? line.substr(line.size() - 6) : line;
  std::size_t i = 0;
  while (i < tail.size() && tail[i] == ' ') ++i;
  long value = 0;
  for (; i < tail.size() && tail[i] >= '0' && tail[i] <= '9'; ++i)
    value = value * 10 + (tail[i] - '0');
  return value;
}

// Takes "city, state zip" from a continuation line holding a comma.
void TakeCityLine(Program& program, std::string_view line) {
  const std::size_t comma = line.find(',');  // 0-based; its position is comma + 1
  program.SubmitterCity = comma > 7 ? std::string(line.substr(7, comma - 7)) : std::string();
  program.SubmitterState = std::string(line.substr(comma + 1));
  if (line.size() > comma + 1 + 3 && TrailingNumber(line) > 999) {
    const std::size_t zipStart = line.size() - 5;
    program.SubmitterZip = std::string(line.substr(zipStart));
    program.SubmitterState =
        zipStart > comma + 1 ? std::string(line.substr(comma + 1, zipStart - comma - 1)) : "";
  }
}

// Whether a line stands at `level` (a digit) or deeper.
bool AtLevelOrDeeper(std::string_view line, char level) {
  return line.size() >= 2 && line[0] >= level && line[0] <= '9' && line[1] == ' ';
}

// The city, state and zip code lines that today's files give an address
// (GEDCOM 5.5.1: "2 CITY", "2 STAE", "2 POST" under "1 ADDR").
struct AddressParts {
  std::optional<std::string> city, state, zip;
  bool Any() const { return city || state || zip; }
  void Apply(Program& program) const {
    if (city) program.SubmitterCity = *city;
    if (state) program.SubmitterState = *state;
    if (zip) program.SubmitterZip = *zip;
  }
};

// Reads on from `line` over the lines at `level` or deeper, taking the
// address parts among them; gives the first line above that level.
std::string_view ReadAddressParts(GedcomReader& lines, std::string_view line, char level,
                                  AddressParts& parts) {
  const std::string city = {level, ' ', 'C', 'I', 'T', 'Y'};
  const std::string state = {level, ' ', 'S', 'T', 'A', 'E'};
  const std::string zip = {level, ' ', 'P', 'O', 'S', 'T'};
  for (; AtLevelOrDeeper(line, level); line = lines.NextLine()) {
    if (!parts.city && StartsWith(line, city)) parts.city = std::string(GedcomValue(line));
    if (!parts.state && StartsWith(line, state)) parts.state = std::string(GedcomValue(line));
    if (!parts.zip && StartsWith(line, zip)) parts.zip = std::string(GedcomValue(line));
  }
  return line;
}

// The lines after the submitter's name line: address, city line, zip line,
// phone. The first missing one hands over to the header edit from its prompt.
// Where the address gives its city, state or zip code on lines of their own,
// they are taken instead.
void FieldSequence(Program& program, GedcomReader& lines, std::string_view addressTag,
                   std::string_view phoneTag) {
  std::string_view line = lines.NextLine();
  if (!StartsWith(line, addressTag)) {
    HeaderEdit(program, EditFrom::kStreet);
    return;
  }
  program.SubmitterStreet = std::string(GedcomValue(line));
  const char partLevel = static_cast<char>(addressTag[0] + 1);
  line = lines.NextLine();
  if (!StartsWith(line, "2 CONT") || line.find(',') == std::string_view::npos) {
    AddressParts parts;
    line = ReadAddressParts(lines, line, partLevel, parts);
    if (!parts.Any()) {
      HeaderEdit(program, EditFrom::kCity);
      return;
    }
    parts.Apply(program);
  } else {
    TakeCityLine(program, line);
    line = lines.NextLine();
    if (StartsWith(line, "2 CONT")) {
      program.SubmitterZip = std::string(GedcomValue(line));
      line = lines.NextLine();
    }
    if (AtLevelOrDeeper(line, partLevel)) {
      // The phone comes after the address parts, where the address has any.
      AddressParts parts;
      std::string_view after = ReadAddressParts(lines, line, partLevel, parts);
      if (parts.Any()) {
        parts.Apply(program);
        line = after;
      }
    }
  }
  if (!StartsWith(line, phoneTag)) {
    HeaderEdit(program, EditFrom::kPhone);
    return;
  }
  program.SubmitterPhone = std::string(GedcomValue(line));
  HeaderEdit(program, EditFrom::kComment);
}

// Whether one of the first ten lines, a line of the header record or the
// level-0 line that ends it mentions a submitter (today's programs write
// long headers, and their submitter record right after the header). A file
// that ends sooner simply has no mention.
bool MentionsSubmitter(GedcomReader& lines) {
  bool inHeader = true;
  for (int number = 1; !lines.AtEnd(); ++number) {
    const std::string_view line = lines.NextLine();
    if (line.find(" SUBM") != std::string_view::npos) return true;
    if (number > 1 && StartsWith(line, "0")) inHeader = false;
    if (!inHeader && number >= 10) return false;
  }
  return false;
}

[[noreturn]] void MissingSubmitterHelp(Program& program) {
  Console& console = program.console;
  console.Clear();
  console.Beep();
  static constexpr std::string_view kBefore[] = {
      "This gedcom file does not contain SUBMitter's data!",
      "It is required to make a Tiny Tafel.",
      "You may edit/modify the gedcom file to include this by",
      "adding a submitter's line (within the 1st 10 lines of the gedcom), i.e.",
      "",
      "For PAF versions 2.1 or 2.2 gedcom files add:",
      "     0 @S1@ SUBM",
      "     1 NAME given surname     <--- these lines are optional",
      "     1 ADDR street            <---",
      "     2 CONT city, state, zip  <---",
      "     1 PHON number            <---",
      "",
  };
  static constexpr std::string_view kAfter[] = {
      "",
      "For PAF version 2.0 gedcom files add:",
      "     1 SUBM",
      "     2 NAME given surname     <--- these lines are optional",
      "     2 ADDR street            <---",
      "     2 CONT city, state, zip  <---",
      "     2 PHON number            <---",
      "",
  };
  for (std::string_view text : kBefore) program.console.WriteLine(text);
  Highlight(program);
  console.Write("          or");
  ScreenForeground(program);
  console.LineBreak();
  for (std::string_view text : kAfter) program.console.WriteLine(text);
  PausePrompt(program);
  ShutdownSequence(program);
}

// As much of a line as tells a submitter record.
constexpr std::size_t kRecordLineHead = 4096;

// Whether `line` begins the record `0 @X@ SUBM` of `pointer` (@X@).
bool IsRecordOf(std::string_view line, std::string_view pointer) {
  return line.size() >= pointer.size() + 7 && StartsWith(line, "0 ") &&
         line.compare(2, pointer.size(), pointer) == 0 &&
         line.compare(2 + pointer.size(), 5, " SUBM") == 0 &&
         (line.size() == pointer.size() + 7 || line[pointer.size() + 7] == ' ');
}

// Reads on from `line` to the submitter record of the first of `pointers`
// that has one, wherever it stands in the data; `lines` is left on that
// record's first line. `reopen` gives the file again from its first line,
// for when a later pointer's record came first. False when none has a
// record.
bool FindSubmitterRecord(std::string_view line, GedcomReader* lines,
                         const std::vector<std::string>& pointers,
                         const std::function<GedcomReader&()>& reopen) {
  std::size_t best = pointers.size();
  while (true) {
    for (std::size_t i = 0; i < best; ++i) {
      if (IsRecordOf(line, pointers[i])) best = i;
    }
    if (best == 0) return true;
    if (IsEndLine(line) || lines->AtEnd()) break;
    // Only a line's start tells a record, so long lines pass without being
    // held.
    line = lines->NextLineHead(kRecordLineHead);
  }
  if (best == pointers.size()) return false;
  lines = &reopen();
  do {
    line = lines->NextLineHead(kRecordLineHead);
  } while (!IsRecordOf(line, pointers[best]));
  return true;
}

// Finds the submitter's values: a "2 NAME" under "1 SUBM" inside the header
// record, the record that a "1 SUBM @X@" of the header points to, or the
// submitter record right after the header. The search reads a copy of the
// file of its own, opened and reopened by `open`. False when the file names
// no submitter and the values were typed.
bool SubmitterSearch(Program& program, const std::function<GedcomReader&()>& open) {
  GedcomReader* lines = &open();
  std::string_view line;
  std::vector<std::string> pointers;  // of the header's "1 SUBM @X@" lines
  bool underSubmitter = false;
  while (true) {
    line = lines->NextLine();
    if (StartsWith(line, "0 HEAD")) continue;
    if (StartsWith(line, "0")) break;
    // A "2 NAME" names the submitter only under "1 SUBM", never a source,
    // its corporation or a destination.
    if (StartsWith(line, "1 ")) {
      underSubmitter = StartsWith(line, "1 SUBM");
      std::string_view pointer = GedcomValue(line);
      while (!pointer.empty() && pointer.back() == ' ') pointer.remove_suffix(1);
      if (underSubmitter && pointer.size() > 2 && pointer.front() == '@' && pointer.back() == '@') {
        pointers.emplace_back(pointer);
      }
    }
    if (underSubmitter && StartsWith(line, "2 NAME")) {
      program.SubmitterName = std::string(GedcomValue(line));
      FieldSequence(program, *lines, "2 ADDR", "2 PHON");
      return true;
    }
  }
  // The record form: the record the header points to, else the first
  // record after the header when it is a submitter's.
  // Files that carry a submitter record write years at the end of dates.
  const bool nextIsSubmitter = StartsWith(line, "0 @S");
  if (nextIsSubmitter) program.YearAtEnd = true;
  bool found = false;
  if (!pointers.empty()) {
    found = FindSubmitterRecord(line, lines, pointers, [&]() -> GedcomReader& {
      lines = &open();
      return *lines;
    });
    if (!found && nextIsSubmitter) {
      // Back to the first record after the header.
      lines = &open();
      do {
        line = lines->NextLine();
      } while (StartsWith(line, "0 HEAD") || !StartsWith(line, "0"));
    }
  }
  if (found || nextIsSubmitter) {
    while (true) {
      line = lines->NextLine();
      if (StartsWith(line, "1 NAME")) {
        program.SubmitterName = std::string(GedcomValue(line));
        FieldSequence(program, *lines, "1 ADDR", "1 PHON");
        break;
      }
      if (StartsWith(line, "0")) break;
    }
  }
  if (!program.SubmitterName.empty()) return true;
  program.console.WriteLine("       INPUT HEADER INFORMATION");
  FullHeaderEdit(program);
  return false;
}

// Shows the header until the user takes it; false on Esc.
bool HeaderConfirmation(Program& program) {
  Console& console = program.console;
  while (true) {
    console.Clear();
    program.console.WriteLine("THIS IS HEADER INFORMATION FROM " + program.selectedGedcomFile +
                           " + YOUR CHANGES/COMMENTS:");
    console.LineBreak();
    TafelWriteLine(program, program.SubmitterName);
    TafelWriteLine(program, program.SubmitterStreet);
    TafelWriteLine(program, CityLine(program));
    TafelWriteLine(program, program.SubmitterPhone);
    ShowValue(program, "COMMENT (", program.SubmitterComment);
    console.LineBreak();
    Highlight(program);
    program.console.WriteLine("The NAME should contain only 2 names (no middle name or initials)");
    program.console.WriteLine("and must be identical to the name you use when logging onto a");
    program.console.WriteLine("bulletin board to submit the tiny tafel to Tafel Matching System (TMS).");
    console.LineBreak();
    ScreenForeground(program);
    console.Write("Do you want to use this in Tiny Tafel (Y or n)? ");
    char key = SingleKeyInput(program);
    if (key == kKeyEscape) return false;
    if (key == kKeyEnter) key = 'Y';
    console.Write(std::string_view(&key, 1));
    console.LineBreak();
    if (key == 'Y') return true;
    program.console.WriteLine("       INPUT HEADER INFORMATION");
    FullHeaderEdit(program);
  }
}

bool IsPrevious(std::string_view answer) { return answer == "P" || answer == "p"; }

// The five optional entries; "P" goes back to the entry before.
void OptionalEntries(Program& program) {
  Console& console = program.console;
  console.LineBreak();
  program.console.WriteLine(
            "If you do not wish to enter an OPTIONAL entry just press <Enter> at the prompt");
  program.console.WriteLine("        or P <Enter> to back to Previous prompt");
  console.LineBreak();
  int step = 1;
  while (step <= 5) {
    std::string answer;
    switch (step) {
      case 1:
        program.console.WriteLine("OPTIONAL Communications Service/Telephone numbers");
        answer = LinePrompt(program, "(MCI,ITT,CIS,SOU,etc., e.g., CIS/72557,1234) ? ");
        program.CommService = answer;
        break;
      case 2:
        program.console.WriteLine("OPTIONAL Bulletin Board/Telephone number");
        answer = LinePrompt(program, "(e.g. Roots Cellar BBS FidoNet 1:2613/108) ? ");
        program.BulletinBoard = answer;
        break;
      case 3:
        program.console.WriteLine("OPTIONAL Communications nnnn/X/P");
        program.console.WriteLine("nnnn = maximum baud rate");
        program.console.WriteLine("X = O(riginate) only, A(nswer), B(oth)");
        answer = LinePrompt(program, "P = Protocol (Xmodem,Kermit,etc.) ? ");
        program.CommSettings = answer;
        break;
      case 4:
        program.console.WriteLine("OPTIONAL Diskette format d/f/c");
        program.console.WriteLine("d = diameter (3,5,8)");
        program.console.WriteLine("f = format  MS-DOS, APPLE II,etc.");
        answer = LinePrompt(program, "c = capacity, kb ? ");
        program.DisketteFormat = answer;
        break;
      default:
        program.console.WriteLine("OPTIONAL File Format");
        answer = LinePrompt(program, "PAF v2.1, ROOTS II, BRIO, etc. ? ");
        program.FileFormat = answer;
        break;
    }
    if (step < 5) console.LineBreak();
    if (IsPrevious(answer)) {
      if (step > 1) --step;
    } else {
      ++step;
    }
  }
}

// Leaves `lines` on the level-0 line that ends the header record (its last
// line read), where the collection begins.
void SkipHeaderRecord(GedcomReader& lines) {
  std::string_view line;
  do {
    line = lines.NextLine();
  } while (StartsWith(line, "0 HEAD") || !StartsWith(line, "0"));
}

}  // namespace

namespace {

// The submitter's fields as the Tiny Tafel keeps them; the selected file's
// set (as far as they decide it) sets the Tiny Tafel's text. Typed fields
// are CP437 whatever the file's set.
void KeepSubmitterText(Program& program, GedcomInput& input, bool fromFile) {
  std::string* const fields[] = {&program.SubmitterName, &program.SubmitterStreet,
                                 &program.SubmitterCity, &program.SubmitterState,
                                 &program.SubmitterZip,  &program.SubmitterPhone};
  if (fromFile) {
    for (std::string* field : fields) input.SetFor(*field);
  }
  program.tinyTafelInUtf8 = !CharSetIsCp437Like(input.Detection().set);
  for (std::string* field : fields) {
    if (fromFile) {
      TafelTextFromFile(program, input.Detection().set, *field);
    } else {
      *field = TafelTextTyped(program, *field);
    }
  }
}

}  // namespace

std::optional<GedcomInput> SubmitterHeader(Program& program) {
  Console& console = program.console;
  console.Clear();
  program.console.WriteLine("TINY TAFEL FILE GENERATION");
  console.LineBreak();
  const std::string& name = program.selectedFileName;
  program.TinyTafelFile =
      program.outputDirectory + name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "TT";
  program.console.WriteLine("THE NAME OF THE TINY TAFEL FILE WILL BE " + program.TinyTafelFile);
  console.LineBreak();

  // The flag stays on once a file mentioned a submitter (the shutdown then
  // removes the scratch pair), but each file must mention one itself.
  {
    GedcomInput mentionTest(program, program.selectedGedcomFile);
    if (!MentionsSubmitter(mentionTest.Lines())) MissingSubmitterHelp(program);
  }
  program.SubmitterMention = true;

  // The search reads the file again from its first line, on its own.
  bool fromFile = false;
  {
    std::optional<GedcomInput> search;
    fromFile = SubmitterSearch(program, [&]() -> GedcomReader& {
      search.reset();
      search.emplace(program, program.selectedGedcomFile);
      return search->Lines();
    });
  }
  // The collection reads every line after the header record (the submitter
  // record may stand anywhere, and the collection passes over it).
  std::optional<GedcomInput> input(std::in_place, program, program.selectedGedcomFile);
  SkipHeaderRecord(input->Lines());
  KeepSubmitterText(program, *input, fromFile);
  if (!HeaderConfirmation(program)) return std::nullopt;
  OptionalEntries(program);
  return input;
}

}  // namespace kestro
