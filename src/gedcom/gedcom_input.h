#pragma once
// A GEDCOM file open for reading together with its line reader: what option 3
// and option 4 read. The value opens the file once, detects its character
// set from the first bytes it reads, and closes the file when it goes; every
// way out of the program closes it before that (CloseAllFiles). The readers
// that look at the file more than once rewind it instead of opening it again.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "charset/char_set_detection.h"
#include "charset/utf16.h"
#include "common/high_byte.h"
#include "common/program.h"
#include "gedcom/gedcom_reader.h"
#include "platform/gedzip.h"

namespace kestro {

class GedcomInput {
 public:
  // Where the file's bytes come from: read as InputFile::Read reads (0 at
  // the end), and taken back to the first byte by `rewind`.
  struct ByteSource {
    std::function<std::size_t(char* buffer, std::size_t size)> read;
    std::function<void()> rewind;
  };

  // Opens `dosName` and detects its character set from its first bytes.
  // Fails as InputFile does (53, 71, 76, 55, ...). The lines of a UTF-16
  // file come as UTF-8 (see utf16_file.h). A GEDCOM archive (NAME.GDZ) is
  // read as the stream of its gedcom.ged; it fails besides with
  // kErrorArchiveRefused (gedzip.h), opening it or reading its lines.
  GedcomInput(Program& program, std::string_view dosName);
  GedcomInput(GedcomInput&&) noexcept = default;
  GedcomInput& operator=(GedcomInput&&) noexcept = default;
  ~GedcomInput();

  // The file's lines, read on from where the last reader left them.
  // REQUIRES: IsOpen().
  GedcomReader& Lines() { return *open_->lines; }

  // Reads the file again from its first line (Lines() stays the same
  // reader). The set stays as detected and decided. Fails with 57 where the
  // file cannot be read again. REQUIRES: IsOpen().
  void Rewind();

  // The file's character set as its start showed it.
  const CharSetDetection& Detection() const { return charSet_; }

  // The set, where `text` (a line a rule looks at) may be what decides it:
  // the first text with a byte above 127 decides a file whose start did not.
  CharSet SetFor(std::string_view text) {
    if (!charSet_.decided && HasHighByte(text)) {
      charSet_.set = CharSetDecide(charSet_, text);
      charSet_.decided = true;
    }
    return charSet_.set;
  }

  bool IsOpen() const { return open_ != nullptr && open_->lines != nullptr; }

  // Closes the file now; nothing happens when it is closed.
  void Close();

 private:
  // On the heap, so that the closer on the program's list and the readers
  // find it wherever the value moves.
  struct Open {
    std::unique_ptr<InputFile> file;
    std::unique_ptr<GedzipInput> archive;  // or the gedcom.ged of an archive
    ByteSource bytes;  // the file's
    std::string head;  // the first bytes, read to detect the set; handed out first
    std::size_t headTaken = 0;
    std::unique_ptr<Utf16Reader> utf16;
    std::unique_ptr<GedcomReader> lines;
    // The file's bytes: the head, then the rest.
    std::size_t Read(char* buffer, std::size_t size);
    void Close();
  };

  std::unique_ptr<Open> open_;
  CleanupList::Registration closer_;
  CharSetDetection charSet_;
};

}  // namespace kestro
