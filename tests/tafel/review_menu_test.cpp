// The control menu under the review screen.
#include "tafel/review_menu.h"

#include "common/ways_out.h"
#include "tafel_fixture.h"

namespace kestro {
namespace {

class ControlMenuTest : public TafelTest {
 protected:
  // Runs the control menu; gives the step it leads to.
  ReviewStep Menu(std::string_view keys) {
    Type(keys);
    ReviewStep next = ReviewStep::kMerge;
    EXPECT_EQ(RunDialogue([&] { next = ControlMenu(program, tafel, store, review); }), -1);
    return next;
  }
  // The row holding the menu's last line.
  int ChoiceRow() const {
    for (int row = kScreenRows; row >= 1; --row) {
      if (Row(row).rfind("  ENTER  R D I M S Q or C: ", 0) == 0) return row;
    }
    return 0;
  }

  ReviewState review;
};

TEST_F(ControlMenuTest, ShowsTheStatusLinePagesOfNamesAndTheChoices) {
  StoreNumbered(2);
  Store({.surname = "AB34567890123456"});  // all 16 characters
  Store({.surname = "JONES", .ancestorInterest = '*', .descendantInterest = '.'});
  Store({.surname = "VAN DYKE"});
  Store({.surname = "WEST"});
  tafel.IndividualTotal = 25;
  ShowReviewScreen(program, tafel, store, review);
  EXPECT_EQ(Row(1), " 6  SURNAMES from C:SMITH.GED which contains  25  Individuals");
  // Five columns from 1, 17, 33, 49 and 65; a name that runs past the next
  // column start pushes the following one to a new line.
  EXPECT_EQ(Row(2), " AA0001          AA0002          AB34567890123456");
  EXPECT_EQ(Row(3), "                                                *JONES.          VAN DYKE");
  EXPECT_EQ(Row(4), " WEST");
  EXPECT_EQ(review.pageCount, 6);

  EXPECT_EQ(Menu("c"), ReviewStep::kOutput);
  const int last = ChoiceRow();
  ASSERT_GT(last, 8);
  EXPECT_EQ(Row(last - 7), "");
  EXPECT_EQ(Row(last - 6), "This is list of ANCESTOR INTEREST-NAME-DESCENDANT INTEREST");
  EXPECT_EQ(Row(last - 5), "");
  EXPECT_EQ(Row(last - 4),
            "DO YOU WANT TO: (R)eturn to see more names    (D)elete more names");
  EXPECT_EQ(Row(last - 3),
            "                (I)nterest levels insertion   (M)erge another GEDCOM file");
  EXPECT_EQ(Row(last - 2), "                (S)tart over                  (Q)uit");
  EXPECT_EQ(Row(last - 1), "                (C)ontinue...create TINY TAFEL");
  EXPECT_EQ(Row(last), "  ENTER  R D I M S Q or C: C");
}

TEST_F(ControlMenuTest, KeysLeadToTheirDialogues) {
  struct Case {
    const char* keys;
    ReviewStep step;
  } cases[] = {
      {"d", ReviewStep::kDeleteAtPrompt}, {"I", ReviewStep::kInterestAtPrompt},
      {"m", ReviewStep::kMerge},          {"\r", ReviewStep::kOutput},
      {"Xc", ReviewStep::kOutput},
  };
  StoreNumbered(3);
  for (const Case& c : cases) EXPECT_EQ(Menu(c.keys), c.step) << c.keys;
  EXPECT_EQ(device.beeps, 1);  // the X
}

TEST_F(ControlMenuTest, RIsTakenOnlyWhileAPageIsPending) {
  struct Case {
    int names;
    const char* keys;
    int beeps;
  } cases[] = {
      // Fewer than 80: R beeps and starts again from the top.
      {79, "RC", 1},
      // Exactly 80: one R shows an empty page, a second beeps.
      {80, "RRC", 1},
      // 161: pages of 80, 80 and 1, then R beeps.
      {161, "RRRC", 1},
  };
  for (const Case& c : cases) {
    tafel.SurnameTotal = 0;
    RemoveNameStoreFiles(store);
    PrepareNameStore(store);
    OpenNameStore(store);
    StoreNumbered(c.names);
    device.beeps = 0;
    device.frames.clear();
    EXPECT_EQ(Menu(c.keys), ReviewStep::kOutput) << c.names;
    EXPECT_EQ(device.beeps, c.beeps) << c.names;
    if (c.names == 161) {
      EXPECT_NE(device.frames[1].find(" AA0160"), std::string::npos);
      EXPECT_NE(device.frames[2].find(" AA0161"), std::string::npos);
    }
    if (c.names == 80) {
      // The empty page is only a line end before the choices.
      EXPECT_NE(device.frames[1].find("R\n\n\nDO YOU WANT TO:"), std::string::npos);
    }
  }
}

TEST_F(ControlMenuTest, APageTakesAtMostSixteenLinesOfNames) {
  // Surnames of 14 letters fill the five columns exactly; of 16 letters each
  // pushes the next to a new line (and at the last column runs into the
  // next line itself); one at the last column of the 16th line
  // would run into a 17th.
  struct Case {
    int shortNames;
    int longNames;
    int firstPage;
    const char* nextPageBegins;  // "" for an empty next page
  } cases[] = {
      {0, 20, 14, "LONGSURNAME00015"},
      {79, 1, 79, "LONGSURNAME00001"},
      {80, 0, 80, ""},
  };
  for (const Case& c : cases) {
    tafel.SurnameTotal = 0;
    RemoveNameStoreFiles(store);
    PrepareNameStore(store);
    OpenNameStore(store);
    for (int i = 1; i <= c.shortNames; ++i) {
      char surname[24];
      std::snprintf(surname, sizeof surname, c.longNames ? "AA%04d" : "FOURTEENLE%04d", i);
      Store({.surname = surname});
    }
    for (int i = 1; i <= c.longNames; ++i) {
      char surname[24];
      std::snprintf(surname, sizeof surname, "LONGSURNAME%05d", i);
      Store({.surname = surname});
    }
    device.frames.clear();
    EXPECT_EQ(Menu("RC"), ReviewStep::kOutput) << c.firstPage;
    EXPECT_EQ(device.beeps, 0);
    ASSERT_EQ(device.frames.size(), 2u);
    // The whole menu screen fits below the status line.
    EXPECT_EQ(device.frames[0].rfind(" " + std::to_string(c.shortNames + c.longNames) + "  SURNAMES", 0), 0u)
        << c.firstPage;
    EXPECT_NE(device.frames[0].find("\n  ENTER  R D I M S Q or C: "), std::string::npos);
    const std::string next = *c.nextPageBegins ? std::string("R\n ") + c.nextPageBegins + "\n"
                                                : "R\n\n\nDO YOU WANT TO:";
    EXPECT_NE(device.frames[1].find(next), std::string::npos) << c.firstPage;
    ShowReviewScreen(program, tafel, store, review);
    EXPECT_EQ(review.pageCount, c.firstPage);
    EXPECT_TRUE(PagePending(review));
  }
}

TEST_F(ControlMenuTest, StartOverDeletesTheScratchPairAndRestarts) {
  StoreNumbered(2);
  ASSERT_TRUE(FileExists("TEMP.DBI"));
  Type("s");
  bool restarted = false;
  try {
    ControlMenu(program, tafel, store, review);
  } catch (const Restart&) {
    restarted = true;
  }
  EXPECT_TRUE(restarted);
  EXPECT_FALSE(FileExists("TEMP.DBI"));
  EXPECT_FALSE(FileExists("TEMP.DBD"));
  EXPECT_EQ(store.file, nullptr);
  EXPECT_EQ(store.lock, nullptr);
}

TEST_F(ControlMenuTest, QuitShutsDown) {
  StoreNumbered(2);
  Type("q");
  EXPECT_EQ(RunDialogue([&] { ControlMenu(program, tafel, store, review); }), 0);
  EXPECT_FALSE(FileExists("TEMP.DBI"));
  EXPECT_FALSE(FileExists("TEMP.DBD"));
  EXPECT_NE(ScreenNow().find("Thank you for using KESTRO"), std::string::npos);
}

}  // namespace
}  // namespace kestro
