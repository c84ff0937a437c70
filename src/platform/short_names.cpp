#include "platform/short_names.h"

#include <algorithm>
#include <set>

namespace kestro {
namespace {

// The endings of GEDCOM files and GEDCOM archives.
constexpr std::string_view kEndings[] = {".GED", ".GDZ"};
constexpr std::size_t kEndingSize = 4;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The name's ending in upper case where it is one of those, else empty.
std::string_view GedcomEnding(std::string_view name) {
  if (name.size() < kEndingSize) return {};
  const std::string_view ending = name.substr(name.size() - kEndingSize);
  for (std::string_view wanted : kEndings) {
    if (std::equal(ending.begin(), ending.end(), wanted.begin(),
                   [](char a, char b) { return AsciiUpper(a) == b; })) {
      return wanted;
    }
  }
  return {};
}

// The letters and digits of the name before its ".ged", in upper case: the
// characters every DOS program can type.
std::string AliasStem(std::string_view hostName) {
  std::string stem;
  for (char c : hostName.substr(0, hostName.size() - kEndingSize)) {
    char upper = AsciiUpper(c);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) stem.push_back(upper);
  }
  return stem.empty() ? std::string("GEDCOM") : stem;
}

}  // namespace

std::vector<ShortAlias> ShortAliases(std::vector<FolderName> names) {
  std::set<std::string> taken;
  for (const FolderName& name : names) {
    if (!name.shortName.empty()) taken.insert(name.shortName);
  }
  std::sort(names.begin(), names.end(),
            [](const FolderName& a, const FolderName& b) { return a.hostName < b.hostName; });

  std::vector<ShortAlias> aliases;
  for (const FolderName& name : names) {
    const std::string_view ending = GedcomEnding(name.hostName);
    if (!name.isFile || !name.shortName.empty() || ending.empty()) continue;
    if (name.hostName.front() == '.') continue;
    const std::string stem = AliasStem(name.hostName);
    for (unsigned number = 1;; ++number) {
      // The number and "~" take from the eight letters of the name part.
      std::string tail(1, '~');
      tail += std::to_string(number);
      std::string alias = stem.substr(0, std::min<std::size_t>(6, 8 - tail.size()));
      alias += tail;
      alias += ending;
      if (taken.insert(alias).second) {
        aliases.push_back({std::move(alias), name.hostName});
        break;
      }
    }
  }
  return aliases;
}

bool MayBeShortAlias(std::string_view dosName) {
  return !GedcomEnding(dosName).empty() && dosName.find('~') != std::string_view::npos;
}

}  // namespace kestro
