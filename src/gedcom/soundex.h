#pragma once
// The Soundex code of a surname: its first character in capitals and three
// digits that group similar-sounding consonants, as the Tiny Tafel carries it.
#include <string>
#include <string_view>

namespace kestro {

// The code of `surname`: normally a capital and three digits; "Z000" when
// nothing is left after removing blanks, ' _ - ( # * . ) and the digits (and
// cutting at a comma); a one-character rest followed by "000".
// A character that is not a letter A-Z or a-z gets no digit and separates
// like a vowel.
std::string Soundex(std::string_view surname);

// The code of a UTF-8 surname: the surname reduced to ASCII by its
// transliteration (Jäger to Jager, Łukasiewicz to Lukasiewicz, Þ to TH, Greek,
// Cyrillic and Chinese to their Latin forms), then Soundex from its first
// letter on. Always an ASCII capital and three digits; "Z000" when the
// surname has no letter at all.
std::string SoundexOfUtf8(std::string_view surname);

// The code of a CP437 surname: Soundex where it is all ASCII (the codes of
// old, with their own rules), else the code of its letters as SoundexOfUtf8
// gives it (Núñez N520, Öberg O162).
std::string SoundexOfCp437(std::string_view surname);

}  // namespace kestro
