#pragma once
// GEDCOM archives (GEDZIP, NAME.GDZ): a zip archive whose first entry named
// exactly "gedcom.ged" is the GEDCOM file and whose other entries are the
// media files it names. The GEDCOM file is read as a stream (never inflated
// whole), and a copy of the archive is written with that entry replaced and
// every other entry copied as it is stored, without recompressing. The zip
// format is libzip's.
//
// An archive that is no zip archive, is damaged (its zip structure, or its
// gedcom.ged failing to inflate or its check sum), has no gedcom.ged or an
// encrypted one is refused with kErrorArchiveRefused; file system failures
// carry the code of ErrorCodeFromErrno.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/dos_disk.h"

namespace kestro {

// Whether a DOS name names a GEDCOM archive: it ends in ".GDZ".
bool IsGedzipName(std::string_view dosName);

// The gedcom.ged of an archive, open for reading.
class GedzipInput {
 public:
  // Opens the archive and its gedcom.ged. Fails with 71, 76, 53 as a file
  // of that name does, and with kErrorArchiveRefused.
  GedzipInput(const DosDisk& disk, std::string_view dosName);
  ~GedzipInput();
  GedzipInput(const GedzipInput&) = delete;
  GedzipInput& operator=(const GedzipInput&) = delete;

  // Copies up to `size` bytes of gedcom.ged into `buffer`; 0 at its end.
  // Fails with kErrorArchiveRefused where its data is damaged (the check
  // sum is tested at the end), 7 when memory runs out.
  std::size_t Read(char* buffer, std::size_t size);

  // Closes the archive now; nothing happens when it is closed.
  void Close();

 private:
  struct Zip;
  std::unique_ptr<Zip> zip_;
};

// Checks that a copy of the archive `dosName` can be written: its gedcom.ged
// can be read, and no entry is encrypted (libzip copies an encrypted entry
// only with its password, which KESTRO does not ask for). Fails with
// kErrorArchiveRefused, and as GedzipInput does.
void GedzipCheckCopy(const DosDisk& disk, std::string_view dosName);

// Writes `outputName`: the archive `inputName` with its gedcom.ged replaced
// by the bytes of the host file `gedcom` (deflated, in its place), every
// other entry copied in its order as it is stored (compressed data, name,
// time, attributes, comment). The archive appears whole or not at all.
// Fails as GedzipCheckCopy does, and with the file system's codes (61 for a
// full disk).
void GedzipWriteCopy(const DosDisk& disk, std::string_view inputName,
                     const std::filesystem::path& gedcom, std::string_view outputName);

}  // namespace kestro
