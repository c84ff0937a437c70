/*
 * Turns GEDCOM's own marks in values into plain text: doubled at-signs are collapsed in place, and
 * one slash pair around a surname is dropped into a new string.
 */
#include "gedcom/gedcom_text.h"

#include <cstddef>

namespace kestro {

void GedcomUndoubleAt(std::string& value) {
  std::size_t at = value.find("@@");
  if (at == std::string::npos) return;
  // Writes behind the read index in place; `to` never passes `at`, so unread bytes are never
  // overwritten ("a@@@b" keeps 4 bytes, "a@@b").
  std::size_t to = at;
  while (at < value.size()) {
    value[to++] = value[at];
    at += value.compare(at, 2, "@@") == 0 ? 2 : 1;
  }
  value.resize(to);
}

std::string GedcomNameText(std::string_view name) {
  for (std::size_t open = name.find('/'); open != std::string_view::npos;
       open = name.find('/', open + 1)) {
    if (open > 0 && name[open - 1] != ' ') continue;
    const std::size_t close = name.find('/', open + 1);
    if (close == std::string_view::npos) break;
    if (close + 1 < name.size() && name[close + 1] != ' ') continue;
    std::string text(name.substr(0, open));
    text += name.substr(open + 1, close - open - 1);
    text += name.substr(close + 1);
    return text;
  }
  return std::string(name);
}

}  // namespace kestro
