#include "gedcom/gedcom_input.h"

#include "gedcom/gedcom_char_set.h"

namespace kestro {

void GedcomInput::Open::Close() {
  // The reader reads through the file, so it goes first.
  lines.reset();
  utf16.reset();
  file.reset();
}

GedcomInput::GedcomInput(Program& program, std::string_view dosName)
    : open_(std::make_unique<Open>()) {
  // A look at the start first: the file once open cannot be opened again.
  charSet_ = GedcomCharSet(program.disk, dosName);
  open_->file = std::make_unique<InputFile>(program.disk, dosName);
  if (CharSetIsUtf16(charSet_.set)) {
    open_->utf16 =
        std::make_unique<Utf16Reader>(*open_->file, charSet_.set == CharSet::kUtf16Be);
    open_->lines = std::make_unique<GedcomReader>(
        [utf16 = open_->utf16.get()](char* buffer, std::size_t size) {
          return utf16->Read(buffer, size);
        });
  } else {
    open_->lines = std::make_unique<GedcomReader>(*open_->file);
  }
  closer_ = program.filesToClose.Add([open = open_.get()] { open->Close(); });
}

GedcomInput::~GedcomInput() { Close(); }

void GedcomInput::Close() {
  closer_.Cancel();
  if (open_ != nullptr) open_->Close();
}

}  // namespace kestro
