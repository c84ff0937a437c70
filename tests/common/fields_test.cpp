// Cutting a typed line into the fields a caller asks for, and keeping a
// numeric field as a 16-bit integer.
#include <gtest/gtest.h>

#include "common/fields.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

constexpr FieldKind T = FieldKind::kText;
constexpr FieldKind N = FieldKind::kNumber;

TEST(Fields, NumbersOfTypedLines) {
  struct Case {
    const char* line;
    std::vector<double> numbers;
  };
  const Case cases[] = {
      {"14,1", {14, 1, 0}},
      {"a,b,c", {0, 0, 0}},
      {"7 , 2 , 4", {7, 2, 4}},
      {"  -12.5", {-12.5}},
      {"+3", {3}},
      {".5,5.", {0.5, 5}},
      {"1.5E2", {150}},
      {"2e-1", {0.2}},
      {"3D2", {300}},
      {"4E", {4}},        // an exponent mark without digits is not read
      {"1.2.3", {1.2}},   // the second point ends the number
      {"&H1F", {31}},
      {"&hff", {255}},
      {"&HFFFF", {-1}},   // a 16-bit word, as the hexadecimal form means it
      {"&H10000", {65536}},
      {"&B101", {5}},
      {"&O17", {15}},
      {"&Q17", {15}},
      {"&17", {15}},      // bare octal
      {"&8", {0}},
      {"&", {0}},
      {"\t\n9", {9}},     // tabs and line feeds before a field are skipped
      {"12abc,5", {12, 0}},  // text after a number is no comma: the next field finds no number
      {"", {0, 0}},
      {"-", {0}},
  };
  for (const Case& c : cases) {
    std::vector<FieldKind> kinds(c.numbers.size(), N);
    std::vector<Field> fields = SplitFields(c.line, kinds);
    ASSERT_EQ(fields.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      EXPECT_DOUBLE_EQ(fields[i].number, c.numbers[i]) << '"' << c.line << "\" field " << i;
    }
  }
}

TEST(Fields, TextsOfTypedLines) {
  struct Case {
    const char* line;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"C:\\GED\\,X", {"C:\\GED\\"}},
      {"  C:", {"C:"}},
      {"\"Smith, John\"", {"Smith, John"}},
      {"\"open to the end", {"open to the end"}},
      {"a b  ,c", {"a b  ", "c"}},  // blanks inside and at the end belong to the field
      {"\"x\",y", {"x", "y"}},
      {"one", {"one", "", ""}},
      {"a,b,c,d", {"a", "b"}},  // text after the last field is ignored
  };
  for (const Case& c : cases) {
    std::vector<FieldKind> kinds(c.texts.size(), T);
    std::vector<Field> fields = SplitFields(c.line, kinds);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      EXPECT_EQ(fields[i].text, c.texts[i]) << '"' << c.line << "\" field " << i;
    }
  }
}

TEST(Fields, MixedKinds) {
  std::vector<Field> fields = SplitFields("\"Jones\", 42 ,rest", {T, N, T});
  EXPECT_EQ(fields[0].text, "Jones");
  EXPECT_EQ(fields[1].number, 42);
  EXPECT_EQ(fields[2].text, "rest");
}

TEST(Fields, IntegerRoundingAndRange) {
  struct Case {
    double number;
    int integer;
  };
  const Case cases[] = {{2.4, 2}, {2.5, 3}, {-2.5, -3}, {-2.4, -2}, {32767.4, 32767}, {-32768.4, -32768}};
  for (const Case& c : cases) EXPECT_EQ(FieldToInteger(c.number), c.integer) << c.number;
  for (double outside : {32767.5, -32768.5, 65536.0, 1e300}) {
    try {
      FieldToInteger(outside);
      ADD_FAILURE() << outside << " gave no failure";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, kErrorOverflow) << outside;
    }
  }
}

}  // namespace
}  // namespace kestro
