// The pieces of a name (GIVN, SURN, NSFX, ...) changed to agree with the
// changed name line above them.
#include "modify/name_pieces.h"

#include <string>

#include <gtest/gtest.h>

#include "modify/name_case.h"

namespace kestro {
namespace {

struct PieceCase {
  const char* name;     // the name line as read
  const char* piece;    // the piece line as read
  const char* written;  // the piece line as the copy has it
};

// The copy's piece line under `name` by choice 1 or 2 in a CP437 file.
std::string Written(bool allCaps, const SurnameCapitalizations& slots, std::string_view name,
                    std::string_view line) {
  NamePieceRules rules;
  rules.allCaps = allCaps;
  rules.nameLine = [&](std::string_view text, std::string& out) {
    out.assign(text);
    if (allCaps) {
      NameCaseAllCaps(out);
    } else {
      NameCaseFirstLetterCaps(out, slots);
    }
  };
  std::string changedName;
  rules.nameLine(name, changedName);
  const NamePiece piece = NamePieceOf(line, line[0]);
  EXPECT_NE(piece, NamePiece::kNone) << line;
  std::string out;
  if (!ChangeNamePiece(rules, NameCasing(CharSet::kCp437), name, changedName, piece, line, out)) {
    return std::string(line);
  }
  return out;
}

TEST(NamePiecesTest, FirstLetterCapsPiecesAgreeWithTheirName) {
  SurnameCapitalizations slots;
  AddSurnameCapitalization(slots, "MacBride");
  const PieceCase cases[] = {
      // A piece standing in the name gets the letters the name got there.
      {"1 NAME JOHN HENRY /SMITH/ JR", "2 GIVN JOHN HENRY", "2 GIVN John Henry"},
      {"1 NAME JOHN HENRY /SMITH/ JR", "2 SURN SMITH", "2 SURN Smith"},
      {"1 NAME JOHN HENRY /SMITH/ JR", "2 NSFX JR", "2 NSFX jr"},
      {"1 NAME JOHN /SMITH/ III", "2 NSFX III", "2 NSFX III"},
      {"1 NAME John /McBride/", "2 SURN MCBRIDE", "2 SURN McBride"},
      {"1 NAME LT. JOHN /VAN BUREN/", "2 SPFX VAN", "2 SPFX Van"},
      {"1 NAME JOHN /SMITH/", "3 GIVN  JOHN ", "3 GIVN  John "},
      // Of several places: the piece's own part first, then the same
      // letters, then the first.
      {"1 NAME De Witt /DE WITT/", "2 SURN DE WITT", "2 SURN De witt"},
      {"1 NAME De Witt /DE WITT/", "2 GIVN DE WITT", "2 GIVN De Witt"},
      {"1 NAME ANN /MAC/ mac", "2 NICK mac", "2 NICK mac"},
      {"1 NAME ANN /MAC/ mac", "2 NICK MAC", "2 NICK Mac"},
      // Elsewhere the rule of its part; a piece in both cases or a Roman
      // numeral stays.
      {"1 NAME ANNA /SMITH/", "2 GIVN ANN", "2 GIVN Ann"},
      {"1 NAME JOHN /SMITH/", "2 NICK JACK THE LAD", "2 NICK Jack The Lad"},
      {"1 NAME JOHN /SMITH/", "2 NPFX LT. COL.", "2 NPFX Lt. Col."},
      {"1 NAME JOHN /SMITH/", "2 SURN MACBRIDE-JONES", "2 SURN MacBride-jones"},
      {"1 NAME JOHN /SMITH/", "2 SURN SMITH JONES", "2 SURN Smith jones"},
      {"1 NAME JOHN /SMITH/", "2 NICK McJack", "2 NICK McJack"},
      {"1 NAME JOHN /SMITH/", "2 NICK IV", "2 NICK IV"},
      {"1 NAME JOHN /SMITH/", "2 NICK", "2 NICK"},
      {"1 NAME", "2 GIVN JOHN", "2 GIVN John"},
  };
  for (const PieceCase& c : cases) {
    EXPECT_EQ(Written(false, slots, c.name, c.piece), c.written) << c.name << " | " << c.piece;
  }
}

TEST(NamePiecesTest, AllCapsPiecesAgreeWithTheirName) {
  const PieceCase cases[] = {
      {"1 NAME John /McBride/", "2 SURN McBride", "2 SURN MCBRIDE"},
      {"1 NAME John /Smith/", "2 NICK McJack", "2 NICK MCJACK"},
      {"1 NAME john \x84rger /x/", "2 GIVN \x84RGER", "2 GIVN \x8ERGER"},
  };
  for (const PieceCase& c : cases) {
    EXPECT_EQ(Written(true, {}, c.name, c.piece), c.written) << c.name << " | " << c.piece;
  }
}

TEST(NamePiecesTest, OnlyTheSixTagsAtTheirLevelArePieces) {
  EXPECT_EQ(NamePieceOf("2 GIVN John", '2'), NamePiece::kGiven);
  EXPECT_EQ(NamePieceOf("2 NSFX", '2'), NamePiece::kNameSuffix);
  EXPECT_EQ(NamePieceOf("3 SURN X", '3'), NamePiece::kSurname);
  EXPECT_EQ(NamePieceOf("3 SURN X", '2'), NamePiece::kNone);
  EXPECT_EQ(NamePieceOf("2 GIVNX", '2'), NamePiece::kNone);
  EXPECT_EQ(NamePieceOf("2 ROMN John", '2'), NamePiece::kNone);
  EXPECT_EQ(NamePieceOf("2 _MARNM Smith", '2'), NamePiece::kNone);
  EXPECT_TRUE(IsNameTranslation("2 TRAN Иван /Иванов/"));
  EXPECT_FALSE(IsNameTranslation("2 TRANX"));
}

}  // namespace
}  // namespace kestro
