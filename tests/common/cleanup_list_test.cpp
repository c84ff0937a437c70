#include "common/cleanup_list.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

TEST(CleanupListTest, RunsTheLatestFirstAndOnlyWhileRegistered) {
  CleanupList list;
  std::string ran;
  CleanupList::Registration first = list.Add([&] { ran += "1"; });
  CleanupList::Registration moved;
  {
    CleanupList::Registration second = list.Add([&] { ran += "2"; });
    CleanupList::Registration third = list.Add([&] { ran += "3"; });
    moved = std::move(third);  // the entry lives on past its first holder
  }
  list.RunAll();
  EXPECT_EQ(ran, "31");

  // An entry that cancels another while the list runs: the cancelled one
  // does not run.
  ran.clear();
  CleanupList::Registration canceller = list.Add([&] {
    ran += "c";
    first.Cancel();
  });
  list.RunAll();
  EXPECT_EQ(ran, "c3");
  canceller.Cancel();
  moved.Cancel();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace kestro
