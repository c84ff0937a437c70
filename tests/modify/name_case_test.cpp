// The name case rules of option 3, on single "1 NAME" lines.
#include "modify/name_case.h"

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "charset/char_set.h"
#include "platform/cp437.h"

namespace kestro {
namespace {

struct NameCase {
  const char* read;
  const char* written;
};

TEST(NameCaseTest, FirstLetterCapsWithoutCapitalizations) {
  const NameCase cases[] = {
      // The usual case and the rules the word-start list implies.
      {"1 NAME JOHN HENRY /SMITH/", "1 NAME John Henry /Smith/"},
      {"1 NAME mary-ann /o'brien/", "1 NAME Mary-ann /O'brien/"},
      {"1 NAME john /smith/ jr", "1 NAME John /Smith/ jr"},
      {"1 NAME john/smith/ jr", "1 NAME John/Smith/ Jr"},
      {"1 NAME /smith/ jr", "1 NAME /Smith/ Jr"},
      {"1 NAME john henry smith", "1 NAME John Henry smith"},
      {"1 NAME ann /van buren/", "1 NAME Ann /Van buren/"},
      // Four given names fill the list; five or more each get a capital too.
      {"1 NAME MARY ANN ELIZABETH JANE /SMITH/", "1 NAME Mary Ann Elizabeth Jane /Smith/"},
      {"1 NAME MARY ANN ELIZABETH JANE ROSE /SMITH/",
       "1 NAME Mary Ann Elizabeth Jane Rose /Smith/"},
      {"1 NAME A B C D E F G /X/ y z", "1 NAME A B C D E F G /X/ y z"},
      // A bare tag stays bare; a character glued to the tag becomes a blank.
      {"1 NAME", "1 NAME"},
      {"1 NAME ", "1 NAME "},
      {"1 NAMEXJOHN /DOE/", "1 NAME John /Doe/"},
      {"1 NAMEX", "1 NAME "},
      // Empty surname, a trailing slash, a trailing blank, a blank-only name.
      {"1 NAME Mary //", "1 NAME Mary //"},
      {"1 NAME JOHN /", "1 NAME John /"},
      {"1 NAME JOHN ", "1 NAME John "},
      {"1 NAME   ", "1 NAME   "},
      // The seven code-page-437 letter pairs fold too (0x8E is A-umlaut).
      {"1 NAME \x8E\x8E /\x8E\x8E/", "1 NAME \x8E\x84 /\x8E\x84/"},
      {"1 NAME \x8E\x8EXXXXXXXX /\x8E\x8EYYYYYY/", "1 NAME \x8E\x84xxxxxxxx /\x8E\x84yyyyyy/"},
      // Tabs are not blanks: only blanks start words.
      {"1 NAME ANN\tMARIE /LEE/", "1 NAME Ann\tmarie /Lee/"},
  };
  SurnameCapitalizations none;
  for (const NameCase& c : cases) {
    std::string line = c.read;
    NameCaseFirstLetterCaps(line, none);
    EXPECT_EQ(line, c.written) << "read: " << c.read;
  }
}

// Choice 2 by parts: a part its writer capitalised stays as read, a part
// in one case gets the rule, a Roman numeral behind the surname keeps its
// capitals. Each case in CP437, UTF-8, ANSEL and Windows-1252.
TEST(NameCaseTest, FirstLetterCapsLeavesWhatItsWriterCapitalised) {
  const NameCase cases[] = {
      // Written with care: nothing changes.
      {"1 NAME John /McBride/", "1 NAME John /McBride/"},
      {"1 NAME Elizabeth Angela /Bowes-Lyon/", "1 NAME Elizabeth Angela /Bowes-Lyon/"},
      {"1 NAME Ann /van Buren/", "1 NAME Ann /van Buren/"},
      {"1 NAME George /De Washington/", "1 NAME George /De Washington/"},
      {"1 NAME Charles VIII /de Bourbon/", "1 NAME Charles VIII /de Bourbon/"},
      {"1 NAME Edward_VII //", "1 NAME Edward_VII //"},
      {"1 NAME Gerald R/Jr/Ford/", "1 NAME Gerald R/Jr/Ford/"},
      {"1 NAME Jürgen /Müller-Lüdenscheidt/", "1 NAME Jürgen /Müller-Lüdenscheidt/"},
      {"1 NAME John Smith III", "1 NAME John Smith III"},
      // Parts in one case get the rule, the others stay.
      {"1 NAME JOHN /McBride/ jr", "1 NAME John /McBride/ jr"},
      {"1 NAME John /SMITH/", "1 NAME John /Smith/"},
      {"1 NAME JOHN /SMITH/ Jr.", "1 NAME John /Smith/ Jr."},
      {"1 NAME josé /MÜLLER/", "1 NAME José /Müller/"},
      // PAF capitals: the rule as before.
      {"1 NAME JOHN HENRY /SMITH/", "1 NAME John Henry /Smith/"},
      {"1 NAME MARY /O'BRIEN/", "1 NAME Mary /O'brien/"},
      {"1 NAME JÜRGEN /MÜLLER/ JR", "1 NAME Jürgen /Müller/ jr"},
      {"1 NAME JOHN SMITH III", "1 NAME John Smith iii"},
      // Roman numerals behind the surname keep their capitals; before it,
      // the given names' rule.
      {"1 NAME JOHN /SMITH/ III", "1 NAME John /Smith/ III"},
      {"1 NAME ÉMILE /DUPRÉ/ (XXXIX) JR", "1 NAME Émile /Dupré/ (XXXIX) jr"},
      {"1 NAME JOHN /SMITH/ IV, XIV", "1 NAME John /Smith/ IV, XIV"},
      {"1 NAME JOHN /SMITH/ IIII XL III2 LIV", "1 NAME John /Smith/ iiii xl iii2 liv"},
      {"1 NAME JOHN/SMITH/ II", "1 NAME John/Smith/ II"},
      {"1 NAME LOUIS XIV /BOURBON/", "1 NAME Louis Xiv /Bourbon/"},
  };
  SurnameCapitalizations none;
  for (const NameCase& c : cases) {
    std::string line = CharSetFromUtf8(CharSet::kCp437, c.read);
    NameCaseFirstLetterCaps(line, none);
    EXPECT_EQ(line, CharSetFromUtf8(CharSet::kCp437, c.written)) << "CP437: " << c.read;
    for (const CharSet set : {CharSet::kUtf8, CharSet::kAnsel, CharSet::kWindows1252}) {
      std::string changed;
      NameCaseFirstLetterCapsInSet(set, CharSetFromUtf8(set, c.read), {}, changed);
      EXPECT_EQ(changed, CharSetFromUtf8(set, c.written)) << CharSetName(set) << ": " << c.read;
    }
  }
}

// A typed capitalisation changes a surname in one case only.
TEST(NameCaseTest, TypedCapitalisationsLeaveACapitalisedSurname) {
  SurnameCapitalizations slots;
  AddSurnameCapitalization(slots, "McDonald");
  const NameCase cases[] = {
      {"1 NAME ANGUS /MCDONALD/", "1 NAME Angus /McDonald/"},
      {"1 NAME angus /mcdonaldson/", "1 NAME Angus /McDonaldson/"},
      {"1 NAME Angus /Mcdonald/", "1 NAME Angus /Mcdonald/"},
      {"1 NAME ANGUS /Mcdonald/ III", "1 NAME Angus /Mcdonald/ III"},
  };
  for (const NameCase& c : cases) {
    std::string line = c.read;
    NameCaseFirstLetterCaps(line, slots);
    EXPECT_EQ(line, c.written) << c.read;
    std::string changed;
    NameCaseFirstLetterCapsInSet(CharSet::kUtf8, c.read, CapitalizationsIn(CharSet::kUtf8, slots),
                                 changed);
    EXPECT_EQ(changed, c.written) << c.read;
  }
}

// The first-letter rules as they read, one step after another, on a line.
std::string SpecFirstLetterCaps(std::string line, const SurnameCapitalizations& slots) {
  if (line.size() <= 6) return line;
  const std::size_t slash = line.find('/', 7);
  const std::size_t delimiter = slash == std::string::npos ? 0 : slash + 1;
  line[6] = ' ';
  for (std::size_t i = 7; i < line.size(); ++i) line[i] = FoldLower(line[i]);
  const auto capital = [&](std::size_t position) {
    if (position >= 1 && position <= line.size()) line[position - 1] = FoldUpper(line[position - 1]);
  };
  capital(8);
  for (std::size_t blank = line.find(' ', 7); blank != std::string::npos;
       blank = line.find(' ', blank + 1)) {
    const std::size_t entry = blank + 1;
    if (entry + 1 == delimiter) break;
    capital(entry + 1);
    if (entry > delimiter) break;
  }
  if (delimiter == 0) return line;
  for (int slot = 0; slot < slots.entryCount; ++slot) {
    if (std::string_view(line).substr(delimiter).starts_with(slots.lowerText[slot])) {
      return line.replace(delimiter, slots.text[slot].size(), slots.text[slot]);
    }
  }
  capital(delimiter + 1);
  return line;
}

// Those rules, then each part (given names, surname, rest) that holds a
// capital and a small letter as read (these lines hold no Roman numeral).
std::string FirstLetterCapsAsWritten(const std::string& line, const SurnameCapitalizations& slots) {
  const std::string changed = SpecFirstLetterCaps(line, slots);
  if (line.size() <= 7) return changed;
  const auto parts = [](const std::string& text) {
    std::vector<std::string> split(1);
    for (std::size_t i = 7; i < text.size(); ++i) {
      if (text[i] == '/' && split.size() < 3) split.emplace_back();
      else split.back() += text[i];
    }
    return split;
  };
  const auto mixed = [](const std::string& part) {
    bool capital = false, small = false;
    for (char c : part) {
      capital |= FoldLower(c) != c;
      small |= FoldUpper(c) != c;
    }
    return capital && small;
  };
  const std::vector<std::string> read = parts(line), now = parts(changed);
  std::string written = changed.substr(0, 7);
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (i > 0) written += '/';
    written += mixed(read[i]) ? read[i] : now[i];
  }
  return written;
}

// Names of every length up to 90 (the rules work on pieces of the line, in
// one way up to 64 bytes after the tag and in another beyond), with and
// without a capitalisation in force.
TEST(NameCaseTest, FirstLetterCapsOnNamesOfEveryLength) {
  SurnameCapitalizations none;
  SurnameCapitalizations mcs;
  AddSurnameCapitalization(mcs, "McA");
  std::mt19937 random(5);
  const std::string letters = "aAbMc /-x\x8E\x84";
  for (std::size_t length = 0; length <= 90; ++length) {
    for (int round = 0; round < 40; ++round) {
      std::string line = "1 NAMEx";
      line.resize(std::max<std::size_t>(length, 6));
      for (std::size_t i = 7; i < line.size(); ++i) line[i] = letters[random() % letters.size()];
      for (const SurnameCapitalizations* slots : {&none, &mcs}) {
        std::string changed = line;
        NameCaseFirstLetterCaps(changed, *slots);
        EXPECT_EQ(changed, FirstLetterCapsAsWritten(line, *slots)) << "read: " << line;
      }
    }
  }
}

TEST(NameCaseTest, AllCapsFoldsTheWholeLine) {
  const NameCase cases[] = {
      {"1 NAME John Henry /Smith/ jr", "1 NAME JOHN HENRY /SMITH/ JR"},
      {"1 NAME", "1 NAME"},
      {"1 NAMEx /\x84rger/", "1 NAMEX /\x8ERGER/"},
  };
  for (const NameCase& c : cases) {
    std::string line = c.read;
    NameCaseAllCaps(line);
    EXPECT_EQ(line, c.written) << "read: " << c.read;
  }
  // Every byte at every place of lines of every length up to 40 (the fold
  // works on pieces of the line): as the fold of each byte alone.
  std::mt19937 random(3);
  for (std::size_t length = 0; length <= 40; ++length) {
    for (int round = 0; round < 50; ++round) {
      std::string line(length, ' ');
      for (char& c : line) c = static_cast<char>(random() % 256);
      std::string expected = line;
      for (char& c : expected) c = FoldUpper(c);
      NameCaseAllCaps(line);
      EXPECT_EQ(line, expected) << "length " << length;
    }
  }
}

// On lines of ASCII letters the rules by character give what the CP437
// rules give, in every set and with a capitalisation in force.
TEST(NameCaseTest, RulesByCharacterAgreeWithTheCp437RulesOnAscii) {
  SurnameCapitalizations none;
  SurnameCapitalizations mcs;
  AddSurnameCapitalization(mcs, "McA");
  std::mt19937 random(7);
  const std::string letters = "aAbMc /-x";
  for (const CharSet set : {CharSet::kUtf8, CharSet::kAnsel, CharSet::kWindows1252}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (int round = 0; round < 20; ++round) {
        std::string line = "1 NAMEx";
        line.resize(std::max<std::size_t>(length, 6));
        for (std::size_t i = 7; i < line.size(); ++i) line[i] = letters[random() % letters.size()];
        for (const SurnameCapitalizations* slots : {&none, &mcs}) {
          std::string expected = line;
          NameCaseFirstLetterCaps(expected, *slots);
          std::string changed;
          NameCaseFirstLetterCapsInSet(set, line, CapitalizationsIn(set, *slots), changed);
          EXPECT_EQ(changed, expected) << "read: " << line;
        }
      }
    }
  }
}

