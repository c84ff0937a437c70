// The fault seam of the disk: an injected fault strikes the operation it
// names, once.
#include "platform/disk_faults.h"

#include <cerrno>

#include "disk_fixture.h"

namespace kestro {
namespace {

TEST_F(DosDiskTest, RefusedOpeningIsAccessDenied) {
  InjectDiskFault(DiskOperation::kOpen, 2, EACCES);
  RecordFile first(disk, "ONE.CFN", 72);
  EXPECT_EQ(CodeOf([&] { RecordFile(disk, "KESTRO.CFN", 72); }), kErrorAccessDenied);
  EXPECT_EQ(CodeOf([&] { RecordFile(disk, "KESTRO.CFN", 72); }), 0);  // one fault only
}

}  // namespace
}  // namespace kestro
