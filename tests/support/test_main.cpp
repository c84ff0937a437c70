// The main of every layer's test executable: GoogleTest's, with the state
// that code keeps from call to call on the test thread forgotten before each
// test, so that no test passes or fails by the tests that ran before it.
#include <gtest/gtest.h>

#include "gedcom/state_table.h"

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kestro::ForgetPlaceEndings(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
