#pragma once
// Windows-1252 and Mac Roman, byte by byte, from the platform's Unicode
// code pages (read once into tables).
#include <cstdint>

#include "charset/char_set.h"

namespace kestro {

// The code point of a byte above 127, 0 where the set defines none.
// REQUIRES: set is kWindows1252 or kMacRoman.
char32_t SingleByteCodePoint(CharSet set, std::uint8_t byte);

// The byte of a code point above 127, 0 where the set lacks it.
std::uint8_t SingleByteFromCodePoint(CharSet set, char32_t codePoint);

}  // namespace kestro
