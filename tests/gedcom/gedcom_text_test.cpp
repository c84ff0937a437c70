/*
 * Checks two text helpers: GedcomUndoubleAt rewrites a string in place so each "@@" becomes one
 * '@', and GedcomNameText removes only the slash pair marking a surname.
 */
#include "gedcom/gedcom_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

// Pairs are taken left to right: "a@@@b" gives "a@@", and a lone '@' stays.
TEST(GedcomTextTest, DoubledAtSignsAreOneEach) {
  const std::pair<std::string, std::string> cases[] = {
      {"graham@@theseamans.net", "graham@theseamans.net"},
      {"a@@@b", "a@@b"},
      {"@@@@", "@@"},
      {"one @ alone", "one @ alone"},
      {"", ""},
  };
  for (const auto& [value, text] : cases) {
    std::string undone = value;
    GedcomUndoubleAt(undone);
    EXPECT_EQ(undone, text) << value;
  }
}

// Slashes inside a word, as in AC/DC or a link, stay, and so does an unclosed surname slash.
TEST(GedcomTextTest, ANameLosesTheSlashPairOfItsSurnameOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"Matt /Harrah/", "Matt Harrah"},
      {"/Harrah/ Matt", "Harrah Matt"},
      {"John /Smith/ Jr", "John Smith Jr"},
      {"Ann //", "Ann "},
      {"http://x.org/a", "http://x.org/a"},
      {"AC/DC Fan /Lee/", "AC/DC Fan Lee"},
      {"Matt /Harrah", "Matt /Harrah"},
      {"Matt Harrah", "Matt Harrah"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(GedcomNameText(name), text) << name;
}

}  // namespace
}  // namespace kestro
