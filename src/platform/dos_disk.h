#pragma once
// DOS drives, paths and names on the host file system (the files themselves
// are in disk_files.h). Drive C: is the folder given to DosDisk (the one
// KESTRO was started in, or the one named on its command line), both its root
// and its current directory; drives A, B, D and E hold no medium. Names match
// host names without regard to case, component by component (the exact
// spelling wins), and a long GEDCOM or Tiny Tafel file name is found under
// its alias too (short_names.h); new files get the name as KESTRO spells it.
// Every failure is thrown as a RunTimeError with the code of
// ErrorCodeFromErrno; none is returned.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_time_error.h"

namespace kestro {

struct DosListEntry {
  std::string name;  // upper case 8.3 name, or the alias of a long name
  bool isDirectory = false;
};

struct DosListing {
  std::vector<DosListEntry> entries;  // sorted by name
  std::uint64_t freeBytes = 0;
};

class DosDisk {
 public:
  explicit DosDisk(std::filesystem::path startDirectory);

  const std::filesystem::path& startDirectory() const { return start_; }

  // The host path of an existing file or folder named in DOS form ("SMITH.GED",
  // "C:SMITH.GED", "C:\GED\SMITH.GED"). Every DOS name fails with 71 on drives
  // A, B, D, E and with 57 on a drive letter that does not exist (F: and on),
  // and with 51 when it holds a control code. Find fails besides with 76 (a
  // folder on the way is missing) and 53 (the file is missing).
  std::filesystem::path Find(std::string_view dosName) const;

  // The host path for creating or replacing a file of that DOS name: folders
  // matched without case, the file itself matched when it exists, otherwise
  // named as spelled. Fails with 71 or 76.
  std::filesystem::path PathForWriting(std::string_view dosName) const;

  // Entries matching a wildcard ("C:\GED\*.GED") without regard to case that
  // are valid 8.3 names, upper-cased, and the aliases of long GEDCOM and
  // Tiny Tafel file names, sorted by name, with the drive's free bytes. Fails with 71, 76, or
  // 53 when nothing matches.
  DosListing List(std::string_view dosPattern) const;

  // Deletes a file. Fails with 53 when it is missing (or is a folder), 55
  // when this program holds it open.
  void Delete(std::string_view dosName) const;

  // Whether a file (not a folder) of that DOS name exists; never fails.
  bool Exists(std::string_view dosName) const;

  // The DOS name under which the listing shows the file `hostName` of drive
  // C:'s root: its 8.3 name in upper case, or the alias of a long GEDCOM file
  // name; empty when it has neither.
  std::string DosNameOf(std::string_view hostName) const;

  // The long host name an alias ("SMITHF~1.GED", with or without folders)
  // stands for; empty when the name is no alias of an existing file. Never
  // fails.
  std::string LongNameOf(std::string_view dosName) const;

  // Whether two DOS names name one and the same existing file (also through
  // different spellings, folders or links); never fails.
  bool SameFile(std::string_view dosName, std::string_view otherDosName) const;

 private:
  std::filesystem::path start_;
};

}  // namespace kestro
