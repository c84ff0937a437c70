#include "modify/modification.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <span>
#include <string_view>

#include "common/prompts.h"
#include "common/ways_out.h"
#include "modify/name_case.h"
#include "modify/state_table.h"

namespace kestro {
namespace {

constexpr std::size_t kNamePartLimit = 8;

void WriteLine(Console& console, std::string_view text) {
  console.Write(text);
  console.LineBreak();
}

bool IsEndLine(std::string_view line) {
  return line.starts_with("0 EOF") || line.starts_with("0 TRLR");
}

// The lines of `run` (whole lines ending in CR LF) that begin with "0 ".
std::size_t LevelZeroLines(std::string_view run) {
  std::size_t count = run.starts_with("0 ") ? 1 : 0;
  // The others follow an LF: "\n0 " anywhere in the run.
  const char* const bytes = run.data();
  const std::size_t size = run.size();
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i blank = _mm_set1_epi8(' ');
  // The bits of "\n0 " at the 16 places from `block` on.
  const auto found = [&](std::size_t block) {
    const auto load = [&](std::size_t offset) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + block + offset));
    };
    const __m128i all = _mm_and_si128(
        _mm_cmpeq_epi8(load(0), lf),
        _mm_and_si128(_mm_cmpeq_epi8(load(1), zero), _mm_cmpeq_epi8(load(2), blank)));
    return static_cast<unsigned>(_mm_movemask_epi8(all));
  };
  // Rarely more than one a block: counted bit by bit.
  const auto add = [&](unsigned bits) {
    for (; bits != 0; bits &= bits - 1) ++count;
  };
  for (; at + 18 <= size; at += 16) add(found(at));
  if (size >= 18 && at + 2 < size) {
    // The last places in one more block ending with the run, less those
    // already counted.
    const std::size_t last = size - 18;
    add(found(last) & (0xFFFFu << (at - last)));
    at = size;
  }
#endif
  for (; at + 2 < size; ++at) {
    if (bytes[at] == '\n' && bytes[at + 1] == '0' && bytes[at + 2] == ' ') ++count;
  }
  return count;
}

bool BeginsWithAny(std::string_view line, std::span<const std::string_view> prefixes) {
  for (std::string_view prefix : prefixes) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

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
    WriteLine(console, " Select Number for the modifications you want to make to " +
                           program.selectedGedcomFile);
    WriteLine(console, "  1 Change INDIVIDUAL names to all caps, or");
    WriteLine(console, "  2 Change INDIVIDUAL names to first letter caps only, or");
    WriteLine(console, "  3 Abbreviate STATE names, or");
    WriteLine(console, "  0 Return to previous menu");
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

std::int64_t ModificationCopy(Program& program, ModificationChoice choice, GedcomReader& reader,
                              OutputFile& output, const SurnameCapitalizations& capitalizations) {
  Console& console = program.console;
  std::int64_t changeCount = 0;
  // Changed lines are built here; after the first few lines it has room for
  // every line (the reader gives at most 255 bytes), so nothing is allocated
  // per line.
  std::string changed;
  changed.reserve(512);
  // Lines the choice leaves as they are go out as the file holds them, a
  // run at a time, up to the next line that the choice looks at.
  static constexpr std::string_view kNameStops[] = {"1 NAME", "0 EOF", "0 TRLR"};
  static constexpr std::string_view kPlaceStops[] = {"2 PLAC", "0 EOF", "0 TRLR"};
  const std::span<const std::string_view> stops =
      choice == ModificationChoice::kStateNames ? std::span<const std::string_view>(kPlaceStops)
                                                : std::span<const std::string_view>(kNameStops);
  // Where no run was found before a line that is no stop (a file with other
  // endings than CR LF, a long line), the next lines go one by one before
  // runs are looked for again, so that such a file does not pay for a
  // search before every line.
  constexpr int kLinesBeforeRunsAgain = 256;
  int linesWithoutRuns = 0;
  for (;;) {
    bool noRun = false;
    if (linesWithoutRuns > 0) {
      --linesWithoutRuns;
    } else {
      const std::string_view run = reader.NextPlainRun(stops);
      output.Write(run);
      if (choice == ModificationChoice::kStateNames) WriteDots(console, LevelZeroLines(run));
      noRun = run.empty();
    }
    std::string_view line = reader.NextLine();
    if (noRun && !BeginsWithAny(line, stops)) linesWithoutRuns = kLinesBeforeRunsAgain;
    if (IsEndLine(line)) {
      output.WriteLine(line);
      return changeCount;
    }
    switch (choice) {
      case ModificationChoice::kAllCaps:
      case ModificationChoice::kFirstLetterCaps:
        if (line.starts_with("1 NAME")) {
          console.Write(".");
          changed.assign(line);
          if (choice == ModificationChoice::kAllCaps) {
            NameCaseAllCaps(changed);
          } else {
            NameCaseFirstLetterCaps(changed, capitalizations);
          }
          ++changeCount;
          output.WriteLine(changed);
          continue;
        }
        break;
      case ModificationChoice::kStateNames:
        if (line.starts_with("0 ")) {
          console.Write(".");
        } else if (line.starts_with("2 PLAC")) {
          changed.assign(line);
          if (AbbreviatePlace(program, changed)) ++changeCount;
          output.WriteLine(changed);
          continue;
        }
        break;
      case ModificationChoice::kNone:
        break;
    }
    output.WriteLine(line);
  }
}

void ModificationEnd(Program& program, std::int64_t changeCount) {
  Console& console = program.console;
  // Close here, not in the shutdown sequence, so that a failure of the last
  // write (a full disk) is reported.
  program.gedcomInput.reset();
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
