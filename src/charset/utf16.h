#pragma once
// UTF-16 ("1 CHAR UNICODE") to UTF-8 and back, in either byte order: whole
// texts, and files a piece at a time. A UTF-16 GEDCOM file is read as UTF-8
// and UTF-8 written back as UTF-16: the rules read and change UTF-8, and the
// copy of a UTF-16 file is UTF-16 in the same byte order. A byte-order mark
// travels as U+FEFF, so a copy keeps it; a lone surrogate travels in its own
// three-byte form and comes back as it was. An odd last byte (half a unit)
// is left out.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/disk_files.h"

namespace kestro {

// The UTF-8 form of UTF-16 bytes (an odd last byte is left out: the caller
// keeps it). With `replace`, an unpaired surrogate becomes U+FFFD and the
// result is valid UTF-8; without, it becomes its own three-byte form (ED A0
// 80 to ED BF BF), which no valid UTF-8 holds, so that Utf8ToUtf16 gives
// every unit back.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool replace);

// UTF-8 as UTF-16 bytes. The three-byte forms of surrogates become those
// units again; any other invalid sequence becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);

class Utf16Reader {
 public:
  // Reads UTF-16 from `source`, which reads as InputFile::Read does.
  using Source = std::function<std::size_t(char* buffer, std::size_t size)>;
  Utf16Reader(Source source, bool bigEndian) : source_(std::move(source)), bigEndian_(bigEndian) {}
  // The reader does not own the file.
  Utf16Reader(InputFile& file, bool bigEndian)
      : Utf16Reader([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                    bigEndian) {}

  // Reads as InputFile::Read does: up to `size` bytes of UTF-8, 0 at the end.
  std::size_t Read(char* buffer, std::size_t size);

 private:
  Source source_;
  const bool bigEndian_;
  std::string raw_;        // UTF-16 bytes read but not yet converted
  std::string converted_;  // UTF-8 not yet handed out
  std::size_t taken_ = 0;  // of converted_
  bool ended_ = false;
};

// UTF-8 to UTF-16 a piece at a time, for OutputFile::SetEncoder: a
// sequence cut by the end of a piece waits for the next.
class Utf16Writer {
 public:
  explicit Utf16Writer(bool bigEndian) : bigEndian_(bigEndian) {}
  void operator()(std::string_view utf8, bool last, std::string& out);

 private:
  bool bigEndian_;
  std::string carry_;
};

}  // namespace kestro
