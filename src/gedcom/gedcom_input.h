#pragma once
// A GEDCOM file open for reading together with its line reader: what option 3
// and option 4 read. The value opens the file and closes it when it goes;
// every way out of the program closes it before that (CloseAllFiles).
#include <memory>
#include <string>
#include <string_view>

#include "charset/charset.h"
#include "common/high_byte.h"
#include "common/program.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/utf16_file.h"
#include "platform/gedzip.h"

namespace kestro {

class GedcomInput {
 public:
  // Opens `dosName` and detects its character set from its start. Fails as
  // InputFile does (53, 71, 76, 55, ...). The lines of a UTF-16 file come
  // as UTF-8 (see utf16_file.h). A GEDCOM archive (NAME.GDZ) is read as the
  // stream of its gedcom.ged; it fails besides with kErrorArchiveRefused
  // (gedzip.h), opening it or reading its lines.
  GedcomInput(Program& program, std::string_view dosName);
  GedcomInput(GedcomInput&&) noexcept = default;
  GedcomInput& operator=(GedcomInput&&) noexcept = default;
  ~GedcomInput();

  // The file's lines, read on from where the last reader left them.
  // REQUIRES: IsOpen().
  GedcomReader& Lines() { return *open_->lines; }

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

  bool IsOpen() const {
    return open_ != nullptr && (open_->file != nullptr || open_->archive != nullptr);
  }

  // Closes the file now; nothing happens when it is closed.
  void Close();

 private:
  // On the heap, so that the closer on the program's list finds it wherever
  // the value moves.
  struct Open {
    std::unique_ptr<InputFile> file;
    std::unique_ptr<GedzipInput> archive;
    // The start of an archive's gedcom.ged, read for its character set and
    // handed to the reader first.
    std::string head;
    std::size_t headTaken = 0;
    std::size_t Read(char* buffer, std::size_t size);
    // Declared after the file, so that they go first.
    std::unique_ptr<Utf16Reader> utf16;
    std::unique_ptr<GedcomReader> lines;
    void Close();
  };

  std::unique_ptr<Open> open_;
  CleanupList::Registration closer_;
  CharSetDetection charSet_;
};

}  // namespace kestro
