#pragma once
// The character set of a GEDCOM file, from the first bytes of the file.
#include <string_view>

#include "charset/charset.h"
#include "platform/dos_disk.h"

namespace kestro {

// Reads the start of `dosName` (opened on its own and closed again) and
// detects its set. Fails as InputFile does (53, 71, 76, ...).
CharSetDetection GedcomCharSet(const DosDisk& disk, std::string_view dosName);

}  // namespace kestro
