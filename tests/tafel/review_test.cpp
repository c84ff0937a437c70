// The review from its first dialogue to the Tiny Tafel.
#include "tafel/review.h"

#include "tafel_fixture.h"

namespace kestro {
namespace {

class ReviewAndOutputTest : public TafelTest {};

TEST_F(ReviewAndOutputTest, TheReviewRunsFromTheDeleteDialogueToTheTinyTafel) {
  Store({.surname = "JONES"});
  Store({.surname = "SMITH"});
  // Delete JONES, leave both dialogues, continue, answer every question
  // with Enter: the Tiny Tafel is written and the scratch pair is gone.
  Type("JONES\r\r\r\r\r\r\r\r\r\r");
  EXPECT_EQ(RunDialogue([&] { ReviewAndOutput(program, tafel, store); }), 0);
  EXPECT_EQ(ReadFile("SMITH.TT"),
            "N \r\nA \r\nA ,,\r\nT \r\nZ 1 SMITH\r\nS530 1800 1900 SMITH\r\n"
            "W 05 Jul 1990\r\n \r\n");
  EXPECT_FALSE(FileExists("TEMP.DBI"));
  EXPECT_FALSE(FileExists("TEMP.DBD"));
}

}  // namespace
}  // namespace kestro
