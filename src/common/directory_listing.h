#pragma once
// The listing of GEDCOM files shown by the file selection and the merge
// dialogue, and the long name behind a chosen alias.
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

// The GEDCOM files of a DOS folder ("C:\GED\"): those ending in .GED and the
// GEDCOM archives ending in .GDZ, sorted by name. Fails as DosDisk::List
// does (53 when neither matches, 76, 71).
DosListing ListGedcomFiles(const DosDisk& disk, std::string_view folder);

// The DOS name of the GEDCOM file typed as `name` in `folder`: a name
// without extension is NAME.GED, or NAME.GDZ where only that exists.
// Empty for a name that cannot be one (an extension other than .GED and
// .GDZ, a name part longer than 8).
std::string GedcomFileName(const DosDisk& disk, std::string_view folder, std::string_view name);

// Lists the GEDCOM files of `folder` as DirectoryListing does.
void GedcomFilesListing(Program& program, std::string_view folder);

// Lists a DOS wildcard below what is on screen: 18 columns an entry (name,
// extension, "<DIR> " for a folder), four to a row at columns 1, 19, 37 and
// 55, then the drive's free bytes and "Bytes free". Fails as DosDisk::List
// does (53 when nothing matches, 76, 71).
void DirectoryListing(Program& program, std::string_view dosPattern);

// When the chosen GEDCOM file `dosName` is the alias of a long name, one
// line says which: "SMITHF~1.GED is Smith Family Tree 2026.ged".
void ShowLongName(Program& program, std::string_view dosName);

}  // namespace kestro
