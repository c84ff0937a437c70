#pragma once
// GEDCOM lines read whole and in sequence from a file. A line ends at CR (LFs
// right after it are skipped) or at an LF that no CR precedes (a CR right
// after it belongs to the same ending); a last line without an ending comes
// normally. A line is never split, whatever its length: a reader that looks
// at all of it gets it whole, one that looks only at its start may pass over
// or stream the rest without holding it. Reading when nothing is left fails
// with error 62.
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

#include "common/vector_bytes.h"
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

  // The next line, whole and without its ending (the buffer grows to hold
  // it). The view stays valid until the next read (AtEnd leaves it intact).
  // Fails with 62 when nothing is left.
  std::string_view NextLine();

  // The next line, or only its first `limit` bytes when it is longer
  // (LineIsCut then tells so). The rest of a cut line is passed over by the
  // next read without being held, unless WholeLine or StreamRestOfLine takes
  // it first. Fails with 62 when nothing is left.
  std::string_view NextLineHead(std::size_t limit);
  bool LineIsCut() const { return cut_; }

  // The line that NextLineHead cut, whole (the buffer grows to hold it).
  std::string_view WholeLine();

  // Hands the rest of the line that NextLineHead cut to `sink`, piece by
  // piece, without holding it; its ending is then LastEnding.
  void StreamRestOfLine(const std::function<void(std::string_view)>& sink);

  // Reads from the start of the source again, after the source was taken
  // back to its first byte: nothing read before is kept.
  void Restart();

  // Reads on from the last line delivered: the next read delivers it again.
  // A reader that looks for where another's lines begin hands them over
  // so. REQUIRES: the line is not cut.
  void ReadOnFromLastLine() { pos_ = lineStart_; }

  // The last line delivered (of a cut line, its head), valid as its view.
  std::string_view LastLine() const {
    return std::string_view(buffer_.get() + lineStart_, lineEnd_ - lineStart_);
  }

  // The bytes that ended the last line delivered, as the file holds them (CR
  // LF, LF, CR, LF CR, a CR with the LFs after it); empty for a last line
  // without one. REQUIRES: the line is not cut.
  std::string_view LastEnding() const {
    return std::string_view(buffer_.get() + lineEnd_, endingEnd_ - lineEnd_);
  }

  // Longest plain line (below).
  static constexpr std::size_t kMaxLine = 255;

  // For copying: the plain lines at the read position, as the file holds
  // them (endings included), as many as the buffer holds, taken as read.
  // Plain lines are those of at most kMaxLine bytes that end in exactly CR
  // LF. `stopLines` is set to the offsets of the lines among them that begin
  // with one of `stops`. The bytes are the reader's: the caller may change
  // them (and no ending) until the next read. They stay where they are (to
  // be written out from there) through the next call of NextPlainLines,
  // which reads into another buffer, until the call after it or any other
  // read. Empty when the next line is not plain, and near the end of the
  // file; after lines that are not empty, LastLine is empty.
  // REQUIRES: 1 to 4 stops, each of 2 bytes or more. The search is quickest
  // with at most one stop of 2 bytes.
  std::span<char> NextPlainLines(std::span<const std::string_view> stops,
                                 std::vector<std::uint32_t>& stopLines);

  // The length of a line among those NextPlainLines gave, from its first
  // byte up to its CR. Inline: it is asked once per changed line. The CR
  // comes before the end of the buffered bytes, so the 16 bytes from any
  // place up to it stay inside the buffer and its slack.
  static std::size_t PlainLineLength(const char* line) { return FirstOf(line, '\r'); }

 private:
  // Moves the bytes from `keepFrom` on to the front of the buffer (growing it
  // when they fill it) and reads more after them; false when the file has
  // nothing more.
  bool ReadMore(std::size_t keepFrom);
  // Moves the unread bytes to the front of the spare buffer, takes it, and
  // reads until at least `wanted` bytes are unread or the file is exhausted
  // (never growing the buffer).
  void Fill(std::size_t wanted);
  // Delivers the line at the read position, at most `limit` bytes of it;
  // the first `known` bytes of it are known to hold no ending.
  void ReadLine(std::size_t limit, std::size_t known);
  // Takes the ending whose first byte is at `at` (the line's end).
  void TakeEnding(std::size_t at);
  // Passes over the rest of a cut line, handing it to `sink` when given.
  void FinishCutLine(const std::function<void(std::string_view)>* sink);

  Source read_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;       // usable bytes of the buffer
  std::unique_ptr<char[]> spare_;  // the plain lines given before the last
  std::size_t spareCapacity_ = 0;
  std::size_t pos_ = 0;        // first unread byte
  std::size_t end_ = 0;        // one past the last byte read
  std::size_t lineStart_ = 0;  // the last line delivered
  std::size_t lineEnd_ = 0;
  std::size_t endingEnd_ = 0;  // its ending runs from lineEnd_ to here
  bool exhausted_ = false;     // the file returned its end
  bool cut_ = false;           // the rest of the last line is unread
};

// The value of a tagged line: the text from its eighth character on, or
// empty when the line is only its tag.
std::string_view GedcomValue(std::string_view line);

// Whether the line ends the data: it begins "0 TRLR" or "0 EOF".
inline bool IsEndLine(std::string_view line) {
  return line.starts_with("0 TRLR") || line.starts_with("0 EOF");
}

}  // namespace kestro
