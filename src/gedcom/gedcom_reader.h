#pragma once
// GEDCOM lines read whole and in sequence from a file. A line ends at CR (LFs
// right after it are skipped) or at an LF that no CR precedes (a CR right
// after it belongs to the same ending); a run longer than 255 bytes comes as
// several lines of at most 255; a last line without an ending comes normally.
// Reading when nothing is left fails with error 62.
//
// WARNING: this reader is performance-critical (it reads files of hundreds of
// megabytes); please benchmark any changes you make to it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/disk_files.h"

namespace kestro {

class GedcomReader {
 public:
  // Reads from an open file; the reader does not own it.
  explicit GedcomReader(InputFile& file);
  // Reads from a source of bytes that reads as InputFile::Read does (a
  // file's bytes converted as they are read).
  using Source = std::function<std::size_t(char* buffer, std::size_t size)>;
  explicit GedcomReader(Source source);

  // Whether a further line can be read.
  bool AtEnd();

  // The next line, without its ending. The view stays valid until the next
  // call of NextLine (AtEnd leaves it intact). Fails with 62 when nothing is
  // left.
  std::string_view NextLine();

  // The last line delivered, valid as the view NextLine gave.
  std::string_view LastLine() const {
    return std::string_view(buffer_.get() + lineStart_, lineEnd_ - lineStart_);
  }

  // Longest line delivered; a longer run is split.
  static constexpr std::size_t kMaxLine = 255;

  // For copying: the plain lines at the read position, as the file holds
  // them (endings included), as many as the buffer holds, taken as read.
  // Plain lines are those of at most kMaxLine bytes that end in exactly CR
  // LF, so that writing them as they stand writes what writing each line
  // with CR LF would. `stopLines` is set to the offsets of the lines among
  // them that begin with one of `stops`. The bytes are the reader's: the
  // caller may change them (and no ending) until the next call of NextLine
  // or NextPlainLines. Empty when the next line is not plain, and near the
  // end of the file; after lines that are not empty, LastLine is empty.
  // REQUIRES: 1 to 4 stops, each of 2 bytes or more. The search is quickest
  // with at most one stop of 2 bytes.
  std::span<char> NextPlainLines(std::span<const std::string_view> stops,
                                 std::vector<std::uint32_t>& stopLines);

  // The length of a line among those NextPlainLines gave, from its first
  // byte up to its CR.
  static std::size_t PlainLineLength(const char* line);

 private:
  // What the last ending leaves to be swallowed at the start of the next read.
  enum class Pending { kNothing, kLineFeeds, kCarriageReturn };

  // Moves the unread bytes to the front and reads until at least `wanted`
  // bytes are unread or the file is exhausted.
  void Fill(std::size_t wanted);
  // Makes at least one unread byte available without moving the bytes of the
  // last line delivered; false at the end of the file.
  bool FillKeepingLine();
  // Swallows what the last line ending left behind.
  void SkipPending();

  Source read_;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;        // first unread byte
  std::size_t end_ = 0;        // one past the last byte read
  std::size_t lineStart_ = 0;  // the last line delivered
  std::size_t lineEnd_ = 0;
  bool exhausted_ = false;  // the file returned its end
  Pending pending_ = Pending::kNothing;
};

// The value of a tagged line: the text from its eighth character on, or
// empty when the line is only its tag.
std::string_view GedcomValue(std::string_view line);

// Whether the line ends the data: it begins "0 TRLR" or "0 EOF".
inline bool IsEndLine(std::string_view line) {
  return line.starts_with("0 TRLR") || line.starts_with("0 EOF");
}

}  // namespace kestro
