/*
 * The file, or an archive's stream, is read through a ByteSource. A head of kCharSetHeadSize+1
 * bytes is read to detect the character set and then handed out again before the rest. Reads go
 * from GedcomReader through an optional Utf16Reader to Open::Read. Open lives on the heap, so the
 * lambdas holding its pointer and the closer on filesToClose stay valid when GedcomInput moves.
 */
#include "gedcom/gedcom_input.h"

#include <algorithm>
#include <cstring>

namespace kestro {

std::size_t GedcomInput::Open::Read(char* buffer, std::size_t size) {
  // Head bytes go out first; a call returns at most what is left of the head and never mixes head
  // and file bytes.
  if (headTaken < head.size()) {
    const std::size_t now = std::min(size, head.size() - headTaken);
    std::memcpy(buffer, head.data() + headTaken, now);
    headTaken += now;
    return now;
  }
  return bytes.read(buffer, size);
}

void GedcomInput::Open::Close() {
  // The readers read through the file, so they go first.
  lines.reset();
  utf16.reset();
  bytes = {};
  file.reset();
  archive.reset();
}

GedcomInput::GedcomInput(Program& program, std::string_view dosName)
    : open_(std::make_unique<Open>()) {
  if (IsGedzipName(dosName)) {
    // An archive's gedcom.ged streams as it inflates; reading it again opens
    // it again.
    Open* const open = open_.get();
    open->archive = std::make_unique<GedzipInput>(program.disk, dosName);
    open->bytes.read = [open](char* buffer, std::size_t size) {
      return open->archive->Read(buffer, size);
    };
    // The name is copied into the lambda because the string_view may not outlive the constructor.
    open->bytes.rewind = [open, disk = &program.disk, name = std::string(dosName)] {
      open->archive = std::make_unique<GedzipInput>(*disk, name);
    };
  } else {
    open_->file = std::make_unique<InputFile>(program.disk, dosName);
    InputFile* const file = open_->file.get();
    open_->bytes.read = [file](char* buffer, std::size_t size) { return file->Read(buffer, size); };
    open_->bytes.rewind = [file] { file->Rewind(); };
  }

  // The set from the first bytes, which the reader then gets first. One
  // byte more than the head shows whether the head is the whole file.
  std::string& head = open_->head;
  head.resize(kCharSetHeadSize + 1);
  std::size_t size = 0;
  // This loops because a read may return fewer bytes than asked for, and 0 marks the end.
  while (size < head.size()) {
    const std::size_t got = open_->bytes.read(head.data() + size, head.size() - size);
    if (got == 0) break;
    size += got;
  }
  // The extra byte stays in the head, so Read still hands it out.
  head.resize(size);
  const bool whole = size <= kCharSetHeadSize;
  charSet_ = CharSetDetect(std::string_view(head).substr(0, whole ? size : kCharSetHeadSize), whole);

  Open* const open = open_.get();
  if (CharSetIsUtf16(charSet_.set)) {
    open->utf16 = std::make_unique<Utf16Reader>(
        [open](char* buffer, std::size_t wanted) { return open->Read(buffer, wanted); },
        charSet_.set == CharSet::kUtf16Be);
  }
  open->lines = std::make_unique<GedcomReader>([open](char* buffer, std::size_t wanted) {
    return open->utf16 ? open->utf16->Read(buffer, wanted) : open->Read(buffer, wanted);
  });
  closer_ = program.filesToClose.Add([open] { open->Close(); });
}

GedcomInput::~GedcomInput() { Close(); }

void GedcomInput::Rewind() {
  Open& open = *open_;
  open.bytes.rewind();
  // With the head cleared, Read goes straight to the rewound source.
  open.head.clear();
  open.headTaken = 0;
  if (open.utf16) {
    open.utf16 = std::make_unique<Utf16Reader>(
        [o = &open](char* buffer, std::size_t size) { return o->Read(buffer, size); },
        charSet_.set == CharSet::kUtf16Be);
  }
  open.lines->Restart();
}

void GedcomInput::Close() {
  // The check covers a value that was moved from, whose open_ is null.
  closer_.Cancel();
  if (open_ != nullptr) open_->Close();
}

}  // namespace kestro
