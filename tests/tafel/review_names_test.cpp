// The name review: the delete dialogue, the interest-level dialogue and the
// look-up of typed names.
#include "tafel/review_names.h"

#include "tafel_fixture.h"

namespace kestro {
namespace {

class ReviewTest : public TafelTest {
 protected:
  // Runs the delete dialogue from its prompt; gives the step it leads to.
  ReviewStep Delete(std::string_view keys) {
    Type(keys);
    ReviewStep next = ReviewStep::kOutput;
    EXPECT_EQ(RunDialogue([&] {
                next = DeleteDialogue(program, tafel, store, review, ReviewStep::kDeleteAtPrompt);
              }),
              -1);
    return next;
  }
  ReviewStep Interest(std::string_view keys) {
    Type(keys);
    ReviewStep next = ReviewStep::kOutput;
    EXPECT_EQ(RunDialogue([&] {
                next =
                    InterestDialogue(program, tafel, store, review, ReviewStep::kInterestAtPrompt);
              }),
              -1);
    return next;
  }
  void StoreFamilies() {
    for (const char* surname : {"BROWN", "JONES", "SMITH", "TAYLOR"}) Store({.surname = surname});
  }

  ReviewState review;
};

TEST(NameListTest, CutsTypedListsAtTheDollarSigns) {
  struct Case {
    const char* typed;
    std::vector<std::string> names;
  } cases[] = {
      {"SMITH$JONES", {"SMITH", "JONES"}},
      {"SMITH$$JONES", {"SMITH"}},
      {"SMITH$", {"SMITH"}},
      {"$SMITH", {"", "SMITH"}},
      {"VAN DYKE$ JONES ", {"VAN DYKE", " JONES "}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitNameList(c.typed), c.names) << c.typed;
}

TEST_F(ReviewTest, DeletesEveryNameOfAList) {
  StoreFamilies();
  EXPECT_EQ(Delete("SMITH$JONES\r\r"), ReviewStep::kInterestFromTop);
  EXPECT_FALSE(Stored("SMITH"));
  EXPECT_FALSE(Stored("JONES"));
  EXPECT_TRUE(Stored("BROWN"));
  EXPECT_EQ(tafel.SurnameTotal, 2);
}

TEST_F(ReviewTest, AnEmptyNameEndsTheList) {
  StoreFamilies();
  Delete("SMITH$$JONES\rBROWN$\r\r");
  EXPECT_FALSE(Stored("SMITH"));
  EXPECT_FALSE(Stored("BROWN"));
  EXPECT_TRUE(Stored("JONES"));
  EXPECT_EQ(tafel.SurnameTotal, 2);
}

TEST_F(ReviewTest, ANameNotFoundDropsTheRestOfTheList) {
  StoreFamilies();
  Delete("SMITH$NOBODY$JONES\r\r");
  EXPECT_FALSE(Stored("SMITH"));
  EXPECT_TRUE(Stored("JONES"));
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.waits, std::vector<int>{1});
}

TEST_F(ReviewTest, ALookUpThatFailsSaysHowToSpellTheName) {
  Store({.surname = "SMITH"});
  EXPECT_EQ(LookUpName(program, tafel, store, "sMiTh"), "SMITH");
  EXPECT_EQ(LookUpName(program, tafel, store, " smith\t"), "SMITH");
  EXPECT_EQ(LookUpName(program, tafel, store, "SMYTH"), std::nullopt);
  EXPECT_EQ(Row(1), "NAME NOT FOUND");
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), "NAME MUST BE SPELLED EXACTLY AS DISPLAYED.");
  EXPECT_EQ(Row(4), "Not uppercase/lowercase sensitive.");
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.waits, std::vector<int>{1});
}

TEST_F(ReviewTest, ANameTypedInAnyCaseFindsTheOneEntryOfItsSurname) {
  Store({.surname = "de Penthi\x8Avre"});  // CP437 e with grave accent
  Store({.surname = "JONES"});
  Delete("DE PENTHI\x8AVRE\r\r");
  EXPECT_FALSE(Stored("de Penthi\x8Avre"));
  EXPECT_TRUE(Stored("JONES"));
  EXPECT_EQ(tafel.SurnameTotal, 1);
  EXPECT_EQ(device.beeps, 0);
  // Deleted once, a surname is not found again.
  Delete("de Penthi\x8Avre\r\r");
  EXPECT_EQ(device.beeps, 1);
}

