#pragma once
// ANSEL (ANSI Z39.47) with the additions of GEDCOM 5.5: the character of
// each byte above 127, and back. Bytes 0-127 are ASCII. A combining mark
// (bytes E0-FE) stands before the letter it belongs to.
#include <cstdint>

namespace kestro {

// The code point of an ANSEL byte, 0 where ANSEL defines none (80-A0 and a
// few more). Marks give the Unicode combining mark.
char32_t AnselCodePoint(std::uint8_t byte);

// Whether the byte is one of ANSEL's combining marks.
bool AnselIsMark(std::uint8_t byte);

// The ANSEL byte of a code point (ASCII, a spacing character or a
// combining mark), 0 where ANSEL has none. A letter with an accent has no
// byte of its own: it is its mark followed by its letter.
std::uint8_t AnselByte(char32_t codePoint);

}  // namespace kestro
