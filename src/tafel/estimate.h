#pragma once
// The estimate (control menu E): every individual of the surnames that no
// dated birth or christening could store is given a birth year estimated
// from its relatives in its own file, and each surname with an estimated
// bearer is stored, marked estimated, with the smallest and the largest
// estimate as its years.
#include <string>
#include <vector>

#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"
#include "tafel/undated_surnames.h"

namespace kestro {

// Reads every file read so far once more (undated.files) and stores the
// surnames waiting that have an estimated bearer; every surname waiting is
// done then, with or without an estimate, and never offered again. Shows
// "PLEASE WAIT", a "." per individual read of those surnames and each
// surname stored. Fails with the codes of the files' opening and reading
// (53, 62, ...) and of the scratch files.
// REQUIRES: the store open; undated.table open.
void EstimateUndatedSurnames(Program& program, TinyTafelState& tafel, NameStore& store,
                             UndatedSurnames& undated);

// The lines NAME.EST lists under the Tiny Tafel line of an estimated entry:
// its bearers whose estimate is one of the entry's years, the ancestor
// year's first ("@I3@ Ann /Solo/ 1823 = mother @I7@ born 1800 + 23").
std::vector<std::string> EstimatedBearerLines(TafelEncoding encoding, UndatedSurnames& undated,
                                              const NameEntry& entry);

// The name of the estimate's file beside a Tiny Tafel file: C:SMITH.TT
// gives C:SMITH.EST.
std::string EstimateFileName(const std::string& tinyTafelFile);

}  // namespace kestro
