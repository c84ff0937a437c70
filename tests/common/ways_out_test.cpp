// The ways out of the program: the completion notice and the farewell.
#include "common/ways_out.h"

#include <string>
#include <vector>

#include "support/kestro_test.h"

namespace kestro {
namespace {

class WaysOutTest : public KestroTest {};

TEST_F(WaysOutTest, CompletionPathNoticeThenFarewell) {
  console.Write("copied");
  console.LineBreak();
  EXPECT_EQ(RunDialogue([&] { CompletionPath(program); }), 0);
  EXPECT_EQ(Row(2), "CONVERSION COMPLETED  ...WAIT");
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.waits, std::vector<int>{5});
  EXPECT_EQ(Row(3), std::string(14, ' ') + "Thank you for using KESTRO");
}

}  // namespace
}  // namespace kestro
