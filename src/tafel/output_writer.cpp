#include "tafel/output_writer.h"

#include <string_view>
#include <vector>

#include "common/number_forms.h"
#include "common/prompts.h"
#include "common/unicode_line.h"
#include "gedcom/date_year.h"
#include "gedcom/month_text.h"
#include "gedcom/soundex.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "tafel/name_store.h"
#include "tafel/estimate.h"
#include "tafel/output_place_field.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

constexpr std::size_t kTmsLineLimit = 80;

// The number a year text begins with (leading blanks and a sign allowed); a
// text that begins with no number counts as 0.
long YearNumber(std::string_view text) { return LeadingNumber(text, true); }

Printer& ThePrinter(Program& program) {
  if (program.printer == nullptr) throw RunTimeError{kErrorDeviceIo};
  return *program.printer;
}

// Whether a typed year is four digits, 0100 to 9999.
bool IsTypedYear(std::string_view year) {
  if (year.size() != 4) return false;
  for (const char c : year) {
    if (c < '0' || c > '9') return false;
  }
  return YearNumber(year) >= kLeastKnownYear;
}

// Asks for a four-digit year of at least 0100 (and at least `earliest`
// when given) until one is typed.
std::string AskYear(Program& program, long earliest) {
  Console& console = program.console;
  for (;;) {
    console.Write("Enter year (YYYY)");
    console.LineBreak();
    std::string year = FieldPromptTextUtf8(program);
    if (!IsTypedYear(year)) {
      console.Beep();
      continue;
    }
    if (YearNumber(year) < earliest) {
      console.Write("Descendant birth year must be later or the same as ancestor year.");
      console.LineBreak();
      console.Beep();
      continue;
    }
    return year;
  }
}

void StartNewLine(Console& console) {
  if (console.Column() > 1) console.LineBreak();
}

// One surname line of the current entry; years below 100 are asked for
// (for this line only: the store keeps its own).
std::string SurnameLine(Program& program, const TinyTafelState& tafel, const NameEntry& entry,
                        const TinyTafelOptions& options) {
  Console& console = program.console;
  const std::string surname = SurnameText(entry);
  // A CP437 Tiny Tafel keeps the Soundex of old for names of ASCII letters.
  const std::string code =
      tafel.encoding == TafelEncoding::kUtf8 ? SoundexOfUtf8(surname) : SoundexOfCp437(surname);

  std::string ancestorYear = FieldText(entry.ancestorYear);
  std::string descendantYear = FieldText(entry.descendantYear);
  if (YearNumber(ancestorYear) < kLeastKnownYear) {
    StartNewLine(console);
    console.Write("You must enter an ancestor birth year for " + code + "  ");
    TafelWriteLine(program.console, tafel.encoding, surname);
    ancestorYear = AskYear(program, 0);
  }
  if (YearNumber(descendantYear) < kLeastKnownYear) {
    StartNewLine(console);
    console.Write("You must enter a descendant birth year for " + code + "  " + ancestorYear +
                  "  ");
    TafelWriteLine(program.console, tafel.encoding, surname);
    descendantYear = AskYear(program, YearNumber(ancestorYear));
  }

  std::string line = code + " " + ancestorYear + entry.ancestorInterest + descendantYear +
                     entry.descendantInterest + surname;
  if (options.includeAncestorPlace) {
    std::string place = PlaceFieldText(entry.ancestorPlace);
    if (!place.empty()) line += "\\" + place;
  }
  if (options.includeDescendantPlace) {
    std::string place = PlaceFieldText(entry.descendantPlace);
    if (!place.empty()) line += "/" + place;
  }
  if (options.includeCount) line += NumberText(entry.personCount);
  return TafelLine(tafel.encoding, line);
}

}  // namespace

std::string DatabaseName(const Program& program) {
  const std::string& full = program.selectedGedcomFile;
  std::size_t dot = full.find('.');
  if (dot == std::string::npos) dot = full.size();
  if (dot < 2) {
    const std::string& name = program.selectedFileName;
    return name.substr(0, name.find('.'));
  }
  return full.substr(2, dot - 2);
}

std::string DateLine(std::string_view dateText) {
  // Day and month come from one reading of the clock, so a run across
  // midnight cannot mix two dates.
  std::string_view day = dateText.size() >= 5 ? dateText.substr(3, 2) : "";
  std::string_view year = dateText.size() >= 4 ? dateText.substr(dateText.size() - 4) : "";
  return "W " + std::string(day) + MonthTextOf(dateText) + " " + std::string(year);
}