TEST_F(ReviewTest, SurnamesOfSeveralWordsAreShownWholeAndFoundAsShown) {
  Store({.surname = "van Buren"});
  Store({.surname = "de Ch\x83tillon"});  // CP437 a with circumflex
  Store({.surname = "SMITH"});
  ShowReviewScreen(program, tafel, store, review);
  EXPECT_EQ(Row(2), " de Ch\u00e2tillon    SMITH           van Buren");
  Delete("de Ch\x83tillon$VAN BUREN\r\r");
  EXPECT_FALSE(Stored("de Ch\x83tillon"));
  EXPECT_FALSE(Stored("van Buren"));
  EXPECT_EQ(tafel.SurnameTotal, 1);
  EXPECT_EQ(device.beeps, 0);
  // A surname longer than the review shows is found as shown, and in full.
  Store({.surname = "Mountbatten-Windsor"});
  Store({.surname = "Bowes-Lyon of Glamis"});
  Delete("mountbatten-wind$bowes-lyon of glamis\r\r");
  EXPECT_FALSE(Stored("Mountbatten-Windsor"));
  EXPECT_FALSE(Stored("Bowes-Lyon of Glamis"));
  EXPECT_EQ(device.beeps, 0);
}

TEST_F(ReviewTest, OnlyOnceOrOnceExactlyIsTheOnceCommand) {
  Store({.surname = "BROWN", .count = 1});
  Store({.surname = "JONES", .ancestorYear = "1850", .descendantYear = "1850", .count = 5});
  Store({.surname = "SMITH", .ancestorYear = "1850", .descendantYear = "1851", .count = 2});
  // "Once" and "ONCE " are names, and no surname is called that.
  Delete("Once\r ONCE\rONCE \r\r");
  EXPECT_EQ(device.beeps, 3);
  EXPECT_EQ(tafel.SurnameTotal, 3);

  // ONCE deletes single entries and surnames whose two years are the same.
  Delete("ONCE\r\r");
  EXPECT_FALSE(Stored("BROWN"));
  EXPECT_FALSE(Stored("JONES"));
  EXPECT_TRUE(Stored("SMITH"));
  EXPECT_EQ(tafel.SurnameTotal, 1);
}

TEST_F(ReviewTest, TheDeletePromptPagesThroughFullPages) {
  StoreNumbered(81);
  ShowReviewScreen(program, tafel, store, review);
  ASSERT_TRUE(PagePending(review));
  // Enter shows the second page (one name) and asks again; then Enter leaves.
  EXPECT_EQ(Delete("\r\r"), ReviewStep::kInterestFromTop);
  ASSERT_EQ(device.frames.size(), 2u);
  EXPECT_NE(device.frames[0].find("PRESS <Enter> to see more names."), std::string::npos);
  EXPECT_NE(device.frames[1].find(" AA0081"), std::string::npos);
  EXPECT_NE(device.frames[1].find("PRESS <Enter> to delete none?"), std::string::npos);
}

TEST_F(ReviewTest, InterestLevelsGoToAncestorsDescendantsOrBoth) {
  Store({.surname = "JONES", .ancestorInterest = '*', .descendantInterest = '.'});
  Store({.surname = "SMITH"});
  Store({.surname = "TAYLOR"});
  // Enter then B clears both marks; x then A stores X for the ancestors;
  // : then D marks the descendants; * then Q changes nothing.
  EXPECT_EQ(Interest("JONES\r\rB" "SMITH\rxA" "TAYLOR$SMITH\r:D*Q" "\r"),
            ReviewStep::kControlMenu);
  auto jones = Stored("JONES");
  EXPECT_EQ(jones->ancestorInterest, ' ');
  EXPECT_EQ(jones->descendantInterest, ' ');
  auto smith = Stored("SMITH");
  EXPECT_EQ(smith->ancestorInterest, 'X');
  EXPECT_EQ(smith->descendantInterest, ' ');
  auto taylor = Stored("TAYLOR");
  EXPECT_EQ(taylor->ancestorInterest, ' ');
  EXPECT_EQ(taylor->descendantInterest, ':');
}

