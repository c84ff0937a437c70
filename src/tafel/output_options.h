#pragma once
// The output options, the writing of the Tiny Tafel and the report on its
// compatibility with the Tafel Matching System (TMS).
#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/output_writer.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Asks the six questions, runs the state-name and no-interest passes when
// asked, and gives the options for the writer.
TinyTafelOptions AskOutputOptions(Program& program, TinyTafelState& tafel, NameStore& store);

// The closing report after the writer: the long lines, the count warning,
// the surnames whose years NAME.EST explains, and the closing lines.
void ReportTmsCompatibility(Program& program, const TinyTafelState& tafel, std::int64_t longLines,
                            bool countIncluded, std::int64_t estimatedLines = 0);

// The questions, the writer, the report, then the shutdown sequence.
[[noreturn]] void OutputOptionsAndReport(Program& program, TinyTafelState& tafel, NameStore& store);

}  // namespace kestro