TEST(NameCaseTest, RulesByCharacterChangeOnlyLetters) {
  struct Case {
    CharSet set;
    const char* read;
    const char* allCaps;
    const char* firstLetterCaps;
  };
  const Case cases[] = {
      {CharSet::kUtf8, "1 NAME guðrún /þórðardóttir/", "1 NAME GUÐRÚN /ÞÓRÐARDÓTTIR/",
       "1 NAME Guðrún /Þórðardóttir/"},
      {CharSet::kUtf8, "1 NAME TEMÜR /ÖGÖDEI/", "1 NAME TEMÜR /ÖGÖDEI/", "1 NAME Temür /Ögödei/"},
      {CharSet::kUtf8, "1 NAME jan /łukasiewicz/", "1 NAME JAN /ŁUKASIEWICZ/",
       "1 NAME Jan /Łukasiewicz/"},
      {CharSet::kUtf8, "1 NAME γεώργιος /ΠΑΠΑΔΌΠΟΥΛΟΣ/", "1 NAME ΓΕΏΡΓΙΟΣ /ΠΑΠΑΔΌΠΟΥΛΟΣ/",
       "1 NAME Γεώργιος /Παπαδόπουλοσ/"},
      {CharSet::kUtf8, "1 NAME anna /groß/", "1 NAME ANNA /GROß/", "1 NAME Anna /Groß/"},
      // A capital at a word start comes from the letter as written: İ keeps
      // its dot (its small letter is i, whose capital is I).
      {CharSet::kUtf8, "1 NAME İPEK /İNCE/", "1 NAME İPEK /İNCE/", "1 NAME İpek /İnce/"},
      // A letter that is shorter in capitals: the line gets shorter.
      {CharSet::kUtf8, "1 NAME ıvan /x/", "1 NAME IVAN /X/", "1 NAME Ivan /X/"},
      // Invalid bytes stay as they are, wherever they stand.
      {CharSet::kUtf8, "1 NAME \x80" "ann /\xC3/ \xE2\x82", "1 NAME \x80" "ANN /\xC3/ \xE2\x82",
       "1 NAME \x80" "ann /\xC3/ \xE2\x82"},
      // ANSEL: the letter after a mark changes; its own letters pair.
      {CharSet::kAnsel, "1 NAME \xE2" "elise /\xE2" "EMOND/", "1 NAME \xE2" "ELISE /\xE2" "EMOND/",
       "1 NAME \xE2" "Elise /\xE2" "Emond/"},
      {CharSet::kAnsel, "1 NAME gu\xBAr\xE2" "un /\xA4\xE2" "OR\xBA" "ARDO\xE2" "TTIR/",
       "1 NAME GU\xBAR\xE2" "UN /\xA4\xE2" "OR\xBA" "ARDO\xE2" "TTIR/",
       "1 NAME Gu\xBAr\xE2" "un /\xA4\xE2" "or\xBA" "ardo\xE2" "ttir/"},
      {CharSet::kAnsel, "1 NAME x /\xB1ukasiewicz/ \xE8", "1 NAME X /\xA1UKASIEWICZ/ \xE8",
       "1 NAME X /\xA1ukasiewicz/ \xE8"},
      {CharSet::kWindows1252, "1 NAME \xE9lise /\x9A" "ebesti/", "1 NAME \xC9LISE /\x8A" "EBESTI/",
       "1 NAME \xC9lise /\x8A" "ebesti/"},
  };
  for (const Case& c : cases) {
    std::string changed;
    NameCaseAllCapsInSet(c.set, c.read, changed);
    EXPECT_EQ(changed, c.allCaps) << c.read;
    NameCaseFirstLetterCapsInSet(c.set, c.read, {}, changed);
    EXPECT_EQ(changed, c.firstLetterCaps) << c.read;
  }
}

