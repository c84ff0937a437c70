#include "platform/short_names.h"

#include <algorithm>
#include <set>

namespace kestro {
namespace {

// The endings of the files that get aliases, and the stem of a name that
// holds no letter or digit.
struct AliasKind {
  std::string_view ending;
  std::string_view emptyStem;
};
constexpr AliasKind kAliasKinds[] = {{".GED", "GEDCOM"}, {".GDZ", "GEDCOM"}, {".TT", "TAFEL"}};

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The kind whose ending the name has (any case), or null.
const AliasKind* KindOf(std::string_view name) {
  for (const AliasKind& kind : kAliasKinds) {
    if (name.size() < kind.ending.size()) continue;
    std::string_view ending = name.substr(name.size() - kind.ending.size());
    if (std::equal(ending.begin(), ending.end(), kind.ending.begin(),
                   [](char a, char b) { return AsciiUpper(a) == b; })) {
      return &kind;
    }
  }
  return nullptr;
}

// The letters and digits of the name before its ending, in upper case: the
// characters every DOS program can type.
std::string AliasStem(std::string_view hostName, const AliasKind& kind) {
  std::string stem;
  for (char c : hostName.substr(0, hostName.size() - kind.ending.size())) {
    char upper = AsciiUpper(c);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) stem.push_back(upper);
  }
  return stem.empty() ? std::string(kind.emptyStem) : stem;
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
    const AliasKind* kind = KindOf(name.hostName);
    if (!name.isFile || !name.shortName.empty() || kind == nullptr) continue;
    if (name.hostName.front() == '.') continue;
    const std::string stem = AliasStem(name.hostName, *kind);
    for (unsigned number = 1;; ++number) {
      // The number and "~" take from the eight letters of the name part.
      std::string tail(1, '~');
      tail += std::to_string(number);
      std::string alias = stem.substr(0, std::min<std::size_t>(6, 8 - tail.size()));
      alias += tail;
      alias += kind->ending;
      if (taken.insert(alias).second) {
        aliases.push_back({std::move(alias), name.hostName});
        break;
      }
    }
  }
  return aliases;
}

bool MayBeShortAlias(std::string_view dosName) {
  return KindOf(dosName) != nullptr && dosName.find('~') != std::string_view::npos;
}

}  // namespace kestro
