// The edit screens of the submitter header and its confirmation.
#include <string>
#include <vector>

#include "header_fixture.h"

namespace kestro {
namespace {

TEST_F(SubmitterHeaderTest, ConfirmationKeys) {
  struct Case {
    std::string key;
    bool edits;  // the full header edit runs before the question comes again
  };
  const std::vector<Case> cases = {
      {"\r", false}, {"y", false}, {"Y", false}, {"n", true}, {"q", true}};
  for (const Case& c : cases) {
    device.frames.clear();
    // When the key leads to the edit: five Enters keep every value, then Y.
    const std::string keys = "\r" + c.key + (c.edits ? "\r\r\r\r\ry" : "") + "\r\r\r\r\r";
    ASSERT_EQ(Header(kHeaderForm, keys), -1) << c.key;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(SomeFrameHas("What is your (submitter's) full Name  (John Smith)"), c.edits) << c.key;
    EXPECT_EQ(tafel.SubmitterName, "John Smith");
    EXPECT_EQ(tafel.SubmitterZip, "62701");
  }
}

TEST_F(SubmitterHeaderTest, EscAtTheConfirmationClosesTheFile) {
  ASSERT_EQ(Header(kHeaderForm, "\r\x1b"), -1);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(program.filesToClose.empty());
}

TEST_F(SubmitterHeaderTest, HeaderEditAnswers) {
  struct Case {
    std::string name, city;  // typed at the name and city prompts
    std::string wantName, wantCity, wantState, wantZip;
  };
  const std::vector<Case> cases = {
      {"Smith, John", "", "Smith", "Springfield", " IL ", "62701"},
      {"\"Smith, John\"", "Springfield", "Smith, John", "Springfield", "", ""},
      {"", "Boston, MA, 02101", "John Smith", "Boston", "MA", "02101"},
  };
  for (const Case& c : cases) {
    const std::string keys = "\rn" + c.name + "\r\r" + c.city + "\r\r\ry\r\r\r\r\r";
    ASSERT_EQ(Header(kHeaderForm, keys), -1) << c.name;
    EXPECT_EQ(tafel.SubmitterName, c.wantName) << c.name;
    EXPECT_EQ(tafel.SubmitterCity, c.wantCity) << c.city;
    EXPECT_EQ(tafel.SubmitterState, c.wantState) << c.city;
    EXPECT_EQ(tafel.SubmitterZip, c.wantZip) << c.city;
  }
}

TEST_F(SubmitterHeaderTest, CommentOfAtMost37Characters) {
  const std::string fits(37, 'c');
  const std::string tooLong(38, 'd');
  // 37 characters are taken; at the edit, 38 are refused with a beep and the
  // prompt comes again, keeping the comment.
  ASSERT_EQ(Header(kHeaderForm, fits + "\rn\r\r\r\r" + tooLong + "\r\ry\r\r\r\r\r"), -1);
  EXPECT_EQ(tafel.SubmitterComment, fits);
  EXPECT_EQ(device.beeps, 1);
}

}  // namespace
}  // namespace kestro
