// The surname capitalisation dialogue and its matching step.
#include "modify/capitalisations.h"

#include <gtest/gtest.h>

#include "modify/name_case.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class CapitalisationsTest : public KestroTest {
 protected:
  // Types the replies (each ended by Enter, then an empty one) and runs the
  // dialogue.
  SurnameCapitalizations Ask(std::initializer_list<const char*> replies) {
    for (const char* reply : replies) {
      Type(reply);
      Type("\r");
    }
    Type("\r");
    return AskSurnameCapitalizations(program);
  }

  static std::string Convert(const SurnameCapitalizations& capitalizations, const char* line) {
    std::string text = line;
    NameCaseFirstLetterCaps(text, capitalizations);
    return text;
  }
};

TEST_F(CapitalisationsTest, MatchingTable) {
  struct Case {
    std::initializer_list<const char*> replies;
    const char* read;
    const char* written;
  };
  const Case cases[] = {
      {{}, "1 NAME ANN /MCDONALD/", "1 NAME Ann /Mcdonald/"},
      {{"McDonald"}, "1 NAME ANN /MCDONALD/", "1 NAME Ann /McDonald/"},
      {{"McDonald"}, "1 NAME ANN /MCDONALDSON/", "1 NAME Ann /McDonaldson/"},
      {{"McDonald"}, "1 NAME ANN /O'BRIEN/", "1 NAME Ann /O'brien/"},
      {{"deGast"}, "1 NAME ANN /DEGAST/", "1 NAME Ann /deGast/"},
      {{"MacD"}, "1 NAME ANN /MACDONALD/", "1 NAME Ann /MacDonald/"},
      {{"Mac", "MacDonald"}, "1 NAME ANN /MACDONALD/", "1 NAME Ann /Macdonald/"},
      // Longer than the surname text: no match.
      {{"McDonald"}, "1 NAME ANN /MCDON", "1 NAME Ann /Mcdon"},
      // Without "/" nothing matches, not even the start of the line.
      {{"1 NAME"}, "1 NAME ANN MCDONALD", "1 NAME Ann Mcdonald"},
      // A trailing blank is kept and must be matched.
      {{"Van "}, "1 NAME ANN /VAN BUREN/", "1 NAME Ann /Van buren/"},
      {{"Van "}, "1 NAME ANN /VANDERBILT/", "1 NAME Ann /Vanderbilt/"},
      // Text after a comma is not part of the reply; quotes allow commas.
      {{"Adams, Jr"}, "1 NAME ANN /ADAMS, JR/", "1 NAME Ann /Adams, jr/"},
      {{"\"Adams, Jr\""}, "1 NAME ANN /ADAMS, JR/", "1 NAME Ann /Adams, Jr/"},
  };
  for (const Case& c : cases) {
    SurnameCapitalizations capitalizations = Ask(c.replies);
    EXPECT_EQ(Convert(capitalizations, c.read), c.written) << "read: " << c.read;
  }
}

TEST_F(CapitalisationsTest, ReplyStoredAsTyped) {
  SurnameCapitalizations capitalizations = Ask({"  Adams, Jr", "Van "});
  EXPECT_EQ(capitalizations.entryCount, 2);
  EXPECT_EQ(capitalizations.text[0], "Adams");
  EXPECT_EQ(capitalizations.text[1], "Van ");
  // A reply of blanks alone ends the dialogue like Enter.
  Type("   \r");
  EXPECT_EQ(AskSurnameCapitalizations(program).entryCount, 0);
}

TEST_F(CapitalisationsTest, ReplyTypedInAnyScriptKeepsItsLetters) {
  // Kept whole for a file in UTF-8; for CP437 files the word goes to ASCII.
  device.TypeUtf8("McŁuk\r\r");
  const SurnameCapitalizations capitalizations = AskSurnameCapitalizations(program);
  ASSERT_EQ(capitalizations.entryCount, 1);
  EXPECT_EQ(capitalizations.text[0], "McLuk");
  const CapitalizationsInSet utf8 = CapitalizationsIn(CharSet::kUtf8, capitalizations);
  ASSERT_EQ(utf8.slots.size(), 1u);
  EXPECT_EQ(utf8.slots[0].typed, "McŁuk");
  EXPECT_EQ(utf8.slots[0].lower, "mcłuk");
}

TEST_F(CapitalisationsTest, EightEntriesKeepTheFirstFiveAndTheLatest) {
  SurnameCapitalizations capitalizations = Ask({"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8"});
  EXPECT_EQ(capitalizations.entryCount, 6);
  const char* expected[] = {"A1", "B2", "C3", "D4", "E5", "H8"};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(capitalizations.text[slot], expected[slot]);
  EXPECT_EQ(Convert(capitalizations, "1 NAME X /F6/"), "1 NAME X /F6/");
  EXPECT_EQ(Convert(capitalizations, "1 NAME X /h8/"), "1 NAME X /H8/");
}

TEST_F(CapitalisationsTest, DialogueShowsExamplesThenEntries) {
  Type("DeWitt\r\r");
  AskSurnameCapitalizations(program);
  // The first question, then the second with the entry in place of the first
  // example, as the screen stood when each reply was awaited.
  ASSERT_EQ(device.frames.size(), 2u);
  EXPECT_NE(device.frames[0].find(
                "Do you want to include any unique surname capitalizations, such as:\n"
                "McDonald, O'Brien, DeLong, Adams-StJohn, KitzMiller, deGast\n"
                "If NONE just press <Enter>, else input surname exactly as desired.\n"
                "?"),
            std::string::npos)
      << device.frames[0];
  EXPECT_NE(device.frames[1].find("DeWitt, O'Brien, DeLong, Adams-StJohn, KitzMiller, deGast\n"
                                  "If NO MORE just press <Enter>"),
            std::string::npos)
      << device.frames[1];
  // The dialogue leaves a cleared screen.
  EXPECT_EQ(ScreenNow().find_first_not_of("\n"), std::string::npos);
}

}  // namespace
}  // namespace kestro
