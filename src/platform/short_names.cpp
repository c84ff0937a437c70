#include "platform/short_names.h"

#include <algorithm>
#include <set>

namespace kestro {
namespace {

constexpr std::string_view kGedEnding = ".GED";

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool EndsInGed(std::string_view name) {
  if (name.size() < kGedEnding.size()) return false;
  std::string_view ending = name.substr(name.size() - kGedEnding.size());
  return std::equal(ending.begin(), ending.end(), kGedEnding.begin(),
                    [](char a, char b) { return AsciiUpper(a) == b; });
}

// The letters and digits of the name before its ".ged", in upper case: the
// characters every DOS program can type.
std::string AliasStem(std::string_view hostName) {
  std::string stem;
  for (char c : hostName.substr(0, hostName.size() - kGedEnding.size())) {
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
    if (!name.isFile || !name.shortName.empty() || !EndsInGed(name.hostName)) continue;
    if (name.hostName.front() == '.') continue;
    const std::string stem = AliasStem(name.hostName);
    for (unsigned number = 1;; ++number) {
      // The number and "~" take from the eight letters of the name part.
      std::string tail(1, '~');
      tail += std::to_string(number);
      std::string alias = stem.substr(0, std::min<std::size_t>(6, 8 - tail.size()));
      alias += tail;
      alias += kGedEnding;
      if (taken.insert(alias).second) {
        aliases.push_back({std::move(alias), name.hostName});
        break;
      }
    }
  }
  return aliases;
}

bool MayBeShortAlias(std::string_view dosName) {
  return EndsInGed(dosName) && dosName.find('~') != std::string_view::npos;
}

}  // namespace kestro
