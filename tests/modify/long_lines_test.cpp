// Name and place lines longer than the copy holds, changed in pieces.
#include "modify/long_lines.h"

#include <string>
#include <string_view>

#include "gedcom/state_table.h"
#include "modification_fixture.h"
#include "modify/name_case.h"

namespace kestro {
namespace {

class LongLinesTest : public ModificationTest {};

// `word` again and again, cut at `bytes`.
std::string Repeated(std::string_view word, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += word;
  text.resize(bytes);
  return text;
}

// Name lines longer than the copy holds change in pieces, exactly as the
// rules change them whole where each part of the name is shorter than that;
// the pieces below such a name get the rules of their parts.
TEST_F(LongLinesTest, LongNameLinesChangeAsTheyWouldWhole) {
  const std::string names[] = {
      // A given name in both cases; a blank before each slash.
      "1 NAME " + Repeated("mARY ann ", 40'000) + " /" + Repeated("mcdonald o'brien ", 30'000) +
          "/ jr iv " + Repeated("the elder ", 20'000),
      // No blank before the slashes: the word walk goes on behind them.
      "1 NAMEx" + Repeated("john ", 50'000) + "x/" + Repeated("mcdonaldsmith", 40'000) + "/" +
          Repeated("x iii ", 30'000),
      // A surname in both cases, a Roman numeral behind it.
      "1 NAME " + Repeated("ann ", 60'000) + "/" + Repeated("Van Buren ", 60'000) + "/ III",
  };
  std::string text = "0 HEAD\r\n0 @I1@ INDI\r\n";
  for (const std::string& name : names) text += name + "\r\n2 GIVN mary ANN\r\n";
  text += "0 TRLR\r\n";
  Select("LONG.GED", text);
  ASSERT_GT(names[0].size(), 64u << 10);

  SurnameCapitalizations capitalizations;
  AddSurnameCapitalization(capitalizations, "McDonald");
  for (const int choice : {1, 2}) {
    SCOPED_TRACE(choice);
    EXPECT_EQ(Run(choice == 1 ? "1" : "2McDonald\r\r"), 0);
    std::string copy = "0 HEAD\r\n0 @I1@ INDI\r\n";
    for (std::string name : names) {
      if (choice == 1) {
        NameCaseAllCaps(name);
      } else {
        NameCaseFirstLetterCaps(name, capitalizations);
      }
      copy += name + (choice == 1 ? "\r\n2 GIVN MARY ANN\r\n" : "\r\n2 GIVN mary ANN\r\n");
    }
    copy += "0 TRLR\r\n";
    EXPECT_TRUE(ReadFile("MLONG.GED") == copy);
    EXPECT_TRUE(ScreenHas("\n 3  NAMES CONVERTED\n")) << ScreenNow();
  }
}

// A part of a name longer than the copy holds is judged by its first bytes
// and goes on in small letters; its characters come out whole, wherever the
// pieces of the line end.
TEST_F(LongLinesTest, NamePartsTooLongToHoldGoOnInSmallLetters) {
  const std::string surname = Repeated("É", 140'000);
  const std::string given = "ann " + std::string(70'000, 'b') + " cy ";
  const std::string head = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n";
  Select("LONG.GED", head + "1 NAME " + given + "/" + surname + "/\n0 TRLR\n");
  EXPECT_EQ(Run("1"), 0);
  EXPECT_TRUE(ReadFile("MLONG.GED") == head + "1 NAME ANN " + std::string(70'000, 'B') + " CY /" +
                                           surname + "/\n0 TRLR\n");
  EXPECT_EQ(Run("2\r"), 0);
  // Given names this long take the word starts of a name without a surname.
  EXPECT_TRUE(ReadFile("MLONG.GED") == head + "1 NAME Ann B" + std::string(69'999, 'b') +
                                           " cy /É" + Repeated("é", 139'998) + "/\n0 TRLR\n");
  // A long part in both cases stays as read.
  const std::string mixed = Repeated("aNN ", 100'000);
  Select("LONG.GED", head + "1 NAME " + mixed + "/lee/\n0 TRLR\n");
  EXPECT_EQ(Run("2\r"), 0);
  EXPECT_TRUE(ReadFile("MLONG.GED") == head + "1 NAME " + mixed + "/Lee/\n0 TRLR\n");
}

// Place lines longer than the copy holds change as they would whole where
// the fields the rule looks at stand in their last bytes, whatever holds
// the commas before them.
TEST_F(LongLinesTest, LongPlaceLinesChangeAsTheyWouldWhole) {
  const std::string x(100'000, 'x');
  const std::string places[] = {
      "2 PLAC " + x + ",Town,County,Texas,USA",   // the first commas held
      "2 PLAC Town," + x + ",Ohio",               // the second comma held
      "2 PLAC Town,County," + x + ",Texas",       // both commas long gone
      "2 PLAC Town,County," + x + ",Georgia,Russian Empire",
      "2 PLAC " + x + ",Ohio",                     // one comma: no state
      "2 PLAC A,B,Ohio," + x,                      // a long last field
  };
  std::string text = "0 HEAD\r\n0 @I1@ INDI\r\n1 BIRT\r\n";
  for (const std::string& place : places) text += place + "\r\n";
  Select("LONG.GED", text + "0 TRLR\r\n");
  EXPECT_EQ(Run("3"), 0);
  std::string copy = "0 HEAD\r\n0 @I1@ INDI\r\n1 BIRT\r\n";
  int changes = 0;
  for (const std::string& place : places) {
    std::string changed;
    const bool change = AbbreviatePlace(place, changed).Changed();
    changes += change ? 1 : 0;
    copy += (change ? changed : place) + "\r\n";
  }
  EXPECT_TRUE(ReadFile("MLONG.GED") == copy + "0 TRLR\r\n");
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(ScreenHas("..+TX+OH+TX")) << ScreenNow();
  EXPECT_TRUE(ScreenHas("\n 3  NAMES CONVERTED\n")) << ScreenNow();
}

}  // namespace
}  // namespace kestro