// Capitalisations are typed in CP437 and compared in the file's set.
TEST(NameCaseTest, TypedCapitalisationsMatchInTheFilesSet) {
  SurnameCapitalizations slots;
  AddSurnameCapitalization(slots, "de Ch\x83tillon");  // typed â
  AddSurnameCapitalization(slots, "McDonald");
  struct Case {
    CharSet set;
    const char* read;
    const char* written;
  };
  const Case cases[] = {
      {CharSet::kUtf8, "1 NAME GAUCHER /DE CHÂTILLON/", "1 NAME Gaucher /de Châtillon/"},
      {CharSet::kUtf8, "1 NAME ÉLISE /MCDONALD/", "1 NAME Élise /McDonald/"},
      {CharSet::kAnsel, "1 NAME X /DE CH\xE3" "ATILLON/", "1 NAME X /de Ch\xE3" "atillon/"},
      {CharSet::kMacRoman, "1 NAME X /DE CH\xE5TILLON/", "1 NAME X /de Ch\x89tillon/"},
  };
  for (const Case& c : cases) {
    std::string changed;
    NameCaseFirstLetterCapsInSet(c.set, c.read, CapitalizationsIn(c.set, slots), changed);
    EXPECT_EQ(changed, c.written) << c.read;
  }
}

}  // namespace
}  // namespace kestro
