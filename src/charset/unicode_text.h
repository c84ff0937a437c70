#pragma once
// What KESTRO asks of Unicode: simple case mappings, the composed form,
// transliteration to ASCII and comparisons without regard to case. ICU
// answers; nothing of it shows outside this library.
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

}  // namespace kestro
