#pragma once
// Short aliases for long GEDCOM and Tiny Tafel file names, the way Windows 95
// showed long names to DOS programs. A file whose name ends in ".ged",
// ".gdz" or ".tt" (any case) but is no valid 8.3 name gets the alias: up to
// six of its letters and digits in upper case, "~", the smallest number from
// 1 that makes the alias unique in its folder, and its ending ("Smith Family
// Tree 2026.ged" is SMITHF~1.GED, "Smith Family.gdz" SMITHF~1.GDZ, "my
// tafel.tt" MYTAFE~1.TT). The six shrink
// where the number needs more room (SMITH~10.GED), a name without letters or
// digits takes "GEDCOM" (or "TAFEL"), and the long names get their numbers in
// the byte order of the names, so an alias stays the same from run to run
// while the folder does.
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// One entry of a folder as the file system names it.
struct FolderName {
  std::string hostName;   // "Smith Family Tree 2026.ged"
  std::string shortName;  // its valid 8.3 name in upper case, or empty
  bool isFile = false;    // a file (not a folder), links followed
};

struct ShortAlias {
  std::string alias;     // "SMITHF~1.GED"
  std::string hostName;  // "Smith Family Tree 2026.ged"
};

// The aliases of the long GEDCOM and Tiny Tafel file names among all the names of one
// folder, in the order of their host names. Names beginning with "." stay
// hidden, as they are on the host. Every 8.3 name in the folder (files and
// folders alike) is taken, so an alias never names another entry.
std::vector<ShortAlias> ShortAliases(std::vector<FolderName> names);

// Whether a DOS name has the form of an alias (a "~" and a ".GED" or ".TT"
// ending): the cheap test before looking a folder's aliases up.
bool MayBeShortAlias(std::string_view dosName);

}  // namespace kestro
