#include "charset/single_byte_sets.h"

#include <array>

#include "platform/unicode_text.h"

namespace kestro {
namespace {

// Bytes 128-255 of each set, read once; a byte the set leaves undefined
// (Windows-1252's five holes) is 0.
const std::array<char32_t, 128>& TableOf(CharSet set) {
  static const std::array<char32_t, 128> windows = SingleByteCodePage("windows-1252");
  static const std::array<char32_t, 128> mac = SingleByteCodePage("macintosh");
  return set == CharSet::kMacRoman ? mac : windows;
}

}  // namespace

char32_t SingleByteCodePoint(CharSet set, std::uint8_t byte) {
  return byte < 128 ? byte : TableOf(set)[byte - 128];
}

std::uint8_t SingleByteFromCodePoint(CharSet set, char32_t codePoint) {
  const std::array<char32_t, 128>& table = TableOf(set);
  for (int i = 0; i < 128; ++i) {
    if (table[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
  }
  return 0;
}

}  // namespace kestro
