// The error codes of the run-time errors.
#include "platform/run_time_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kestro {
namespace {

// Each case maps an errno value and whether the parent folder is missing to the code
// ErrorCodeFromErrno must give; in this table only ENOENT depends on that flag, giving 53 or 76.
TEST(ErrorCodeTest, ErrnoTable) {
  struct Case {
    int error;
    bool missingFolder;
    int code;
  } cases[] = {
      {ENOENT, false, 53}, {ENOENT, true, 76}, {ENOTDIR, false, 76}, {EACCES, false, 75},
      {EPERM, false, 75},  {ENOSPC, false, 61}, {EROFS, false, 70},  {EIO, false, 57},
      {EMFILE, false, 67}, {ENFILE, false, 67}, {EINVAL, false, 51},
  };
  for (const Case& c : cases) {
    // The streamed errno names the failing case.
    EXPECT_EQ(ErrorCodeFromErrno(c.error, c.missingFolder), c.code) << c.error;
  }
}

}  // namespace
}  // namespace kestro
