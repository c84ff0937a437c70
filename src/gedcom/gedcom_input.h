#pragma once
// A GEDCOM file open for reading together with its line reader: what option 3
// and option 4 read. The value opens the file and closes it when it goes;
// every way out of the program closes it before that (CloseAllFiles).
#include <memory>
#include <string_view>

#include "common/program.h"
#include "gedcom/gedcom_reader.h"

namespace kestro {

class GedcomInput {
 public:
  // Opens `dosName`. Fails as InputFile does (53, 71, 76, 55, ...).
  GedcomInput(Program& program, std::string_view dosName);
  GedcomInput(GedcomInput&&) noexcept = default;
  GedcomInput& operator=(GedcomInput&&) noexcept = default;
  ~GedcomInput();

  // The file's lines, read on from where the last reader left them.
  // REQUIRES: IsOpen().
  GedcomReader& Lines() { return *open_->lines; }
  InputFile& File() { return *open_->file; }

  bool IsOpen() const { return open_ != nullptr && open_->file != nullptr; }

  // Closes the file now; nothing happens when it is closed.
  void Close();

 private:
  // On the heap, so that the closer on the program's list finds it wherever
  // the value moves.
  struct Open {
    std::unique_ptr<InputFile> file;
    // Declared after the file, so that it goes first.
    std::unique_ptr<GedcomReader> lines;
    void Close();
  };

  std::unique_ptr<Open> open_;
  CleanupList::Registration closer_;
};

}  // namespace kestro
