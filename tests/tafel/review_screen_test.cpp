// The review screen: the status lines and the pages of names.
#include "tafel/review_screen.h"

#include <sstream>

#include "tafel_fixture.h"

namespace kestro {
namespace {

class ReviewScreenTest : public TafelTest {
 protected:
  ReviewState review;
};

TEST_F(ReviewScreenTest, AfterAMergeTheStatusNamesBothFilesAndTheTotalsBefore) {
  StoreNumbered(2);
  tafel.IndividualTotal = 40;
  tafel.Merged = true;
  tafel.MergedFile = "C:\\GED\\JONES.GED";
  tafel.SurnameTotalBeforeMerge = 1;
  tafel.IndividualTotalBeforeMerge = 15;
  ShowReviewScreen(program, tafel, store, review);
  EXPECT_EQ(Row(1),
            " 2  SURNAMES from C:SMITH.GED + C:\\GED\\JONES.GED which contains  40  Individuals");
  EXPECT_EQ(Row(2), " 1  SURNAMES from the  15  individuals in C:SMITH.GED");
  EXPECT_EQ(Row(3), " AA0001          AA0002");
}

TEST_F(ReviewScreenTest, PagesOfLongSurnamesShowEveryNameOnceInOrder) {
  std::vector<std::string> stored;
  for (int i = 1; i <= 150; ++i) {
    // Lengths from 6 to 16 letters, so that the lines break in many ways.
    std::string surname = std::to_string(1000 + i) + std::string(2 + i * 7 % 11, 'X');
    Store({.surname = surname});
    stored.push_back(surname);
  }
  std::vector<std::string> shown;
  // Joins the rows of names, a full row running on into the next.
  auto collect = [&] {
    std::string text;
    int lastRow = 1;
    for (int row = 2; row <= kScreenRows; ++row) {
      const std::string line = Row(row);
      if (!line.empty()) lastRow = row;
      text += line;
      if (line.size() < kScreenColumns) text += ' ';
    }
    EXPECT_LE(lastRow - 1, 16);
    std::istringstream words(text);
    for (std::string word; words >> word;) shown.push_back(word);
  };
  ShowReviewScreen(program, tafel, store, review);
  const std::string firstPage = ScreenNow();
  collect();
  int pages = 1;
  while (PagePending(review)) {
    console.Clear();
    console.LineBreak();
    ShowNextPage(program, tafel, store, review);
    collect();
    ++pages;
  }
  EXPECT_EQ(shown, stored);
  EXPECT_GT(pages, 2);
  // A fresh review screen starts again from the first name.
  ShowReviewScreen(program, tafel, store, review);
  EXPECT_EQ(ScreenNow(), firstPage);
}

}  // namespace
}  // namespace kestro
