// The deletion passes over the surname store.
#include "tafel/review_passes.h"

#include "tafel_fixture.h"

namespace kestro {
namespace {

class NamePassesTest : public TafelTest {};

TEST_F(NamePassesTest, TheNoInterestPassKeepsASurnameWithOneMark) {
  Store({.surname = "BROWN", .ancestorInterest = '.'});
  Store({.surname = "JONES"});
  Store({.surname = "SMITH", .descendantInterest = '*'});
  // Store counted three surnames; JONES keeps the default blank in both interest marks, while
  // BROWN has only an ancestor mark and SMITH only a descendant mark.
  DeleteNamesOfNoInterest(program, tafel, store);
  EXPECT_TRUE(Stored("BROWN"));
  EXPECT_FALSE(Stored("JONES"));
  EXPECT_TRUE(Stored("SMITH"));
  // The pass lowers the total by one for its single deletion, from three to two.
  EXPECT_EQ(tafel.SurnameTotal, 2);
  EXPECT_EQ(Row(1), "PLEASE WAIT ...while I delete names of no interest");
  EXPECT_EQ(Row(4), ".");
}

}  // namespace
}  // namespace kestro
