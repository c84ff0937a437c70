// Reading the submitter from the selected file: taken from the header
// record ("1 SUBM" with "2 NAME" lines, as PAF 2.0 writes it) or from the
// submitter record that follows the header ("0 @S1@ SUBM" with "1 NAME"
// lines); what the file leaves out is asked for.
#include "tafel/header_read.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_forms.h"
#include "common/starts_with.h"
#include "tafel/header_edit.h"

namespace kestro {
namespace {

// The most of a line the header reading holds: a longer name, address or
// pointer is cut here, so that a line of gigabytes costs no more memory
// than this.
constexpr std::size_t kLineMost = 64 * 1024;

std::string_view Next(GedcomReader& lines) { return lines.NextLineHead(kLineMost); }

// The number that the last six characters of a line form: leading blanks
// skipped, leading digits read.
long TrailingNumber(std::string_view line) {
  return LeadingNumber(line.size() > 6 ? line.substr(line.size() - 6) : line);
}

// Takes "city, state zip" from a continuation line holding a comma.
void TakeCityLine(TinyTafelState& tafel, std::string_view line) {
  const std::size_t comma = line.find(',');  // 0-based; its position is comma + 1
  tafel.SubmitterCity = comma > 7 ? std::string(line.substr(7, comma - 7)) : std::string();
  tafel.SubmitterState = std::string(line.substr(comma + 1));
  if (line.size() > comma + 1 + 3 && TrailingNumber(line) > 999) {
    const std::size_t zipStart = line.size() - 5;
    tafel.SubmitterZip = std::string(line.substr(zipStart));
    tafel.SubmitterState =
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
  void Apply(TinyTafelState& tafel) const {
    if (city) tafel.SubmitterCity = *city;
    if (state) tafel.SubmitterState = *state;
    if (zip) tafel.SubmitterZip = *zip;
  }
};

// Reads on from `line` over the lines at `level` or deeper, taking the
// address parts among them; gives the first line above that level.
std::string_view ReadAddressParts(GedcomReader& lines, std::string_view line, char level,
                                  AddressParts& parts) {
  const std::string city = {level, ' ', 'C', 'I', 'T', 'Y'};
  const std::string state = {level, ' ', 'S', 'T', 'A', 'E'};
  const std::string zip = {level, ' ', 'P', 'O', 'S', 'T'};
  for (; AtLevelOrDeeper(line, level); line = Next(lines)) {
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
void FieldSequence(Program& program, TinyTafelState& tafel, GedcomReader& lines,
                   std::string_view addressTag, std::string_view phoneTag) {
  std::string_view line = Next(lines);
  if (!StartsWith(line, addressTag)) {
    HeaderEdit(program, tafel, EditFrom::kStreet);
    return;
  }
  tafel.SubmitterStreet = std::string(GedcomValue(line));
  const char partLevel = static_cast<char>(addressTag[0] + 1);
  line = Next(lines);
  if (!StartsWith(line, "2 CONT") || line.find(',') == std::string_view::npos) {
    AddressParts parts;
    line = ReadAddressParts(lines, line, partLevel, parts);
    if (!parts.Any()) {
      HeaderEdit(program, tafel, EditFrom::kCity);
      return;
    }
    parts.Apply(tafel);
  } else {
    TakeCityLine(tafel, line);
    line = Next(lines);
    if (StartsWith(line, "2 CONT")) {
      tafel.SubmitterZip = std::string(GedcomValue(line));
      line = Next(lines);
    }
    if (AtLevelOrDeeper(line, partLevel)) {
      // The phone comes after the address parts, where the address has any.
      AddressParts parts;
      std::string_view after = ReadAddressParts(lines, line, partLevel, parts);
      if (parts.Any()) {
        parts.Apply(tafel);
        line = after;
      }
    }
  }
  if (!StartsWith(line, phoneTag)) {
    HeaderEdit(program, tafel, EditFrom::kPhone);
    return;
  }
  tafel.SubmitterPhone = std::string(GedcomValue(line));
  HeaderEdit(program, tafel, EditFrom::kComment);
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

// Whether the rest of a cut line holds " SUBM": looked for as it streams
// past, across the joins of its pieces, without holding it.
bool RestMentionsSubmitter(GedcomReader& lines, std::string_view head) {
  constexpr std::string_view kMention = " SUBM";
  std::string window(head.substr(head.size() - std::min(head.size(), kMention.size() - 1)));
  bool found = false;
  lines.StreamRestOfLine([&](std::string_view piece) {
    if (found) return;
    window.append(piece.substr(0, std::min(piece.size(), kMention.size() - 1)));
    found = window.find(kMention) != std::string::npos || piece.find(kMention) != std::string_view::npos;
    window.assign(piece.substr(piece.size() - std::min(piece.size(), kMention.size() - 1)));
  });
  return found;
}

}  // namespace

bool MentionsSubmitter(GedcomReader& lines) {
  bool inHeader = true;
  for (int number = 1; !lines.AtEnd(); ++number) {
    const std::string_view line = Next(lines);
    if (line.find(" SUBM") != std::string_view::npos) return true;
    if (lines.LineIsCut() && RestMentionsSubmitter(lines, line)) return true;
    if (number > 1 && StartsWith(line, "0")) inHeader = false;
    if (!inHeader && number >= 10) return false;
  }
  return false;
}

bool SubmitterSearch(Program& program, TinyTafelState& tafel,
                     const std::function<GedcomReader&()>& open) {
  GedcomReader* lines = &open();
  std::string_view line;
  std::vector<std::string> pointers;  // of the header's "1 SUBM @X@" lines
  bool underSubmitter = false;
  while (true) {
    line = Next(*lines);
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
      tafel.SubmitterName = std::string(GedcomValue(line));
      FieldSequence(program, tafel, *lines, "2 ADDR", "2 PHON");
      return true;
    }
  }
  // The record form: the record the header points to, else the first
  // record after the header when it is a submitter's.
  // Files that carry a submitter record write years at the end of dates.
  const bool nextIsSubmitter = StartsWith(line, "0 @S");
  if (nextIsSubmitter) tafel.YearAtEnd = true;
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
        line = Next(*lines);
      } while (StartsWith(line, "0 HEAD") || !StartsWith(line, "0"));
    }
  }
  if (found || nextIsSubmitter) {
    while (true) {
      line = Next(*lines);
      if (StartsWith(line, "1 NAME")) {
        tafel.SubmitterName = std::string(GedcomValue(line));
        FieldSequence(program, tafel, *lines, "1 ADDR", "1 PHON");
        break;
      }
      if (StartsWith(line, "0")) break;
    }
  }
  if (!tafel.SubmitterName.empty()) return true;
  program.console.WriteLine("       INPUT HEADER INFORMATION");
  FullHeaderEdit(program, tafel);
  return false;
}

void SkipHeaderRecord(GedcomReader& lines) {
  std::string_view line;
  do {
    line = Next(lines);
  } while (StartsWith(line, "0 HEAD") || !StartsWith(line, "0"));
  lines.ReadOnFromLastLine();
}

}  // namespace kestro
