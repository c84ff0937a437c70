#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/run_time_error.h"
#include "support/drive_fixture.h"

namespace kestro {
namespace {

class FileLockTest : public DriveTest {};

int CodeOfLocking(const std::filesystem::path& path) {
  try {
    FileLock lock(path);
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return 0;
}

TEST_F(FileLockTest, OneHolderAtATime) {
  const auto path = driveC / "TEMP.DBD";
  auto held = std::make_unique<FileLock>(path);
  EXPECT_TRUE(std::filesystem::exists(path));  // created empty
  EXPECT_EQ(CodeOfLocking(path), 70);
  held.reset();
  EXPECT_EQ(CodeOfLocking(path), 0);

  // Deleting the file gives the lock up with it: the next file at the path
  // is free.
  held = std::make_unique<FileLock>(path);
  std::filesystem::remove(path);
  EXPECT_FALSE(held->StillHeld());
  EXPECT_EQ(CodeOfLocking(path), 0);
  EXPECT_EQ(CodeOfLocking(driveC / "MISSING" / "TEMP.DBD"), 76);
}

}  // namespace
}  // namespace kestro
