#pragma once
// The listing of GEDCOM files shown by the file selection and the merge
// dialogue, and the long name behind a chosen alias.
#include <string_view>

#include "common/program.h"

namespace kestro {

// Lists a DOS wildcard below what is on screen: 18 columns an entry (name,
// extension, "<DIR> " for a folder), four to a row at columns 1, 19, 37 and
// 55, then the drive's free bytes and "Bytes free". Fails as DosDisk::List
// does (53 when nothing matches, 76, 71).
void DirectoryListing(Program& program, std::string_view dosPattern);

// When the chosen GEDCOM file `dosName` is the alias of a long name, one
// line says which: "SMITHF~1.GED is Smith Family Tree 2026.ged".
void ShowLongName(Program& program, std::string_view dosName);

}  // namespace kestro
