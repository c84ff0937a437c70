#pragma once
// The submitter header of option 4: the Tiny Tafel file's name, the test that
// the GEDCOM file names a submitter, the submitter's name, address and phone
// taken from the file and edited by the user, a comment and five optional
// header entries.
#include <optional>

#include "common/program.h"
#include "gedcom/gedcom_input.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Runs the header dialogue on the selected GEDCOM file. Returns the file open
// on the line that ends its header record (the collection reads on from
// there); nothing after Esc at the confirmation, with the file closed. A file
// that names no submitter in its first ten lines, its header record or the
// line that ends it gets the help text and the shutdown sequence. Fails with
// 53 (no such file) and 62 (the file ends in the search).
std::optional<GedcomInput> SubmitterHeader(Program& program, TinyTafelState& tafel);

}  // namespace kestro
