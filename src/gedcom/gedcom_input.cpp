#include "gedcom/gedcom_input.h"

#include "gedcom/gedcom_char_set.h"

#include <algorithm>

namespace kestro {

void GedcomInput::Open::Close() {
  // The reader reads through the file, so it goes first.
  lines.reset();
  utf16.reset();
  file.reset();
  archive.reset();
}

std::size_t GedcomInput::Open::Read(char* buffer, std::size_t size) {
  if (headTaken < head.size()) {
    const std::size_t now = std::min(size, head.size() - headTaken);
    head.copy(buffer, now, headTaken);
    headTaken += now;
    return now;
  }
  return file != nullptr ? file->Read(buffer, size) : archive->Read(buffer, size);
}

GedcomInput::GedcomInput(Program& program, std::string_view dosName)
    : open_(std::make_unique<Open>()) {
  if (IsGedzipName(dosName)) {
    // An archive's gedcom.ged is read once: its start is kept for the
    // reader after it showed the character set.
    open_->archive = std::make_unique<GedzipInput>(program.disk, dosName);
    std::string& head = open_->head;
    head.resize(kCharSetHeadSize + 1);
    std::size_t size = 0;
    while (size < head.size()) {
      const std::size_t got = open_->archive->Read(head.data() + size, head.size() - size);
      if (got == 0) break;
      size += got;
    }
    head.resize(size);
    charSet_ = CharSetDetect(std::string_view(head).substr(0, kCharSetHeadSize),
                             size <= kCharSetHeadSize);
  } else {
    // A look at the start first: the file once open cannot be opened again.
    charSet_ = GedcomCharSet(program.disk, dosName);
    open_->file = std::make_unique<InputFile>(program.disk, dosName);
  }
  const auto read = [open = open_.get()](char* buffer, std::size_t size) {
    return open->Read(buffer, size);
  };
  if (CharSetIsUtf16(charSet_.set)) {
    open_->utf16 = std::make_unique<Utf16Reader>(read, charSet_.set == CharSet::kUtf16Be);
    open_->lines = std::make_unique<GedcomReader>(
        [utf16 = open_->utf16.get()](char* buffer, std::size_t size) {
          return utf16->Read(buffer, size);
        });
  } else if (open_->file != nullptr) {
    open_->lines = std::make_unique<GedcomReader>(*open_->file);
  } else {
    open_->lines = std::make_unique<GedcomReader>(read);
  }
  closer_ = program.filesToClose.Add([open = open_.get()] { open->Close(); });
}

GedcomInput::~GedcomInput() { Close(); }

void GedcomInput::Close() {
  closer_.Cancel();
  if (open_ != nullptr) open_->Close();
}

}  // namespace kestro
