#pragma once
// What KESTRO asks of Unicode: simple and full case mappings, the composed
// form, transliteration to ASCII, comparisons without regard to case, the
// cells a character takes on a terminal, and the characters of the
// single-byte code pages. ICU answers, here alone; nothing of it shows
// outside this module. UTF-8 comes in through the one strict reader
// (utf8.h): an invalid sequence is one U+FFFD for the longest start of a
// sequence it holds.
#include <array>
#include <string>
#include <string_view>

namespace kestro {

// Unicode's simple one-to-one case mappings (ä and Ä, ł and Ł, σ and ς to
// Σ); a character without one gives itself (ß stays ß).
char32_t UnicodeUpper(char32_t codePoint);
char32_t UnicodeLower(char32_t codePoint);

// Whether a code point is a combining mark (it joins the character before
// it in Unicode text).
bool UnicodeIsMark(char32_t codePoint);

// The cells a code point takes alone on a terminal: 2 for East Asian Wide
// and Fullwidth, 0 for a non-spacing or enclosing mark, -1 for one that
// shows nothing (a format character such as a zero-width joiner), else 1.
int UnicodeCells(char32_t codePoint);

// Whether a terminal may be handed the code point: false for controls,
// unassigned code points, surrogates and line or paragraph separators.
bool UnicodeIsDrawable(char32_t codePoint);

// UTF-8 text in the composed form (NFC); an invalid sequence becomes U+FFFD.
std::string Utf8Composed(std::string_view utf8);

// Whether `utf8` is valid UTF-8 that Utf8Composed gives back unchanged, told
// without ICU: every character below U+0300 is its own composed form. False
// does not mean the text changes, only that the quick test cannot tell.
bool Utf8PlainlyComposed(std::string_view utf8);

// UTF-8 text decomposed (NFD): each accented letter as its letter and its
// combining marks.
std::string Utf8Decomposed(std::string_view utf8);

// UTF-8 text reduced to ASCII: Latin letters lose their marks (É to E, Ł to
// L, ß to ss, Æ to AE, Þ to TH), Greek, Cyrillic and Chinese go through
// their Latin transliteration. What is left outside ASCII becomes "?".
std::string Utf8ToAscii(std::string_view utf8);

// UTF-8 text composed and in capitals by the simple mappings, for
// comparing names without regard to case (typed jäger against Jäger).
std::string Utf8FoldUpper(std::string_view utf8);

// UTF-8 text in capitals by Unicode's full mappings (Straße gives STRASSE),
// then composed (NFC): one spelling for every way of writing a name in
// upper and lower case. An invalid sequence becomes U+FFFD.
std::string Utf8FullUpper(std::string_view utf8);

// The code points of bytes 128 to 255 in a single-byte code page that ICU
// knows by `codePageName` ("windows-1252", "macintosh"); 0 for a byte the
// page leaves undefined or gives a C1 control. All 0 when ICU lacks the page.
std::array<char32_t, 128> SingleByteCodePage(const char* codePageName);

}  // namespace kestro
