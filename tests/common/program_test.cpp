// The program's record: the clock it reads.
#include "common/program.h"

#include <string>

#include "platform/clock.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

// The date line reads the program's clock; without one, the local clock.
class ProgramClockTest : public KestroTest {};

TEST_F(ProgramClockTest, TheProgramsClockOrTheLocalOne) {
  // The local clock's date, MM-DD-YYYY.
  const std::string local = ProgramClock(program).DateText();
  ASSERT_EQ(local.size(), 10u);
  const int month = std::stoi(local.substr(0, 2));
  EXPECT_TRUE(month >= 1 && month <= 12) << local;
  FixedClock clock("07-12-1990");
  program.clock = &clock;
  EXPECT_EQ(ProgramClock(program).DateText(), "07-12-1990");
}

}  // namespace
}  // namespace kestro
