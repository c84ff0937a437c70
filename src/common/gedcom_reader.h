#pragma once
// GEDCOM lines read whole and in sequence from a file. A line ends at CR (LFs
// right after it are skipped) or at an LF that no CR precedes (a CR right
// after it belongs to the same ending); a run longer than 255 bytes comes as
// several lines of at most 255; a last line without an ending comes normally.
// Reading when nothing is left fails with error 62.
//
// WARNING: this reader is performance-critical (it reads files of hundreds of
// megabytes); please benchmark any changes you make to it.
#include <memory>
#include <string_view>

#include "platform/dos_disk.h"

namespace kestro {

class GedcomReader {
 public:
  // Reads from an open file; the reader does not own it.
  explicit GedcomReader(InputFile& file);

  // Whether a further line can be read.
  bool AtEnd();

  // The next line, without its ending. The view stays valid until the next
  // call. Fails with 62 when nothing is left.
  std::string_view NextLine();

 private:
  // ... implementation state
};

// The value of a tagged line: the text from its eighth character on, or
// empty when the line is only its tag.
std::string_view GedcomValue(std::string_view line);

}  // namespace kestro
