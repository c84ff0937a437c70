#pragma once
// Reading the submitter's values from the selected GEDCOM file.
#include <functional>

#include "common/program.h"
#include "gedcom/gedcom_reader.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Whether one of the first ten lines, a line of the header record or the
// level-0 line that ends it mentions a submitter (today's programs write
// long headers, and their submitter record right after the header). A file
// that ends sooner simply has no mention.
bool MentionsSubmitter(GedcomReader& lines);

// Finds the submitter's values: a "2 NAME" under "1 SUBM" inside the header
// record, the record that a "1 SUBM @X@" of the header points to, or the
// submitter record right after the header. The lines after the name give the
// address, the city line, the zip line and the phone; the first one missing
// hands over to the header edit from its prompt. The search reads a copy of
// the file of its own, opened and reopened by `open`. False when the file
// names no submitter and the values were typed.
bool SubmitterSearch(Program& program, TinyTafelState& tafel,
                     const std::function<GedcomReader&()>& open);

// Leaves `lines` at the level-0 line that ends the header record (its last
// line read, and the next line read), where the collection begins.
void SkipHeaderRecord(GedcomReader& lines);

}  // namespace kestro
