#pragma once
// Code page 437: the PC character set of KESTRO's texts and files.
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// The glyph of a CP437 byte as a Unicode code point; control bytes 0-31 and
// 127 map to their visible glyphs (0 to a blank), so nothing read from a file
// can reach a terminal as a control sequence.
char32_t Cp437Glyph(std::uint8_t byte);

// The CP437 byte whose glyph is `codePoint`, or -1 when CP437 lacks it.
int Cp437FromCodePoint(char32_t codePoint);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace kestro
