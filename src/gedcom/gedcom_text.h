#pragma once
// GEDCOM's own marks in a value read as text: a doubled "@" and the slashes
// around a surname.
#include <string>
#include <string_view>

namespace kestro {

// Each "@@" of a value as the one "@" it stands for, pairs taken from the
// left ("a@@@b" gives "a@@b").
void GedcomUndoubleAt(std::string& value);

// A personal name as text: without the slash pair that marks its surname,
// the pair being a "/" at the start or after a blank and the next "/" at the
// end or before a blank ("Matt /Harrah/" gives "Matt Harrah"). Other
// slashes stay ("http://x.org/a").
std::string GedcomNameText(std::string_view name);

}  // namespace kestro