std::int64_t WriteTinyTafel(Program& program, const TinyTafelState& tafel, NameStore& store,
                            const TinyTafelOptions& options) {
  // Typed fields are CP437: a UTF-8 Tiny Tafel gets them as UTF-8.
  const std::vector<std::string> address = {
      TafelLine(tafel.encoding, "N " + tafel.SubmitterName),
      TafelLine(tafel.encoding, "A " + tafel.SubmitterStreet),
      TafelLine(tafel.encoding,
                "A " + tafel.SubmitterCity + "," + tafel.SubmitterState + "," + tafel.SubmitterZip),
      TafelLine(tafel.encoding, "T " + tafel.SubmitterPhone),
  };
  std::vector<std::string> optional;
  for (const auto& [letter, value] :
       {std::pair<const char*, const std::string*>{"S ", &tafel.CommService},
        {"B ", &tafel.BulletinBoard},
        {"C ", &tafel.CommSettings},
        {"D ", &tafel.DisketteFormat},
        {"F ", &tafel.FileFormat},
        {"R ", &tafel.SubmitterComment}}) {
    if (!value->empty()) optional.push_back(TafelLine(tafel.encoding, letter + *value));
  }

  for (const std::string& line : address) TafelWriteLine(program.console, tafel.encoding, line);
  std::string zLine = "Z";
  zLine += NumberOnScreen(tafel.SurnameTotal);
  zLine += DatabaseName(program);
  if (options.print) {
    Printer& printer = ThePrinter(program);
    for (const std::string& line : address) printer.PrintLine(line);
    for (const std::string& line : optional) printer.PrintLine(line);
    printer.PrintLine(zLine);
  }

  program.output = std::make_unique<OutputFile>(
      program.disk, tafel.TinyTafelFile,
      tafel.tinyTafelReplacesFile ? OutputFile::Mode::kReplace : OutputFile::Mode::kAppend);
  OutputFile& file = *program.output;
  for (const std::string& line : address) file.WriteLine(line);
  for (const std::string& line : optional) {
    file.WriteLine(line);
    TafelWriteLine(program.console, tafel.encoding, line);
  }
  file.WriteLine(zLine);
  program.console.WriteLine(zLine);

  std::int64_t longLines = 0;
  // NAME.EST, written anew when the Tiny Tafel has an estimated line: each
  // such line, then the bearers whose estimates gave its years.
  std::unique_ptr<OutputFile> estimates;
  std::int64_t estimatedLines = 0;
  RewindNames(store);
  for (std::int64_t n = 0; n < tafel.SurnameTotal; ++n) {
    // SurnameTotal should match the store; a walk that ends early ends here.
    if (NextEntry(store).result == kStoreEndOfWalk) break;
    const NameEntry entry = CurrentEntry(store);
    std::string line = SurnameLine(program, tafel, entry, options);
    TafelWriteLine(program.console, tafel.encoding, line);
    file.WriteLine(line);
    if (TafelLineLength(tafel.encoding, line) > kTmsLineLimit) ++longLines;
    if (options.print) ThePrinter(program).PrintLine(line);
    if (entry.estimated && store.undated != nullptr) {
      if (estimates == nullptr) {
        estimates = std::make_unique<OutputFile>(
            program.disk, EstimateFileName(tafel.TinyTafelFile), OutputFile::Mode::kReplace);
      }
      estimates->WriteLine(line);
      for (const std::string& bearer :
           EstimatedBearerLines(tafel.encoding, *store.undated, entry)) {
        estimates->WriteLine(TafelLine(tafel.encoding, bearer));
      }
      ++estimatedLines;
    }
  }
  if (store.undated != nullptr) store.undated->estimatedLinesWritten = estimatedLines;

  const Clock& clock = ProgramClock(program);
  const std::string wLine = DateLine(clock.DateText());
  program.console.WriteLine(wLine);
  file.WriteLine(wLine);
  if (options.print) ThePrinter(program).PrintLine(wLine);
  file.WriteLine(" ");

  // Close (not just drop) the files, so a full disk is reported.
  file.Close();
  if (estimates != nullptr) estimates->Close();
  CloseAllFiles(program);
  if (options.print) ThePrinter(program).Close();
  return longLines;
}

}  // namespace kestro
