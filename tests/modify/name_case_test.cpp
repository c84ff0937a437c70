// The name case rules of option 3, on single "1 NAME" lines.
#include "modify/name_case.h"

#include <random>

#include <gtest/gtest.h>

#include "common/prompts.h"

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

}  // namespace
}  // namespace kestro
