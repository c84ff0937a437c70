// Every vector version against its scalar twin, on every width the
// processor runs, over bytes where the edges lie: CR, LF, the ends of the
// letter runs, bytes above 127.
#include "common/vector_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Line ends, punctuation, both ends of the letter and digit runs with their neighbours, 0x7f and
// 0x80 on either side of the high-bit edge, and NUL. As a brace-initialised array, it holds 25
// bytes, and the '\0' is one of them.
constexpr char kAlphabet[] = {'\r', '\n', ',', ' ', '/', 'a', 'z', 'A', 'Z', '@', '[', '`', '{',
                              '0',  '9',  ':',  '1', 'N', 'R', 'E', '\x7f', '\x80', '\xa4',
                              '\xff', '\0'};

// A fixed seed makes every round repeat, so a failure can be reproduced.
std::string RandomBytes(std::mt19937& random, std::size_t size) {
  std::string bytes(size, ' ');
  for (char& c : bytes) c = kAlphabet[random() % sizeof kAlphabet];
  return bytes;
}

// Byte 0 and the bytes after the copy stay '-' as guards. For size 5, the expected string is
// "-abcde" followed by 28 dashes, so any byte written past the size shows up.
TEST(VectorBytesTest, ShortCopiesMoveExactlyTheirBytes) {
  const std::string from = "abcdefghijklmnopqrstuvwxyz012345";
  for (std::size_t size = 0; size <= 32; ++size) {
    std::string to(34, '-');
    CopyShort(to.data() + 1, from.data(), size);
    EXPECT_EQ(to, std::string("-").append(from, 0, size).append(33 - size, '-')) << size;
  }
}

TEST(VectorBytesTest, SixteenByteVersionsAgreeWithTheirScalarTwins) {
  std::mt19937 random(7);
  unsigned char mask[16];
  for (int round = 0; round < 2000; ++round) {
    const std::string bytes = RandomBytes(random, 16);
    const char* at = bytes.data();
    SCOPED_TRACE(round);
    for (char c : {'\r', ',', ' ', '/', '\xff'}) {
      EXPECT_EQ(EqualBits16(at, c), EqualBits16Scalar(at, c)) << int(c);
    }
    EXPECT_EQ(LineEndBits16(at), LineEndBits16Scalar(at));
    EXPECT_EQ(HighBits16(at), HighBits16Scalar(at));
    EXPECT_EQ(DigitBits16(at), DigitBits16Scalar(at));
    for (char first : {'a', 'A'}) {
      EXPECT_EQ(LetterBits16(at, first), LetterBits16Scalar(at, first)) << first;
      char vector[16], scalar[16];
      FlipCase16(at, vector, first);
      FlipCase16Scalar(at, scalar, first);
      EXPECT_EQ(std::string(vector, 16), std::string(scalar, 16)) << first;
    }
    // About half the masks are all ones and the rest are random bytes, so both keep-all masks and
    // partial ones are tried.
    for (unsigned char& m : mask) m = random() % 2 ? 0xFF : static_cast<unsigned char>(random());
    char vector[16], scalar[16];
    AndBytes16(at, mask, vector);
    AndBytes16Scalar(at, mask, scalar);
    EXPECT_EQ(std::string(vector, 16), std::string(scalar, 16));
  }
}

// Each position is set to 0xc3 and then back to 0x7f, the highest byte that is not high, so only
// one high byte stands in the text at a time. Sizes up to 48 cover lengths below, at and above one
// and two 16-byte pieces.
TEST(VectorBytesTest, HighByteTestSeesOneHighByteAnywhereAndNothingBeyondTheText) {
  // A high byte just outside the text must not count: the overlapping pieces
  // read only the text's own bytes.
  for (std::size_t size = 0; size <= 48; ++size) {
    std::string bytes(size + 2, 'a');
    bytes[0] = '\x80';
    bytes[size + 1] = '\xff';
    const char* text = bytes.data() + 1;
    EXPECT_FALSE(AnyHighByte(text, size)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      bytes[at + 1] = '\xc3';
      EXPECT_TRUE(AnyHighByte(text, size)) << size << " " << at;
      EXPECT_EQ(AnyHighByte(text, size), AnyHighByteScalar(text, size));
      bytes[at + 1] = '\x7f';
    }
  }
}

