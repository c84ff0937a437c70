// The optional entries of the Tiny Tafel header.
#include <string>
#include <vector>

#include "header_fixture.h"

namespace kestro {
namespace {

TEST_F(SubmitterHeaderTest, OptionalEntriesWithP) {
  // p at the service asks it again; P at the bulletin board goes back to it.
  ASSERT_EQ(Header(kHeaderForm, "\r\rp\rCIS/1\rP\rCIS/2\rRoots BBS\r2400/B/X\r3/MS-DOS/720\rPAF\r"),
            -1);
  EXPECT_EQ(tafel.CommService, "CIS/2");
  EXPECT_EQ(tafel.BulletinBoard, "Roots BBS");
  EXPECT_EQ(tafel.CommSettings, "2400/B/X");
  EXPECT_EQ(tafel.DisketteFormat, "3/MS-DOS/720");
  EXPECT_EQ(tafel.FileFormat, "PAF");
  EXPECT_TRUE(SomeFrameHas("or P <Enter> to back to Previous prompt"));

  tafel.CommService = "old";
  ASSERT_EQ(Header(kHeaderForm, std::string("\r").append(kAcceptAndSkip)), -1);
  for (const std::string* entry : {&tafel.CommService, &tafel.BulletinBoard, &tafel.CommSettings,
                                   &tafel.DisketteFormat, &tafel.FileFormat}) {
    EXPECT_EQ(*entry, "");
  }
}

}  // namespace
}  // namespace kestro