TEST_F(ReviewTest, TheInterestQuestionShowsTheSurnameBlinking) {
  Store({.surname = "VAN DYKE"});
  Type("VAN DYKE\r");
  RunDialogue(
      [&] { InterestDialogue(program, tafel, store, review, ReviewStep::kInterestAtPrompt); });
  EXPECT_EQ(Row(3), "<Enter> for No interest level");
  EXPECT_EQ(Row(6), "  *     for Highest interest level");
  EXPECT_EQ(Row(8).rfind("ENTER INTEREST LEVEL for VAN DYKE  (Enter   .   :   or  * )  ", 0), 0u);
  EXPECT_EQ(CellAt(8, 26).foreground, 28);
  EXPECT_EQ(CellAt(8, 34).foreground, 28);
  EXPECT_EQ(CellAt(8, 36).foreground, program.foreground);
}

// In a UTF-8 Tiny Tafel, typed names (CP437 keys) are compared in Unicode
// without regard to case.
TEST_F(ReviewTest, TypedNamesFindUtf8SurnamesWhateverTheirCase) {
  tafel.encoding = TafelEncoding::kUtf8;
  for (const char* surname : {"Jäger", "Ögödei", "Öberg", "Smith"}) Store({.surname = surname});
  EXPECT_EQ(LookUpName(program, tafel, store, "j\x84ger"), "Jäger");  // ä typed in CP437
  EXPECT_EQ(LookUpName(program, tafel, store,
                       "\x94g\x94"
                       "dei"),
            "Ögödei");
  EXPECT_EQ(LookUpName(program, tafel, store,
                       "\x99"
                       "BERG"),
            "Öberg");
  Delete("j\x84ger$\x94g\x94" "dei\r\r");
  EXPECT_FALSE(Stored("Jäger"));
  EXPECT_FALSE(Stored("Ögödei"));
  EXPECT_TRUE(Stored("Öberg"));
  EXPECT_EQ(tafel.SurnameTotal, 2);
}

// In a UTF-8 Tiny Tafel the names are typed in any script (script input is
// UTF-8): letters CP437 has and letters it lacks find their surnames.
TEST_F(ReviewTest, NamesTypedInUnicodeAreDeletedOrMarked) {
  tafel.encoding = TafelEncoding::kUtf8;
  struct Case {
    const char* typed;
    const char* surname;
  } cases[] = {{"jäger", "Jäger"}, {"ögödei", "Ögödei"}, {"ŁUKASIEWICZ", "Łukasiewicz"}};
  for (const char* surname : {"Jäger", "Ögödei", "Łukasiewicz", "Smith"}) Store({.surname = surname});
  for (const Case& c : cases) {
    device.TypeUtf8(std::string(c.typed) + "\r*B\r");
    RunDialogue(
        [&] { InterestDialogue(program, tafel, store, review, ReviewStep::kInterestAtPrompt); });
    const auto marked = Stored(c.surname);
    ASSERT_TRUE(marked) << c.typed;
    EXPECT_EQ(marked->ancestorInterest, '*') << c.typed;
    EXPECT_EQ(marked->descendantInterest, '*') << c.typed;
  }
  for (const Case& c : cases) {
    device.TypeUtf8(std::string(c.typed) + "\r\r");
    RunDialogue(
        [&] { DeleteDialogue(program, tafel, store, review, ReviewStep::kDeleteAtPrompt); });
    EXPECT_FALSE(Stored(c.surname)) << c.typed;
  }
  EXPECT_TRUE(Stored("Smith"));
  EXPECT_EQ(tafel.SurnameTotal, 1);
  EXPECT_EQ(device.beeps, 0);
}

}  // namespace
}  // namespace kestro
