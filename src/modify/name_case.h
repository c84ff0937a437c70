#pragma once
// The name case rules of option 3 for "1 NAME" lines: all capitals (choice 1)
// and first-letter capitals (choice 2). Both change the line in place, never
// change its length, and never allocate once the line's capacity suffices.
#include <span>
#include <string>

#include "modify/capitalisations.h"

namespace kestro {

// Choice 1: the whole line folded to upper case.
void NameCaseAllCaps(std::span<char> line);
inline void NameCaseAllCaps(std::string& line) { NameCaseAllCaps(std::span<char>(line)); }

// Choice 2: "1 NAME " followed by the rest of the line (from position 8)
// folded to lower case; then capitals at position 8, after each blank before
// the surname delimiter (the first "/" at or after position 8) and after the
// first blank behind it; then the surname's capital, or its capitalisation
// when one in force matches. A line that is only "1 NAME" stays as it is.
// Every given name gets its capital, however many there are.
// REQUIRES: the line begins with "1 NAME".
void NameCaseFirstLetterCaps(std::span<char> line, const SurnameCapitalizations& capitalizations);
inline void NameCaseFirstLetterCaps(std::string& line,
                                    const SurnameCapitalizations& capitalizations) {
  NameCaseFirstLetterCaps(std::span<char>(line), capitalizations);
}

// The two choices for a name line of a file in a set other than CP437 and
// ASCII: the same rules, applied to characters rather than bytes. Letters
// change by Unicode's simple mappings where the set holds the result (ANSEL:
// the letter after its marks); every other byte, an invalid sequence among
// them, stays. The changed line goes to `out`; in UTF-8 its length may differ
// from the line's. REQUIRES: the set is not UTF-16 (its lines are changed
// in their UTF-8 form).
void NameCaseAllCapsInSet(CharSet set, std::string_view line, std::string& out);
void NameCaseFirstLetterCapsInSet(CharSet set, std::string_view line,
                                  const CapitalizationsInSet& capitalizations, std::string& out);

}  // namespace kestro
