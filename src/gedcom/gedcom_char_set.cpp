#include "gedcom/gedcom_char_set.h"

#include "platform/disk_files.h"

#include <string>

namespace kestro {

CharSetDetection GedcomCharSet(const DosDisk& disk, std::string_view dosName) {
  InputFile file(disk, dosName);
  // One byte more than the head shows whether the head is the whole file.
  std::string head(kCharSetHeadSize + 1, '\0');
  std::size_t size = 0;
  while (size < head.size()) {
    const std::size_t got = file.Read(head.data() + size, head.size() - size);
    if (got == 0) break;
    size += got;
  }
  const bool whole = size <= kCharSetHeadSize;
  head.resize(whole ? size : kCharSetHeadSize);
  return CharSetDetect(head, whole);
}

}  // namespace kestro
