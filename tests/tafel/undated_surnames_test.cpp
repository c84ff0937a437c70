// The surnames a collection met without a dated bearer, and what the
// review's deletions leave of them.
#include "tafel/undated_surnames.h"

#include <memory>

#include "tafel/tafel_fixture.h"

namespace kestro {
namespace {

class UndatedSurnamesTest : public TafelTest {
 protected:
  UndatedSurnamesTest() {
    StartUndatedSurnames(undated, driveC / kUndatedFileName, "C:SMITH.GED");
  }

  UndatedSurnames undated;
};

TEST_F(UndatedSurnamesTest, TheReviewsDeletionsAreRemembered) {
  // An estimated surname deleted in the review leaves the count of estimated
  // ones, and a file that meets it undated again does not offer it.
  store.undated = std::make_shared<UndatedSurnames>();
  StartUndatedSurnames(*store.undated, driveC / kUndatedFileName, "C:SMITH.GED");
  Store({.surname = "Solo"});
  store.undated->estimated = 1;
  EXPECT_EQ(DeleteRemembered(store, "Solo", true), kStoreDone);
  EXPECT_EQ(DeleteRemembered(store, "Solo", true), kStoreKeyNotFound);
  EXPECT_EQ(store.undated->estimated, 0);
  NoteUndatedSurname(*store.undated, tafel.encoding, "Solo");
  CountWaitingSurnames(*store.undated, store);
  EXPECT_EQ(store.undated->waiting, 0);
}

TEST_F(UndatedSurnamesTest, SurnamesStoredSinceTheyWereMetUndatedWaitNoMore) {
  NoteUndatedSurname(undated, tafel.encoding, "Solo");
  Store({.surname = "Solo"});
  CountWaitingSurnames(undated, store);
  EXPECT_EQ(undated.waiting, 0);
}

}  // namespace
}  // namespace kestro
