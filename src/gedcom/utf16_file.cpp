#include "gedcom/utf16_file.h"

#include <algorithm>
#include <cstring>

#include "charset/utf16.h"

namespace kestro {
namespace {

constexpr std::size_t kRawPiece = 256 * 1024;

bool EndsInHighSurrogate(std::string_view raw, bool bigEndian) {
  if (raw.size() < 2) return false;
  const auto high = static_cast<unsigned char>(raw[raw.size() - (bigEndian ? 2 : 1)]);
  return high >= 0xD8 && high <= 0xDB;
}

// Where a UTF-8 text may be cut without cutting a sequence: before a lead
// byte near the end whose sequence the text does not complete.
std::size_t CompleteLength(std::string_view utf8) {
  const std::size_t size = utf8.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(utf8[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace

std::size_t Utf16Reader::Read(char* buffer, std::size_t size) {
  while (taken_ == converted_.size() && !ended_) {
    const std::size_t had = raw_.size();
    raw_.resize(had + kRawPiece);
    const std::size_t got = source_(raw_.data() + had, kRawPiece);
    raw_.resize(had + got);
    ended_ = got == 0;
    // Whole units only, and a pair's first half waits for its second.
    std::size_t usable = raw_.size() & ~std::size_t{1};
    if (!ended_ && EndsInHighSurrogate(std::string_view(raw_).substr(0, usable), bigEndian_)) {
      usable -= 2;
    }
    converted_ = Utf16ToUtf8(std::string_view(raw_).substr(0, usable), bigEndian_, false);
    taken_ = 0;
    raw_.erase(0, usable);
  }
  const std::size_t now = std::min(size, converted_.size() - taken_);
  std::memcpy(buffer, converted_.data() + taken_, now);
  taken_ += now;
  return now;
}

void Utf16Writer::operator()(std::string_view utf8, bool last, std::string& out) {
  std::string text = carry_;
  text.append(utf8);
  const std::size_t complete = last ? text.size() : CompleteLength(text);
  carry_ = text.substr(complete);
  out = Utf8ToUtf16(std::string_view(text).substr(0, complete), bigEndian_);
}

}  // namespace kestro
