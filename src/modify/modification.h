#pragma once
// The steps of option 3: the modification menu, the name of the modified
// copy, the copy loop and the end of the copy. RunModification (modify.h)
// strings them together.
#include <cstdint>
#include <string>
#include <string_view>

#include "gedcom/gedcom_input.h"
#include "common/program.h"
#include "modify/capitalisations.h"

namespace kestro {

enum class ModificationChoice {
  kNone = 0,             // back to the main menu
  kAllCaps = 1,          // names to all caps
  kFirstLetterCaps = 2,  // names to first-letter caps
  kStateNames = 3,       // state names abbreviated in "2 PLAC" lines
};

// Shows the menu below what is on screen and reads one key: a digit 4 to 9
// beeps and shows the menu again; "0" and every non-digit give kNone.
ModificationChoice ModificationMenu(Program& program);

// The DOS name of the modified copy: the output directory, "M", and the
// selected file name with an eighth character of its name part dropped
// (FAMILYAB.GED gives MFAMILYA.GED, SMITH.GED gives MSMITH.GED).
std::string ModifiedFileName(std::string_view outputDirectory, std::string_view selectedFileName);

// Copies lines from `input` to `output` up to and including the first line
// that begins "0 EOF" or "0 TRLR", changing the lines the choice names and
// writing the screen marks ("." per name line or record, "+" and the
// abbreviation per place). Returns the change count: name lines processed
// (choices 1, 2) or places abbreviated (choice 3). Fails with 62 when the
// input ends before the end line, and with the output's write failures.
// Name lines of a file in a set other than CP437 and ASCII (as the input
// detected it, or decides it at the first name line that can) change by
// character in that set. REQUIRES: choice is not kNone; the input is open.
//
// WARNING: this loop is performance-critical (files of hundreds of
// megabytes); please run bench/option3_bench.sh after changing it.
std::int64_t ModificationCopy(Program& program, ModificationChoice choice, GedcomInput& input,
                              OutputFile& output, const SurnameCapitalizations& capitalizations);

// The end of a copy, with the input closed: closes the output, shows the count and
// " NAMES CONVERTED ", then the completion path. Never returns.
[[noreturn]] void ModificationEnd(Program& program, std::int64_t changeCount);

}  // namespace kestro
