#include "charset/single_byte_sets.h"

#include <unicode/ucnv.h>

#include <array>

namespace kestro {
namespace {

struct SingleByteTable {
  std::array<char32_t, 128> codePoint{};  // bytes 128-255
};

// Asks ICU's converter for each byte above 127; a byte it cannot convert
// (Windows-1252's five holes) is left undefined.
SingleByteTable ReadTable(const char* converterName) {
  SingleByteTable table;
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(converterName, &status);
  if (U_FAILURE(status)) return table;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  for (int b = 128; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    UChar units[4];
    status = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t length = ucnv_toUChars(converter, units, 4, &byte, 1, &status);
    // A C1 control the converter passes through is no character of the set.
    if (U_SUCCESS(status) && length == 1 && !(units[0] >= 0x80 && units[0] < 0xA0)) {
      table.codePoint[b - 128] = units[0];
    }
  }
  ucnv_close(converter);
  return table;
}

const SingleByteTable& TableOf(CharSet set) {
  static const SingleByteTable windows = ReadTable("windows-1252");
  static const SingleByteTable mac = ReadTable("macintosh");
  return set == CharSet::kMacRoman ? mac : windows;
}

}  // namespace

char32_t SingleByteCodePoint(CharSet set, std::uint8_t byte) {
  return byte < 128 ? byte : TableOf(set).codePoint[byte - 128];
}

std::uint8_t SingleByteFromCodePoint(CharSet set, char32_t codePoint) {
  const SingleByteTable& table = TableOf(set);
  for (int i = 0; i < 128; ++i) {
    if (table.codePoint[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
  }
  return 0;
}

}  // namespace kestro
