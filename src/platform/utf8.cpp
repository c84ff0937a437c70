#include "platform/utf8.h"

#include <cstdint>

namespace kestro {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range the second byte must lie in after a lead byte, which keeps out
// overlong forms, surrogates and code points above U+10FFFF.
struct SecondRange {
  unsigned char low, high;
};

SecondRange SecondRangeAfter(unsigned char lead) {
  switch (lead) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
  }
}

}  // namespace

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

Utf8Char Utf8Next(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0) return {U'\uFFFD', 1, false};
  // The lead byte keeps 7 - length bits of the code point.
  char32_t value = lead & (0x7Fu >> length);
  const SecondRange second = SecondRangeAfter(lead);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return {U'\uFFFD', i, false};
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool fits = i == 1 ? byte >= second.low && byte <= second.high : IsContinuation(byte);
    if (!fits) return {U'\uFFFD', i, false};
    value = (value << 6) | (byte & 0x3F);
  }
  return {value, length, true};
}

bool Utf8IsValid(std::string_view text, bool cutAtEnd) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const Utf8Char c = Utf8Next(text.substr(at));
    if (!c.valid) {
      // A sequence is cut short when a good lead byte and only good
      // continuation bytes reach the end of the text.
      const auto lead = static_cast<unsigned char>(text[at]);
      return cutAtEnd && at + c.size == text.size() && lead >= 0xC2 && lead <= 0xF4;
    }
    at += c.size;
  }
  return true;
}

std::size_t Utf8CutLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t at = 0;
  for (;;) {
    const std::size_t size =
        static_cast<unsigned char>(text[at]) < 0x80 ? 1 : Utf8Next(text.substr(at)).size;
    if (at + size > limit) return at;
    at += size;
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace kestro
