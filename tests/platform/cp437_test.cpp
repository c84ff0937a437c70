// The CP437 tables: the glyph each byte shows and the way back; upper and
// lower case, a-z and the seven letter pairs, each the exact reverse of the
// other, every other byte as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/cp437.h"

namespace kestro {
namespace {

TEST(Cp437Test, ControlAndHighBytesShowTheirGlyphs) {
  EXPECT_EQ(Cp437Glyph(22), U'\u25AC');
  EXPECT_EQ(Cp437Glyph(27), U'\u2190');
  EXPECT_EQ(Cp437Glyph(127), U'\u2302');
  EXPECT_EQ(Cp437Glyph(142), U'\u00C4');
}

TEST(Cp437Test, CodePointsBackToCp437) {
  for (int b = 1; b < 256; ++b) {
    if (b == 32) continue;
    EXPECT_EQ(Cp437FromCodePoint(Cp437Glyph(static_cast<std::uint8_t>(b))), b) << "byte " << b;
  }
  EXPECT_EQ(Cp437FromCodePoint(U'A'), 'A');
  EXPECT_EQ(Cp437FromCodePoint(U'\u00E4'), 132);
  EXPECT_EQ(Cp437FromCodePoint(U'\u20AC'), -1);  // the euro sign is not in CP437
}

struct FoldPair {
  unsigned char lower;
  unsigned char upper;
};

std::vector<FoldPair> AllPairs() {
  std::vector<FoldPair> pairs;
  for (unsigned char c = 'a'; c <= 'z'; ++c) pairs.push_back({c, static_cast<unsigned char>(c - 32)});
  // ä Ä, ö Ö, ü Ü, é É, ñ Ñ, å Å, ç Ç
  for (FoldPair pc : std::vector<FoldPair>{{132, 142}, {148, 153}, {129, 154}, {130, 144},
                                           {164, 165}, {134, 143}, {135, 128}}) {
    pairs.push_back(pc);
  }
  return pairs;
}

TEST(CaseFold, TheThirtyThreePairsFoldBothWays) {
  std::vector<FoldPair> pairs = AllPairs();
  ASSERT_EQ(pairs.size(), 33u);
  for (FoldPair pair : pairs) {
    char lower = static_cast<char>(pair.lower), upper = static_cast<char>(pair.upper);
    EXPECT_EQ(FoldUpper(lower), upper) << "lower " << int(pair.lower);
    EXPECT_EQ(FoldLower(upper), lower) << "upper " << int(pair.upper);
    EXPECT_EQ(FoldUpper(upper), upper) << "upper " << int(pair.upper);
    EXPECT_EQ(FoldLower(lower), lower) << "lower " << int(pair.lower);
  }
}

TEST(CaseFold, EveryOtherByteIsUnchanged) {
  std::vector<FoldPair> pairs = AllPairs();
  for (int b = 0; b < 256; ++b) {
    bool inPair = false;
    for (FoldPair pair : pairs) inPair = inPair || pair.lower == b || pair.upper == b;
    if (inPair) continue;
    char c = static_cast<char>(b);
    EXPECT_EQ(FoldUpper(c), c) << "byte " << b;
    EXPECT_EQ(FoldLower(c), c) << "byte " << b;
  }
}

TEST(CaseFold, WholeTexts) {
  EXPECT_EQ(FoldUpper("M\x81ller, jos\x82 [1]"), "M\x9aLLER, JOS\x90 [1]");
  EXPECT_EQ(FoldLower("M\x9aLLER, JOS\x90 [1]"), "m\x81ller, jos\x82 [1]");
}

}  // namespace
}  // namespace kestro
