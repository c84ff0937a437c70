// The files this program holds open: a second opening is refused, whatever
// name reaches the file.
#include "platform/open_files.h"

#include <filesystem>

#include "disk_fixture.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

TEST_F(DosDiskTest, FileOpenInThisProgramIsRefusedUntouched) {
  Put("SMITH.GED", "keep me");
  fs::create_directory(root / "GED");
  fs::create_symlink(root / "SMITH.GED", root / "GED" / "LINK.GED");
  {
    InputFile in(disk, "SMITH.GED");
    EXPECT_TRUE(HeldOpen("smith.ged"));
    EXPECT_TRUE(disk.SameFile("SMITH.GED", "C:\\GED\\LINK.GED"));
    EXPECT_EQ(CodeOf([&] { OutputFile(disk, "C:\\GED\\LINK.GED", OutputFile::Mode::kReplace); }),
              kErrorFileAlreadyOpen);
    EXPECT_EQ(CodeOf([&] { InputFile(disk, "SMITH.GED"); }), kErrorFileAlreadyOpen);
    EXPECT_EQ(CodeOf([&] { RecordFile(disk, "SMITH.GED", 72); }), kErrorFileAlreadyOpen);
    EXPECT_EQ(CodeOf([&] { disk.Delete("SMITH.GED"); }), kErrorFileAlreadyOpen);
  }
  EXPECT_EQ(Get("SMITH.GED"), "keep me");
  EXPECT_FALSE(HeldOpen("SMITH.GED"));
  EXPECT_FALSE(disk.SameFile("SMITH.GED", "NONE.GED"));
  InputFile again(disk, "SMITH.GED");  // closed files open again
}

}  // namespace
}  // namespace kestro
