#pragma once
// The Tiny Tafel writer: the header lines, one line per surname of the store
// in key order, and the date line, appended to TinyTafelFile (or replacing
// it, when the user chose so at its announcement), shown on the screen and,
// on request, printed.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// The four output options the writer follows.
struct TinyTafelOptions {
  bool includeCount = false;
  bool includeAncestorPlace = true;
  bool includeDescendantPlace = true;
  bool print = false;
};

// The database name of the Z line: the selected GEDCOM file's full name from
// its third character up to its first "."; when fewer than two characters
// stand before that ".", the selected file name without its extension.
std::string DatabaseName(const Program& program);

// The W line of a date text "MM-DD-YYYY": "W 05 Jul 1990".
std::string DateLine(std::string_view dateText);

// Writes the Tiny Tafel (asking for the years the store lacks) and, when it
// has lines marked estimated, NAME.EST beside it (estimate.h); closes every
// open file (the store's and the printer's job included) and returns the
// number of surname lines longer than 80 characters.
// REQUIRES: the store open; SurnameTotal its number of entries.
// Fails with the file layer's codes for TinyTafelFile, 57 for the printer.
std::int64_t WriteTinyTafel(Program& program, const TinyTafelState& tafel, NameStore& store,
                            const TinyTafelOptions& options);

}  // namespace kestro
