#pragma once
// The configuration file KESTRO.CFN and the two working directories, then the
// GEDCOM file selection that hands over to option 3 or 4.
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

// KESTRO.CFN: three records of 72 bytes (GEDCOM directory, output directory,
// colour text) in the start folder, with nothing around them.
inline constexpr std::string_view kConfigurationFile = "KESTRO.CFN";
inline constexpr std::size_t kConfigurationRecordLength = 72;

// Reads KESTRO.CFN, confirms or asks for the directories, writes the file,
// then runs the file selection and the chosen option. Returns when option 3
// is left without a choice; otherwise leaves through a way out. Fails with
// the file's errors when KESTRO.CFN cannot be opened or written, and with 5
// when its colours are outside the console's ranges; a file that cannot be
// read or decoded only beeps and leads to the directory questions. A typed
// folder that lists no GEDCOM file (or an output folder that is missing) is
// a typing slip and its question again, never written to the file; so is a
// confirmed GEDCOM folder that lists none when the selection shows it.
void ConfigureAndSelect(Program& program);

// The same up to KESTRO.CFN written, without the file selection: the
// directories for option 6, which reads only Tiny Tafels, so its GEDCOM
// folder need only exist.
void Configure(Program& program);

// A record of KESTRO.CFN: the text, then blanks, cut to 72 bytes.
std::string ConfigurationRecord(std::string_view text);

// Record 3: " 14, 0, 1" for the screen colours 14, 0 and 1.
std::string ColourText(const Program& program);

}  // namespace kestro
