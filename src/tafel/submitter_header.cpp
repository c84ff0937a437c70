// The submitter header: taken from the header record ("1 SUBM" with "2 NAME"
// lines, as PAF 2.0 writes it) or from the submitter record that follows the
// header ("0 @S1@ SUBM" with "1 NAME" lines), then confirmed or edited.
#include "tafel/submitter_header.h"

#include <string>
#include <string_view>

#include "common/prompts.h"
#include "common/starts_with.h"
#include "common/ways_out.h"
#include "gedcom/gedcom_input.h"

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

// Asks the prompts from `from` to the end; an empty answer keeps a value.
void HeaderEdit(Program& program, EditFrom from) {
  Console& console = program.console;
  if (from <= EditFrom::kName) {
    program.console.WriteLine("What is your (submitter's) full Name  (" + program.SubmitterName + ")");
    if (std::string answer = FieldPromptText(program); !answer.empty()) {
      program.SubmitterName = answer;
    }
  }
  if (from <= EditFrom::kStreet) {
    program.console.WriteLine("What is your Street Address  (" + program.SubmitterStreet + ")");
    if (std::string answer = FieldPromptText(program); !answer.empty()) {
      program.SubmitterStreet = answer;
    }
  }
  if (from <= EditFrom::kCity) {
    program.console.WriteLine("What is your City, State, Zipcode  (" + CityLine(program) + ")");
    const std::vector<Field> fields =
        FieldPrompt(program, {FieldKind::kText, FieldKind::kText, FieldKind::kText});
    if (!fields[0].text.empty()) {
      program.SubmitterCity = fields[0].text;
      program.SubmitterState = fields[1].text;
      program.SubmitterZip = fields[2].text;
    }
  }
  if (from <= EditFrom::kPhone) {
    program.console.WriteLine("What is your Phone number  (" + program.SubmitterPhone + ")");
    if (std::string answer = FieldPromptText(program); !answer.empty()) {
      program.SubmitterPhone = answer;
    }
  }
  // The comment is read whole, so it may hold commas; it must fit its line.
  while (true) {
    program.console.WriteLine("Any Comments  (" + program.SubmitterComment + ")");
    std::string answer = LinePrompt(program, "37 CHARACTERS OR LESS!! ");
    if (answer.empty()) return;
    if (answer.size() <= 37) {
      program.SubmitterComment = answer;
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

// The lines after the submitter's name line: address, city line, zip line,
// phone. The first missing one hands over to the header edit from its prompt.
void FieldSequence(Program& program, GedcomReader& lines, std::string_view addressTag,
                   std::string_view phoneTag) {
  std::string_view line = lines.NextLine();
  if (!StartsWith(line, addressTag)) {
    HeaderEdit(program, EditFrom::kStreet);
    return;
  }
  program.SubmitterStreet = std::string(GedcomValue(line));
  line = lines.NextLine();
  if (!StartsWith(line, "2 CONT") || line.find(',') == std::string_view::npos) {
    HeaderEdit(program, EditFrom::kCity);
    return;
  }
  TakeCityLine(program, line);
  line = lines.NextLine();
  if (StartsWith(line, "2 CONT")) {
    program.SubmitterZip = std::string(GedcomValue(line));
    line = lines.NextLine();
  }
  if (!StartsWith(line, phoneTag)) {
    HeaderEdit(program, EditFrom::kPhone);
    return;
  }
  program.SubmitterPhone = std::string(GedcomValue(line));
  HeaderEdit(program, EditFrom::kComment);
}

// Whether one of the first ten lines mentions a submitter. A file that ends
// sooner simply has no mention.
bool MentionsSubmitter(GedcomReader& lines) {
  for (int i = 0; i < 10 && !lines.AtEnd(); ++i) {
    if (lines.NextLine().find(" SUBM") != std::string_view::npos) return true;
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

// Finds the submitter's values: a "2 NAME" inside the header record, or the
// submitter record right after the header.
void SubmitterSearch(Program& program, GedcomReader& lines) {
  std::string_view line;
  while (true) {
    line = lines.NextLine();
    if (StartsWith(line, "0 HEAD")) continue;
    if (StartsWith(line, "0")) break;
    if (StartsWith(line, "2 NAME")) {
      program.SubmitterName = std::string(GedcomValue(line));
      FieldSequence(program, lines, "2 ADDR", "2 PHON");
      return;
    }
  }
  // The record form: the first record after the header.
  if (StartsWith(line, "0 @S")) {
    // Files that carry a submitter record write years at the end of dates.
    program.YearAtEnd = true;
    while (true) {
      line = lines.NextLine();
      if (StartsWith(line, "1 NAME")) {
        program.SubmitterName = std::string(GedcomValue(line));
        FieldSequence(program, lines, "1 ADDR", "1 PHON");
        break;
      }
      if (StartsWith(line, "0")) break;
    }
  }
  if (program.SubmitterName.empty()) {
    program.console.WriteLine("       INPUT HEADER INFORMATION");
    FullHeaderEdit(program);
  }
}

// Shows the header until the user takes it; false on Esc.
bool HeaderConfirmation(Program& program) {
  Console& console = program.console;
  while (true) {
    console.Clear();
    program.console.WriteLine("THIS IS HEADER INFORMATION FROM " + program.selectedGedcomFile +
                           " + YOUR CHANGES/COMMENTS:");
    console.LineBreak();
    program.console.WriteLine(program.SubmitterName);
    program.console.WriteLine(program.SubmitterStreet);
    program.console.WriteLine(CityLine(program));
    program.console.WriteLine(program.SubmitterPhone);
    program.console.WriteLine("COMMENT (" + program.SubmitterComment + ")");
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

  // The search reads the file again from its first line.
  std::optional<GedcomInput> input(std::in_place, program, program.selectedGedcomFile);
  SubmitterSearch(program, input->Lines());
  if (!HeaderConfirmation(program)) return std::nullopt;
  OptionalEntries(program);
  return input;
}

}  // namespace kestro