TEST(VectorBytesTest, SearchesAgreeWithTheirScalarTwins) {
  std::mt19937 random(11);
  for (int round = 0; round < 500; ++round) {
    // Sparse line ends, so that the searches cross several pieces.
    std::string bytes(120, 'x');
    for (char& c : bytes) {
      if (random() % 40 == 0) c = random() % 2 ? '\r' : '\n';
    }
    // Windows reach at most 100 bytes past a start of at most 16, so 116 bytes stay inside the
    // 136-byte buffer. FirstOf always finds a CR here, at the latest at byte 120.
    bytes += std::string(16, '\r');  // the slack the searches may read
    for (std::size_t window = 0; window <= 100; window += 7) {
      EXPECT_EQ(FirstLineEnd(bytes.data(), window), FirstLineEndScalar(bytes.data(), window))
          << round << " window " << window;
    }
    EXPECT_EQ(FirstOf(bytes.data(), '\r'), FirstOfScalar(bytes.data(), '\r')) << round;
    // A start of 16 falls on a piece boundary, while 5 falls in the middle of a piece.
    for (std::size_t from : {0, 5, 16}) {
      for (std::size_t window = 0; window <= 100; window += 3) {
        EXPECT_EQ(LastOf(bytes.data() + from, window, '\n'),
                  LastOfScalar(bytes.data() + from, window, '\n'))
            << round << " from " << from << " window " << window;
      }
    }
  }
}

TEST(VectorBytesTest, LineBlockMasksOfEveryWidthAgreeWithTheScalarTwin) {
  using MasksOf = LineBlockMasks (*)(const char*, const StopProbe&);
  struct Width {
    int bits;
    MasksOf masksOf;
  };
  std::vector<Width> widths;
#if defined(__SSE2__)
  // Wider versions are listed only where SSE2 is compiled in, and the loop below skips any width
  // the running processor lacks.
  widths = {{128, LineBlockMasksSse2}, {256, LineBlockMasksAvx2}, {512, LineBlockMasksAvx512}};
#endif
  const std::vector<StopProbe> probes = {
      {{'N', 'R', 'E', 'N'}, {'\n', '\n'}},  // "1 NAME", "0 TRLR", "0 EOF"
      {{'A', 'A', 'A', 'A'}, {'0', ' '}},    // "2 PLAC" and "0 "
      {{'\n', '\n', '\n', '\n'}, {'1', ' '}},
      {{'a', 'Z', ',', '\xff'}, {'\r', '\n'}},  // four different thirds
  };
  std::mt19937 random(3);
  int tried = 0;
  for (const Width& width : widths) {
    if (WidestVectorBits() < width.bits) continue;  // not on this processor
    ++tried;
    for (int round = 0; round < 1000; ++round) {
      // Each round uses 66 random bytes.
      const std::string bytes = RandomBytes(random, 66);
      for (const StopProbe& probe : probes) {
        const LineBlockMasks vector = width.masksOf(bytes.data(), probe);
        const LineBlockMasks scalar = LineBlockMasksScalar(bytes.data(), probe);
        SCOPED_TRACE(std::to_string(width.bits) + " bits, round " + std::to_string(round));
        EXPECT_EQ(vector.crs, scalar.crs);
        EXPECT_EQ(vector.lfs, scalar.lfs);
        EXPECT_EQ(vector.probes, scalar.probes);
      }
    }
  }
#if defined(__SSE2__)
  // A build with SSE2 must have checked at least the 128-bit version, so the test cannot pass
  // having compared nothing; without SSE2, the list is empty and nothing is compared.
  EXPECT_GE(tried, 1);
#endif
}

}  // namespace
}  // namespace kestro
