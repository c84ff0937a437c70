#include "modify/name_pieces.h"

#include <cstddef>
#include <vector>

#include "charset/letter_case.h"
#include "modify/name_parts.h"
#include "platform/cp437.h"

namespace kestro {
namespace {

constexpr std::size_t kValueFrom = 7;  // "2 GIVN " and "1 NAME "

std::string_view WithoutBlanks(std::string_view text, std::size_t& leading) {
  leading = 0;
  while (leading < text.size() && text[leading] == ' ') ++leading;
  text.remove_prefix(leading);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Letters and digits make up a word; every byte above 127 counts as part
// of one (the letters and marks of the other sets).
bool StartsWordCharacter(std::string_view character) {
  const auto byte = static_cast<unsigned char>(character[0]);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte >= 0x80;
}

// A text as its characters, each with its small-letter form.
struct Characters {
  std::vector<std::string_view> read;
  std::vector<std::string> small;
};

Characters CharactersOf(const NameCasing& casing, std::string_view text) {
  Characters characters;
  while (!text.empty()) {
    const std::size_t size = casing.CharSize(text);
    characters.read.push_back(text.substr(0, size));
    characters.small.emplace_back();
    casing.ChangeOne(text.substr(0, size), false, characters.small.back());
    text.remove_prefix(size);
  }
  return characters;
}

// Where a piece stands in a name's value: the index of its first character.
// Of several places, one in the piece's own part comes first, then one
// with the piece's letters as written, then the first.
std::size_t PlaceInName(const Characters& name, const Characters& piece, NamePiece tag) {
  const std::size_t count = piece.read.size();
  if (count == 0 || count > name.read.size()) return std::string::npos;
  // The part each character of the name belongs to: 0 given names, 1 the
  // surname, 2 the rest.
  std::vector<int> partOf(name.read.size());
  int part = 0;
  for (std::size_t i = 0; i < name.read.size(); ++i) {
    if (name.read[i] == "/" && part < 2) {
      ++part;
      partOf[i] = -1;
      continue;
    }
    partOf[i] = part;
  }
  const int own = tag == NamePiece::kSurname || tag == NamePiece::kSurnamePrefix ? 1
                  : tag == NamePiece::kNameSuffix                               ? 2
                                                                                 : 0;
  std::size_t best = std::string::npos;
  int bestRank = 4;
  for (std::size_t at = 0; at + count <= name.read.size(); ++at) {
    bool same = true;
    bool sameLetters = true;
    for (std::size_t i = 0; i < count && same; ++i) {
      same = name.small[at + i] == piece.small[i];
      sameLetters &= name.read[at + i] == piece.read[i];
    }
    if (!same) continue;
    // Whole words only.
    if (at > 0 && StartsWordCharacter(name.read[at - 1]) && StartsWordCharacter(piece.read[0])) {
      continue;
    }
    const std::size_t end = at + count;
    if (end < name.read.size() && StartsWordCharacter(name.read[end]) &&
        StartsWordCharacter(piece.read[count - 1])) {
      continue;
    }
    const int rank = (partOf[at] == own ? 0 : 2) + (sameLetters ? 0 : 1);
    if (rank < bestRank) {
      best = at;
      bestRank = rank;
    }
  }
  return best;
}

// Small letters with a capital at the start and after each blank.
void GivenNameRule(const NameCasing& casing, std::string_view text, std::string& out) {
  bool start = true;
  while (!text.empty()) {
    const bool blank = text[0] == ' ';
    text.remove_prefix(casing.ChangeOne(text, start, out));
    start = blank;
  }
}

}  // namespace

NamePiece NamePieceOf(std::string_view line, char level) {
  if (line.size() < 6 || line[0] != level || line[1] != ' ') return NamePiece::kNone;
  if (line.size() > 6 && line[6] != ' ') return NamePiece::kNone;
  const std::string_view tag = line.substr(2, 4);
  if (tag == "GIVN") return NamePiece::kGiven;
  if (tag == "SURN") return NamePiece::kSurname;
  if (tag == "SPFX") return NamePiece::kSurnamePrefix;
  if (tag == "NPFX") return NamePiece::kNamePrefix;
  if (tag == "NSFX") return NamePiece::kNameSuffix;
  if (tag == "NICK") return NamePiece::kNickname;
  return NamePiece::kNone;
}

bool IsNameTranslation(std::string_view line) {
  return line.starts_with("2 TRAN") && (line.size() == 6 || line[6] == ' ');
}

NameCasing::NameCasing(CharSet set)
    : set_(CharSetIsUtf16(set) ? CharSet::kUtf8 : set), cp437_(CharSetIsCp437Like(set)) {}

std::size_t NameCasing::CharSize(std::string_view text) const {
  if (cp437_ || static_cast<unsigned char>(text[0]) < 0x80) return 1;
  return CharSetNext(set_, text).size;
}

std::size_t NameCasing::ChangeOne(std::string_view text, bool upper, std::string& out) const {
  if (cp437_) {
    out += (upper ? kCp437Upper : kCp437Lower)[static_cast<unsigned char>(text[0])];
    return 1;
  }
  return CharSetChangeCaseOfOne(set_, text, upper ? LetterCase::kUpper : LetterCase::kLower, out);
}

bool NameCasing::HasCapital(std::string_view text) const {
  if (cp437_) {
    for (const char c : text) {
      if (kCp437Lower[static_cast<unsigned char>(c)] != c) return true;
    }
    return false;
  }
  return CharSetLettersIn(set_, text).capital;
}

bool NameCasing::HasSmall(std::string_view text) const {
  if (cp437_) {
    for (const char c : text) {
      if (kCp437Upper[static_cast<unsigned char>(c)] != c) return true;
    }
    return false;
  }
  return CharSetLettersIn(set_, text).small;
}

bool ChangeNamePiece(const NamePieceRules& rules, const NameCasing& casing,
                     std::string_view nameRead, std::string_view nameChanged, NamePiece piece,
                     std::string_view line, std::string& out) {
  if (line.size() <= kValueFrom) return false;
  std::size_t leading = 0;
  const std::string_view text = WithoutBlanks(line.substr(kValueFrom), leading);
  if (text.empty()) return false;
  std::string changed;

  // Where the piece stands in the name line, it takes the letters the name
  // line got there.
  const std::string_view valueRead = nameRead.size() > kValueFrom ? nameRead.substr(kValueFrom) : "";
  const std::string_view valueChanged =
      nameChanged.size() > kValueFrom ? nameChanged.substr(kValueFrom) : "";
  const Characters name = CharactersOf(casing, valueRead);
  const Characters pieceCharacters = CharactersOf(casing, text);
  const std::size_t at = PlaceInName(name, pieceCharacters, piece);
  const Characters nameNow = CharactersOf(casing, valueChanged);
  if (at != std::string::npos && nameNow.read.size() == name.read.size()) {
    for (std::size_t i = 0; i < pieceCharacters.read.size(); ++i) changed += nameNow.read[at + i];
  } else if (rules.allCaps) {
    std::string nameLine;
    rules.nameLine("1 NAME " + std::string(text), nameLine);
    changed = nameLine.substr(kValueFrom);
  } else if ((casing.HasCapital(text) && casing.HasSmall(text)) || IsRomanNumeral(text)) {
    return false;
  } else if (piece == NamePiece::kSurname) {
    // The surname rule, capitalisations included: the text as the surname
    // of a name with a given name before it (so that no blank in it starts
    // a word).
    constexpr std::string_view kBefore = "1 NAME x /";
    std::string nameLine;
    rules.nameLine(std::string(kBefore) + std::string(text), nameLine);
    changed = nameLine.substr(kBefore.size());
  } else {
    GivenNameRule(casing, text, changed);
  }
  if (changed == text) return false;
  out.assign(line.substr(0, kValueFrom + leading));
  out += changed;
  out.append(line.substr(kValueFrom + leading + text.size()));
  return true;
}

}  // namespace kestro
