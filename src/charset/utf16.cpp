/*
 * Converts between UTF-16 bytes and UTF-8 in either byte order, for whole texts and for streams.
 * Utf16Reader pulls raw pieces from its source and converts only whole units and complete
 * surrogate pairs. It keeps any leftover bytes in raw_ for the next piece. Utf16Writer keeps an
 * incomplete trailing UTF-8 sequence in carry_ until the next call. The reader converts without
 * replacement, so a lone surrogate travels as a three-byte form that Utf8ToUtf16 turns back into
 * the same unit.
 */
#include "charset/utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/utf8.h"
#include "platform/cp437.h"

namespace kestro {
namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// REQUIRES: at + 1 < bytes.size(). Example: bytes 41 00 give 0x0041 low byte first and 0x4100 high
// byte first.
char32_t UnitAt(std::string_view bytes, std::size_t at, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return bigEndian ? static_cast<char32_t>(first << 8 | second)
                   : static_cast<char32_t>(second << 8 | first);
}

void AppendUnit(std::string& out, char32_t unit, bool bigEndian) {
  // Only the low 16 bits of unit are written, so callers pass single units, never code points
  // above 0xFFFF.
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// The three-byte form of a lone surrogate, as UTF-8 would write it were
// surrogates characters.
void AppendSurrogate(std::string& out, char32_t unit) {
  // Example: 0xD800 gives ED A0 80.
  out += static_cast<char>(0xE0 | (unit >> 12));
  out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (unit & 0x3F));
}

constexpr std::size_t kRawPiece = 256 * 1024;

bool EndsInHighSurrogate(std::string_view raw, bool bigEndian) {
  if (raw.size() < 2) return false;
  // Looks at the high byte of the last unit: D8 to DB marks a high surrogate (D800 to DBFF). In
  // high-byte-first order that byte sits second to last. raw must hold whole units.
  const auto high = static_cast<unsigned char>(raw[raw.size() - (bigEndian ? 2 : 1)]);
  return high >= 0xD8 && high <= 0xDB;
}

// Where a UTF-8 text may be cut without cutting a sequence: before a lead
// byte near the end whose sequence the text does not complete.
std::size_t CompleteLength(std::string_view utf8) {
  const std::size_t size = utf8.size();
  // Example: a text ending in E2 82 (a three-byte lead with one continuation) is cut before E2. A
  // text ending in C3 A9 or an ASCII byte is whole.
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(utf8[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool replace) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  // Drops an odd last byte; Utf16Reader keeps it in raw_ for the next piece.
  const std::size_t end = bytes.size() & ~std::size_t{1};
  for (std::size_t at = 0; at < end; at += 2) {
    const char32_t unit = UnitAt(bytes, at, bigEndian);
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (IsHighSurrogate(unit) && at + 2 < end &&
               IsLowSurrogate(UnitAt(bytes, at + 2, bigEndian))) {
      const char32_t low = UnitAt(bytes, at + 2, bigEndian);
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate in the
      // last unit has no partner and is treated as lone.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      at += 2;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      if (replace) {
        AppendUtf8(out, U'\uFFFD');
      } else {
        AppendSurrogate(out, unit);
      }
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8[0]);
    if (lead < 0x80) {
      AppendUnit(out, lead, bigEndian);
      utf8.remove_prefix(1);
      continue;
    }
    // A lone surrogate's own three-byte form.
    if (lead == 0xED && utf8.size() >= 3) {
      const auto second = static_cast<unsigned char>(utf8[1]);
      const auto third = static_cast<unsigned char>(utf8[2]);
      if (second >= 0xA0 && second <= 0xBF && (third & 0xC0) == 0x80) {
        AppendUnit(out, 0xD000 | ((second & 0x3F) << 6) | (third & 0x3F), bigEndian);
        utf8.remove_prefix(3);
        continue;
      }
    }
    const Utf8Char c = Utf8Next(utf8);
    utf8.remove_prefix(c.size);
    // Code points from 0x10000 are split into a surrogate pair. Example: 0x1F600 gives D83D DE00.
    if (c.codePoint >= 0x10000) {
      const char32_t value = c.codePoint - 0x10000;
      AppendUnit(out, 0xD800 + (value >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + (value & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, c.codePoint, bigEndian);
    }
  }
  return out;
}

std::size_t Utf16Reader::Read(char* buffer, std::size_t size) {
  // Refills until there is UTF-8 to hand out or the source is spent. Read returns 0 only once the
  // source has ended and all converted text has been taken.
  while (taken_ == converted_.size() && !ended_) {
    const std::size_t had = raw_.size();
    raw_.resize(had + kRawPiece);
    const std::size_t got = source_(raw_.data() + had, kRawPiece);
    raw_.resize(had + got);
    ended_ = got == 0;
    // Whole units only, and a pair's first half waits for its second.
    std::size_t usable = raw_.size() & ~std::size_t{1};
    // A trailing high surrogate is held back so it can pair with the first unit of the next piece.
    // Once the source ends it is converted as lone.
    if (!ended_ && EndsInHighSurrogate(std::string_view(raw_).substr(0, usable), bigEndian_)) {
      usable -= 2;
    }
    converted_ = Utf16ToUtf8(std::string_view(raw_).substr(0, usable), bigEndian_, false);
    taken_ = 0;
    // Bytes not yet converted stay at the front of raw_ and are joined to the next piece: an odd
    // byte, or a held-back surrogate.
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
  // On the last piece everything is converted, and an incomplete trailing sequence becomes U+FFFD
  // in Utf8ToUtf16. `out` is replaced, not appended to.
  const std::size_t complete = last ? text.size() : CompleteLength(text);
  carry_ = text.substr(complete);
  out = Utf8ToUtf16(std::string_view(text).substr(0, complete), bigEndian_);
}

}  // namespace kestro
